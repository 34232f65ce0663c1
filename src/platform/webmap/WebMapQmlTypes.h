#pragma once

// Makes the web-map types known to QML under "Corvale.WebMap 1.0", and the
// area chart of the map screens under "Corvale.Chart 1.0".
void registerWebMapQmlTypes();
