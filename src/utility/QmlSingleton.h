#pragma once

#include <QQmlEngine>

// Serves a process-wide singleton to an engine, for the `create` function of
// a QML_SINGLETON declaration. The engine would delete an object it is handed
// when it goes away; kept in C++'s ownership, the same living object serves
// every engine.
template <class T>
T *sharedQmlSingleton(T &instance)
{
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}
