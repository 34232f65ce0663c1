#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class Screen;

// Screen names to the classes and layouts that make them. Each screen adds
// its own entry (see ScreenCatalog.cpp); a name without one gets the stand-in.
class ScreenRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Screen>()>;

    // The layout defaults to qrc:/qt-project.org/imports/Corvale/views/<name>.qml.
    static void add(const QString &name, Factory factory, const QUrl &layout = {});
    template <class T>
    static void add(const QString &name, const QUrl &layout = {})
    {
        const auto make = [] { return std::unique_ptr<Screen>(new T()); };
        add(name, make, layout);
    }
    static bool has(const QString &name);
    static void remove(const QString &name);
    // The screen of that name, or the stand-in showing the name.
    static std::unique_ptr<Screen> make(const QString &name);
    static QUrl layout(const QString &name);

private:
    struct Entry {
        Factory factory;
        QUrl layout;
    };
    static QHash<QString, Entry> &entries();
};

// Registers every screen that exists; called once at start-up and by tests.
void registerScreens();
