#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

// The place lookup: the reverse-geocoding page of the maker's second site
// names the city and the state of the current position. Each lookup is a
// request of its own, and every reply that reads answers, the last arrival
// winning; a failure or a foreign reply answers nothing. Pending requests go
// with the lookup's owner.
class PlaceLookup : public QObject
{
    Q_OBJECT

public:
    static constexpr int timeoutMs = 20000;
    static constexpr qint64 maxReplyBytes = 64 * 1024;

    struct Place {
        QString city;
        QString state;
    };

    explicit PlaceLookup(QObject *parent = nullptr);

    // Asks for the place of the app's current position.
    void getLocalita();
    // Reads a reply; none unless it is the page's document (a `root` holding `maps`).
    static std::optional<Place> loadLocalitaGoogle(const QByteArray &reply);

signals:
    void found(const QString &city, const QString &state);
};
