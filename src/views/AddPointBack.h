#pragma once

#include <QString>

#include "views/Screen.h"

// The back control of the Create screen and the position form: where it
// leads is read from the return tag (`view`) of the screen's data object.
class AddPointBack
{
public:
    static inline const QString groupNavigate = QStringLiteral("GroupNavigateView");
    static inline const QString navigate = QStringLiteral("NavigateView");
    static inline const QString wayPoints = QStringLiteral("WayPointsView");
    static inline const QString group = QStringLiteral("GROUP");
    static inline const QString menu = QStringLiteral("MenuView");

    // "GroupNavigateView" becomes "GROUP" and opens the navigation screen,
    // "NavigateView" opens it, "WayPointsView" the list, each with the same
    // data object; no data, no tag or any other tag opens the main menu.
    static void go(Screen &from);
};
