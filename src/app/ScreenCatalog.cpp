/*
 * Ties screen classes to text names, so that code which knows a screen only by its name, such as
 * StackNavigator::push() with its QString, can ask the screen stack for it without including the
 * class. Each call gives the class as a template argument and the same spelling as a string. The
 * compiler checks the class but not the string, so a slip in a key shows up only when that screen
 * is asked for at run time. A new screen needs both its header above and a line below.
 * Registration has to run before the first push by name.
 */
#include "views/AddPointRouteView.h"
#include "views/AddPointView.h"
#include "views/AddWaypointView.h"
#include "views/EulaView.h"
#include "views/GroupBordView.h"
#include "views/GroupChatView.h"
#include "views/GroupCreateView.h"
#include "views/GroupImageDetailView.h"
#include "views/GroupImageFullView.h"
#include "views/GroupImageLoadView.h"
#include "views/GroupImageView.h"
#include "views/GroupInfoView.h"
#include "views/GroupInvite.h"
#include "views/GroupMenuView.h"
#include "views/GroupProfileView.h"
#include "views/GroupUpdateView.h"
#include "views/GroupWayPointAddPointView.h"
#include "views/GroupWayPointCategoryCreateView.h"
#include "views/GroupWayPointCategoryView.h"
#include "views/GroupWayPointPointView.h"
#include "views/GroupWayPointView.h"
#include "views/ImageDetailView.h"
#include "views/ImageFullView.h"
#include "views/ImageLoadView.h"
#include "views/ImageView.h"
#include "views/MapSelectView.h"
#include "views/MapView.h"
#include "views/MenuView.h"
#include "views/NavigateView.h"
#include "views/PortPointView.h"
#include "views/PortsWayPointView.h"
#include "views/PreLoadMapView.h"
#include "views/ProfileView.h"
#include "views/RouteView.h"
#include "views/ScreenRegistry.h"
#include "views/SyncView.h"
#include "views/SyncWpView.h"
#include "views/WayPointsView.h"

// One line per screen, e.g. ScreenRegistry::add<PortView>(QStringLiteral("PortView")).
void registerScreens()
{
    // This key must stay equal to TidewiseCorvaleFX::firstView, which showFirstScreen() pushes by
    // name. Renaming one without the other leaves the app with no first screen to find.
    ScreenRegistry::add<EulaView>(QStringLiteral("EulaView"));
    ScreenRegistry::add<MenuView>(QStringLiteral("MenuView"));
    ScreenRegistry::add<AddPointRouteView>(QStringLiteral("AddPointRouteView"));
    ScreenRegistry::add<AddPointView>(QStringLiteral("AddPointView"));
    ScreenRegistry::add<WayPointsView>(QStringLiteral("WayPointsView"));
    ScreenRegistry::add<MapSelectView>(QStringLiteral("MapSelectView"));
    ScreenRegistry::add<MapView>(QStringLiteral("MapView"));
    // Written with a small p in "Waypoint", unlike WayPointsView and the GroupWayPoint screens.
    // Callers must copy the key letter for letter.
    ScreenRegistry::add<AddWaypointView>(QStringLiteral("AddWaypointView"));
    ScreenRegistry::add<NavigateView>(QStringLiteral("NavigateView"));
    ScreenRegistry::add<RouteView>(QStringLiteral("RouteView"));
    ScreenRegistry::add<PreLoadMapView>(QStringLiteral("PreLoadMapView"));
    ScreenRegistry::add<GroupWayPointCategoryView>(QStringLiteral("GroupWayPointCategoryView"));
    ScreenRegistry::add<GroupWayPointCategoryCreateView>(QStringLiteral("GroupWayPointCategoryCreateView"));
    ScreenRegistry::add<GroupWayPointView>(QStringLiteral("GroupWayPointView"));
    ScreenRegistry::add<GroupWayPointAddPointView>(QStringLiteral("GroupWayPointAddPointView"));
    ScreenRegistry::add<GroupWayPointPointView>(QStringLiteral("GroupWayPointPointView"));
    // Plural "Ports" here, singular "Port" in the next key. The two are separate screens.
    ScreenRegistry::add<PortsWayPointView>(QStringLiteral("PortsWayPointView"));
    ScreenRegistry::add<PortPointView>(QStringLiteral("PortPointView"));
    ScreenRegistry::add<GroupChatView>(QStringLiteral("GroupChatView"));
    ScreenRegistry::add<GroupInfoView>(QStringLiteral("GroupInfoView"));
    ScreenRegistry::add<GroupBordView>(QStringLiteral("GroupBordView"));
    ScreenRegistry::add<GroupMenuView>(QStringLiteral("GroupMenuView"));
    ScreenRegistry::add<GroupUpdateView>(QStringLiteral("GroupUpdateView"));
    // The one key without the View ending, because the class has none either.
    ScreenRegistry::add<GroupInvite>(QStringLiteral("GroupInvite"));
    ScreenRegistry::add<SyncView>(QStringLiteral("SyncView"));
    ScreenRegistry::add<SyncWpView>(QStringLiteral("SyncWpView"));
    ScreenRegistry::add<ProfileView>(QStringLiteral("ProfileView"));
    ScreenRegistry::add<GroupCreateView>(QStringLiteral("GroupCreateView"));
    ScreenRegistry::add<ImageLoadView>(QStringLiteral("ImageLoadView"));
    ScreenRegistry::add<ImageView>(QStringLiteral("ImageView"));
    ScreenRegistry::add<ImageDetailView>(QStringLiteral("ImageDetailView"));
    ScreenRegistry::add<ImageFullView>(QStringLiteral("ImageFullView"));
    ScreenRegistry::add<GroupProfileView>(QStringLiteral("GroupProfileView"));
    // The GroupImage screens are classes of their own beside ImageView, ImageDetailView,
    // ImageFullView and ImageLoadView. Pairing a group key with the plain class would still
    // compile, so check both halves of a line when editing here.
    ScreenRegistry::add<GroupImageView>(QStringLiteral("GroupImageView"));
    ScreenRegistry::add<GroupImageDetailView>(QStringLiteral("GroupImageDetailView"));
    ScreenRegistry::add<GroupImageFullView>(QStringLiteral("GroupImageFullView"));
    ScreenRegistry::add<GroupImageLoadView>(QStringLiteral("GroupImageLoadView"));
}
