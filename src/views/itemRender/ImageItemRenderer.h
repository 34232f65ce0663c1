#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of a picture list shows of its record: the thumbnail text,
// which the row's picture decodes at 35 x 35, and the uploader's nickname
// and description. It follows the record's fields.
class ImageItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY drawn)
    Q_PROPERTY(QString nick READ nick NOTIFY drawn)
    Q_PROPERTY(QString desc READ desc NOTIFY drawn)

public:
    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    // "" when missing or not a text, which the picture shows as none.
    QString avatar() const;
    QString nick() const;
    QString desc() const;

signals:
    void recordChanged();
    void drawn();

private:
    QString field(const char *name) const;

    QPointer<QObject> m_record;
    QMetaObject::Connection m_followed;
};
