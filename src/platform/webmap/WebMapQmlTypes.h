#pragma once

// Makes the web-map types known to QML under "Corvale.WebMap 1.0".
void registerWebMapQmlTypes();
