#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "views/Navigator.h"

// The terms screen, first at every start: a notice, a link to the terms page
// and one button on to the main menu. Going on is not remembered.
class EulaView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString linkText READ linkText CONSTANT)

public:
    using QObject::QObject;

    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }
    QString title() const { return QStringLiteral("Seavane"); }
    // The terms page's host, shown as the link; the address itself is built by ConstVar.
    QString linkText() const;

    Q_INVOKABLE void goOn();
    Q_INVOKABLE void openTerms();

private:
    QPointer<Navigator> m_navigator;
};
