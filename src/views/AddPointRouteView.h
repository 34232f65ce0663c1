#pragma once

#include <QString>

#include "components/Alert.h"
#include "views/Screen.h"

// The Create screen: a new waypoint at the current position or a new empty
// route, each with a drawn name, stored at once and opened in its editor.
class AddPointRouteView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    static inline const QString wayPointEditor = QStringLiteral("AddWaypointView");
    static inline const QString routeEditor = QStringLiteral("RouteView");

    using Screen::Screen;

    QString title() const override { return QStringLiteral("Create"); }
    // Tells that there is no position to store yet.
    Alert *alert() { return &m_alert; }

    Q_INVOKABLE void addPoint();
    Q_INVOKABLE void addRoute();
    Q_INVOKABLE void back();

private:
    Alert m_alert;
};
