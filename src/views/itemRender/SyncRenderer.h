#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/remoting/AmfValue.h"

// What one row of the sync list shows of its record, decided from the
// record's description each time it changes, so a reused row follows the
// record it holds now: the two upload rows show only their picture, a
// stored set its description and when it was stored.
class SyncRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SyncItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(bool uploadWaypoints READ uploadWaypoints NOTIFY drawn)
    Q_PROPERTY(bool uploadRoutes READ uploadRoutes NOTIFY drawn)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY drawn)
    Q_PROPERTY(QString dins READ dins NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    bool uploadWaypoints() const { return m_uploadWaypoints; }
    bool uploadRoutes() const { return m_uploadRoutes; }
    bool labelled() const { return !m_uploadWaypoints && !m_uploadRoutes; }
    QString descrizione() const { return m_descrizione; }
    QString dins() const { return m_dins; }

    // When a set was stored: the server's time in milliseconds as local
    // date and time; a value that is no number as its text.
    static QString storedAt(const AmfValue &value);

signals:
    void recordChanged();
    void drawn();

private:
    void draw();

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
    bool m_uploadWaypoints = false;
    bool m_uploadRoutes = false;
    QString m_descrizione;
    QString m_dins;
};
