#pragma once

#include <QObject>
#include <QString>

// A data object that only says where a screen was opened from, so that its
// back control can lead there (the chart and download screens read "MENU").
class ScreenOrigin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString from READ from CONSTANT)

public:
    static inline const QString Menu = QStringLiteral("MENU");

    explicit ScreenOrigin(const QString &from, QObject *parent = nullptr)
        : QObject(parent)
        , m_from(from)
    {
    }

    QString from() const { return m_from; }

private:
    QString m_from;
};
