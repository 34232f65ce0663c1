#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of the route editor's point list shows of its point: the
// name, the leg text the route drawing keeps current, the point's place in
// the list and its position as numbers. It follows the point's edits. Taps
// act through the list, not here.
class RouteItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RouteItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(int idx READ idx WRITE setIdx NOTIFY drawn)
    Q_PROPERTY(bool labelsVisible READ labelsVisible NOTIFY drawn)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY drawn)
    Q_PROPERTY(QString distanza READ distanza NOTIFY drawn)
    Q_PROPERTY(double latPoint READ latPoint NOTIFY drawn)
    Q_PROPERTY(double lonPoint READ lonPoint NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    // The row's 0-based place in the list.
    int idx() const { return m_idx; }
    void setIdx(int idx);
    bool labelsVisible() const { return m_labelsVisible; }
    // The place from 1 and the point's name.
    QString descrizione() const { return m_descrizione; }
    // The leg from the point before: the distance and its unit's name.
    QString distanza() const { return m_distanza; }
    double latPoint() const { return m_latPoint; }
    double lonPoint() const { return m_lonPoint; }

signals:
    void recordChanged();
    void drawn();

private:
    void draw();

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    int m_idx = -1;
    bool m_labelsVisible = false;
    QString m_descrizione;
    QString m_distanza;
    double m_latPoint = 0;
    double m_lonPoint = 0;
};
