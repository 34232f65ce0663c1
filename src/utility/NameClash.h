#pragma once

#include <QString>

class QObject;

// Names are the stores' identity: an edited waypoint or route may take a
// name only while no other record holds it, or a store operation by name
// would replace, remove or double that other record.
class NameClash
{
public:
    // True when a waypoint or a route of the stores other than the record
    // itself has that name, compared exactly. The placeholder's name is
    // always held, also while the list lacks it.
    static bool heldByOther(const QObject *record, const QString &name);
};
