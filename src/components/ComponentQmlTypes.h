#pragma once

// Makes the screen furniture and the Yes/No skin known to QML (module
// "Corvale" 1.0), with the text lookup their layouts use. Safe to call twice.
void registerComponentQmlTypes();
