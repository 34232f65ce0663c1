/*
 * Feeds a location source a small NMEA log, or the bundled track, and checks the update it emits
 * or whether it opened at all.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/device/QtLocationSource.h"

TEST(QtLocationSource, ReplaysAnNmeaLogIntoUpdates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.nmea"));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("$GPRMC,100000.00,A,4201.5900,N,01150.1000,E,5.0,250.0,010724,,,A*52\r\n"
              "$GPGGA,100000.00,4201.5900,N,01150.1000,E,1,08,0.9,2.0,M,47.0,M,,*62\r\n"
              "$GPRMC,100001.00,A,4201.5900,N,01150.1000,E,5.0,250.0,010724,,,A*53\r\n");
    // Closing flushes the text to disk before the source opens the same path.
    log.close();

    QtLocationSource source(QStringLiteral("file:") + path);
    ASSERT_TRUE(source.isSupported());
    EXPECT_FALSE(source.isMuted());
    QSignalSpy spy(&source, &LocationSource::updated);
    source.startUpdates(1000);
    ASSERT_TRUE(spy.wait(5000));
    const auto update = spy.first().first().value<LocationUpdate>();
    // NMEA packs degrees and minutes together: 4201.5900 is 42 + 1.59 / 60 = 42.0265, and
    // 01150.1000 is 11 + 50.1 / 60 = 11.835.
    EXPECT_NEAR(update.latitude, 42.0265, 1e-6);
    EXPECT_NEAR(update.longitude, 11.835, 1e-6);
    // The log gives knots: 5 knots come out as about 2.572 metres per second.
    EXPECT_NEAR(update.speed, 5.0 * 1852 / 3600, 1e-3);
    EXPECT_DOUBLE_EQ(update.heading, 250);
}

TEST(QtLocationSource, BundledTrackOpensAndAnUnreadableLogLeavesNoService)
{
    EXPECT_TRUE(QtLocationSource(QStringLiteral("bundled")).isSupported());
    EXPECT_FALSE(QtLocationSource(QStringLiteral("file:/no/such/log.nmea")).isSupported());
}
