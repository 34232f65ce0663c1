#pragma once

#include <QList>
#include <QString>

// Where the screens that carry a map frame differ: one value of each option
// per screen. The frame reads nothing else to tell the screens apart.
struct MapFrameOptions {
    enum class Carrier { Chart, Navigation, AreaDownload, WaypointEditor, RouteEditor };
    // What the frame does after the base-map choice, besides refreshing the tiled layer.
    enum class Redraw {
        None,
        // Track cleared, waypoint markers (and on the chart every route) drawn again.
        TrackAndMarkers,
        // Track cleared and the screen's own drawings made again; nothing on the first call.
        TrackAndScreenDrawings,
    };
    enum class TapToAdd { None, InfoPanel, InfoWindow };
    enum class WaypointMarkers { None, SelectForEditor, TurnedOpenEditor };
    enum class RouteDrawing { None, EveryStoredRoute, OneRouteWithLegs, EditedPointOnly };
    enum class HeadingText { None, Plain, ZeroWhenUnknown };
    enum class RoutePanel { None, Shown, HiddenNoToggle };
    struct MapButton {
        QString name;
        double code;
    };

    Carrier carrier = Carrier::Chart;
    // The direct NOAA chart, its case in setMap, and the ellipsoidal projection for it.
    bool directChartLayer = true;
    // The own-position marker's side in pixels; 0 draws none.
    int ownMarkerSize = 16;
    // The own-position marker on a layer of its own (the chart screen's myLocationMaker).
    bool ownMarkerLayer = false;
    // Level when centring on the own position; -1: the screen gives it.
    int centreLevel = 12;
    // Whether centring on the own position draws the marker.
    bool centreDrawsMarker = false;
    bool followAndTrack = true;
    Redraw redrawOnMapChange = Redraw::TrackAndMarkers;
    bool labelColour = false;
    // setMap hides the map item's own logo.
    bool hidesMapLogo = true;
    // setMap runs when the frame is made (the chart screen).
    bool setMapAtCreation = false;
    QList<MapButton> mapTypeButtons;
    bool offlineButton = true;
    // The offline button takes a store that cannot be asked as one holding charts;
    // the editors take it as empty and show the download prompt.
    bool unaskableStoreHoldsCharts = true;
    TapToAdd tapToAdd = TapToAdd::None;
    WaypointMarkers waypointMarkers = WaypointMarkers::None;
    RouteDrawing routeDrawing = RouteDrawing::None;
    HeadingText headingText = HeadingText::Plain;
    // The follow toggle saves the settings.
    bool saveFollow = false;
    RoutePanel routePanel = RoutePanel::None;
    // The route panel moves the rose with the map's left edge.
    bool roseFollowsPanel = false;

    static MapFrameOptions forCarrier(Carrier carrier);
    // The map-type buttons with (nine) or without (eight) the direct chart.
    static QList<MapButton> mapButtons(bool withDirectChart);
};
