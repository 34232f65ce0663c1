#pragma once

#include <QMetaMethod>
#include <memory>

#include "app/ScreenRegistry.h"
#include "app/ScreenStack.h"
#include "views/Screen.h"

// A screen whose state and handlers live in a QObject of its own that
// pushes through a Navigator; its layout sees that object as `view` and
// carries its own bar.
template <class View>
class HostedView : public Screen
{
public:
    QObject *layoutObject() override { return &m_view; }
    bool actionBarVisible() const override { return false; }
    View &view() { return m_view; }

    static void add(const QString &name) { ScreenRegistry::add<HostedView<View>>(name); }

protected:
    void attached() override { m_view.setNavigator(stack()->navigator()); }
    void shown() override
    {
        if (m_view.metaObject()->indexOfMethod("shown()") >= 0)
            QMetaObject::invokeMethod(&m_view, "shown");
    }

private:
    View m_view;
};
