/*
 * Gives QML layouts two texts and a visibility flag to bind to, under the name AlertLogic. show()
 * sets all three, while tap() clears only the flag.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The alert panel: a title and a message, hidden by a tap. It keeps its last
// texts while hidden.
class Alert : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AlertLogic)
    Q_PROPERTY(QString Title READ Title WRITE setTitle NOTIFY TitleChanged)
    Q_PROPERTY(QString Message READ Message WRITE setMessage NOTIFY MessageChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)

public:
    using QObject::QObject;

    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    QString Message() const { return m_message; }
    void setMessage(const QString &message);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Calling this while the panel is already open replaces the texts in place, with no visibility
    // signal.
    Q_INVOKABLE void show(const QString &title, const QString &message);
    Q_INVOKABLE void tap();

signals:
    // Showing the same alert again after a tap emits visibleChanged alone, since neither text
    // differs.
    void TitleChanged();
    void MessageChanged();
    void visibleChanged();

private:
    QString m_title;
    QString m_message;
    bool m_visible = false;
};
