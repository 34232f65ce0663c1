#pragma once

#include <QUrl>

#include "views/Screen.h"

// Shown for a screen name that has no screen yet: its name and a way back
// to the main menu.
class PlaceholderView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")

public:
    static inline const QString menuScreen = QStringLiteral("MenuView");

    using Screen::Screen;
    static QUrl layoutUrl()
    {
        return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Corvale/views/PlaceholderView.qml"));
    }

    Q_INVOKABLE void backToMenu();
};
