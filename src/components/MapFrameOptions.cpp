/*
 * Builds the set of options that makes one map frame differ from another, chosen by the kind of
 * screen that carries it. Each case starts from the struct's defaults and writes its differences,
 * taking its base-map buttons from the list builder where it sets them. The frame holds its
 * options as a const member, so every choice has to be made before the frame is constructed.
 */
#include "components/MapFrameOptions.h"

#include "utility/MapUtils.h"

QList<MapFrameOptions::MapButton> MapFrameOptions::mapButtons(bool withDirectChart)
{
    QList<MapButton> buttons = {
        {QStringLiteral("btnWorldMap"), MapUtils::WORLDMAP},
        {QStringLiteral("btnOceanMap"), MapUtils::OCEANMAP},
        {QStringLiteral("btnBaseMap"), MapUtils::BASEMAP},
        {QStringLiteral("btnNOA"), MapUtils::NOAAMAP},
    };
    // Inserted here, not appended at the end, so the direct chart button comes right after btnNOA:
    // nine buttons with it, eight without.
    if (withDirectChart)
        buttons.append({QStringLiteral("btnNOA2"), MapUtils::NOAAMAP_DIRECT});
    buttons.append({
        {QStringLiteral("btnMED"), MapUtils::MEDITERRANEOMAP},
        {QStringLiteral("btnNOAEU"), MapUtils::EUROPEMAP},
        {QStringLiteral("btnLINZ"), MapUtils::NEWZEALAND},
        {QStringLiteral("btnOpenSeaMap"), MapUtils::OPENSEAMAP},
    });
    return buttons;
}

// A field that a case leaves out keeps its default, so changing a default in the struct reaches
// every carrier that doesn't set it. A carrier with no case would get the defaults alone.
MapFrameOptions MapFrameOptions::forCarrier(Carrier carrier)
{
    MapFrameOptions o;
    o.carrier = carrier;
    switch (carrier) {
    case Carrier::Chart:
        o.ownMarkerSize = 16;
        o.ownMarkerLayer = true;
        o.centreLevel = 12;
        o.centreDrawsMarker = false;
        o.redrawOnMapChange = Redraw::TrackAndMarkers;
        o.labelColour = true;
        o.setMapAtCreation = true;
        // The chart screen has its own chooser and offline toggle.
        o.offlineButton = false;
        o.waypointMarkers = WaypointMarkers::SelectForEditor;
        o.routeDrawing = RouteDrawing::EveryStoredRoute;
        break;
    case Carrier::Navigation:
        o.ownMarkerSize = 32;
        // No level of its own: centring without a level keeps the zoom the map already shows.
        o.centreLevel = -1;
        o.centreDrawsMarker = true;
        o.redrawOnMapChange = Redraw::TrackAndScreenDrawings;
        o.mapTypeButtons = mapButtons(true);
        o.tapToAdd = TapToAdd::InfoPanel;
        o.routeDrawing = RouteDrawing::OneRouteWithLegs;
        o.headingText = HeadingText::ZeroWhenUnknown;
        o.saveFollow = true;
        o.routePanel = RoutePanel::Shown;
        // While the route panel is shown the rose's left edge moves from 5 to 125, the panel's
        // width.
        o.roseFollowsPanel = true;
        break;
    case Carrier::AreaDownload:
        // Goes with mapButtons(false) below: without this layer the frame's imageServer is null,
        // so no button may offer the direct chart.
        o.directChartLayer = false;
        o.ownMarkerSize = 16;
        o.centreLevel = 11;
        o.centreDrawsMarker = true;
        o.redrawOnMapChange = Redraw::TrackAndMarkers;
        o.mapTypeButtons = mapButtons(false);
        o.offlineButton = false;
        o.tapToAdd = TapToAdd::InfoWindow;
        o.waypointMarkers = WaypointMarkers::TurnedOpenEditor;
        break;
    case Carrier::WaypointEditor:
    case Carrier::RouteEditor:
        o.ownMarkerSize = 0;
        o.centreLevel = 14;
        // Also removes the follow toggle, since followButton reads this same flag.
        o.followAndTrack = false;
        o.redrawOnMapChange = Redraw::None;
        o.hidesMapLogo = false;
        o.mapTypeButtons = mapButtons(true);
        o.headingText = HeadingText::None;
        o.unaskableStoreHoldsCharts = false;
        // The editors differ only in what they draw and in the route panel; anything set above
        // this applies to both.
        if (carrier == Carrier::WaypointEditor) {
            o.routeDrawing = RouteDrawing::EditedPointOnly;
            o.routePanel = RoutePanel::HiddenNoToggle;
        } else {
            o.routeDrawing = RouteDrawing::OneRouteWithLegs;
            o.routePanel = RoutePanel::Shown;
        }
        break;
    }
    return o;
}
