#pragma once

// Makes the shared state, the stores' lists and the records known to QML
// under the module "Corvale" 1.0 (the route-end graphic beside the map's own
// types in "Corvale.WebMap" 1.0). Called once at start-up, and by tests.
void registerStorageQmlTypes();
