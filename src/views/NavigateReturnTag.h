#pragma once

#include <QObject>
#include <QString>

// The return tag that the navigation screen's data object carried before a
// visit to the add-point screens, which write their own tag into it. Kept
// beside the object, not in it, so the screen writes nothing but `view`
// there; it goes with the object.
class NavigateReturnTag
{
public:
    static void remember(QObject *data, const QString &tag);
    // The tag kept for this very object, taken out; "" when none is kept.
    static QString take(QObject *data);
    static void forget(QObject *data);
};
