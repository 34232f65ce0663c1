#pragma once

#include <QString>

#include "views/Screen.h"

// The terms screen, first at every start: a notice, a link to the terms page
// and one button on to the main menu. Going on is not remembered.
class EulaView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString linkText READ linkText CONSTANT)

public:
    using Screen::Screen;

    QString title() const override { return QStringLiteral("Seavane"); }
    // The terms page's host, shown as the link; the address itself is built by ConstVar.
    QString linkText() const;

    Q_INVOKABLE void goOn();
    Q_INVOKABLE void openTerms();
};
