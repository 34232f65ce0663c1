#pragma once

#include <QQmlEngine>

// Shows a process-wide singleton to QML. Qt 6.4's qmlRegisterSingletonInstance
// hands the object to the first engine, which deletes it when it goes away,
// and refuses every later engine; a provider that keeps C++ ownership serves
// each engine the same living object.
template <class T>
void registerQmlSingleton(const char *uri, const char *name, T &instance)
{
    T *object = &instance;
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [object](QQmlEngine *, QJSEngine *) -> QObject * {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    });
}
