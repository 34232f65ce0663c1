#pragma once

#include <QtQml/qqmlregistration.h>

#include "views/AddPointRouteView.h"
#include "views/AddPointView.h"
#include "views/EulaView.h"
#include "views/MapSelectView.h"
#include "views/MenuView.h"
#include "views/PlaceholderView.h"
#include "views/WayPointsView.h"

// Each screen class as the type of its layout's `screen`, so the lint checks
// what a layout reads from it. Declared here, one block per screen beside its
// line in the registry's catalogue, so no screen's own header changes; the
// stack makes the screens, QML never does.

struct EulaViewQml {
    Q_GADGET
    QML_FOREIGN(EulaView)
    QML_NAMED_ELEMENT(EulaView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct MenuViewQml {
    Q_GADGET
    QML_FOREIGN(MenuView)
    QML_NAMED_ELEMENT(MenuView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct AddPointRouteViewQml {
    Q_GADGET
    QML_FOREIGN(AddPointRouteView)
    QML_NAMED_ELEMENT(AddPointRouteView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct AddPointViewQml {
    Q_GADGET
    QML_FOREIGN(AddPointView)
    QML_NAMED_ELEMENT(AddPointView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct WayPointsViewQml {
    Q_GADGET
    QML_FOREIGN(WayPointsView)
    QML_NAMED_ELEMENT(WayPointsView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct MapSelectViewQml {
    Q_GADGET
    QML_FOREIGN(MapSelectView)
    QML_NAMED_ELEMENT(MapSelectView)
    QML_UNCREATABLE("The screen stack makes the screens")
};

struct PlaceholderViewQml {
    Q_GADGET
    QML_FOREIGN(PlaceholderView)
    QML_NAMED_ELEMENT(PlaceholderView)
    QML_UNCREATABLE("The screen stack makes the screens")
};
