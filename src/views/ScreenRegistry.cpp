/*
 * Keeps one table from screen name to factory and layout address, filled by add() and read when
 * the stack shows a screen.
 */
#include "views/ScreenRegistry.h"

#include "views/PlaceholderView.h"

QHash<QString, ScreenRegistry::Entry> &ScreenRegistry::entries()
{
    // Built on first use, so entries can be added whatever the order of static initialisation.
    static QHash<QString, Entry> all;
    return all;
}

void ScreenRegistry::add(const QString &name, Factory factory, const QUrl &layout)
{
    const QUrl url = layout.isEmpty()
        ? QUrl(QStringLiteral("qrc:/qt-project.org/imports/Corvale/views/%1.qml").arg(name))
        : layout;
    // Adding a name again replaces its earlier entry.
    entries().insert(name, Entry{std::move(factory), url});
}

bool ScreenRegistry::has(const QString &name)
{
    return entries().contains(name);
}

void ScreenRegistry::remove(const QString &name)
{
    entries().remove(name);
}

std::unique_ptr<Screen> ScreenRegistry::make(const QString &name)
{
    const auto it = entries().constFind(name);
    if (it == entries().constEnd())
        return std::make_unique<PlaceholderView>();
    return it->factory();
}

QUrl ScreenRegistry::layout(const QString &name)
{
    const auto it = entries().constFind(name);
    if (it == entries().constEnd())
        return PlaceholderView::layoutUrl();
    return it->layout;
}
