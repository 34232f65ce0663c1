#pragma once

#include "ServerDatabase.h"
#include "platform/remoting/AmfValue.h"

// Query results as answer rows: one dynamic object per row, its fields under
// the column names. Whole numbers and ids travel as texts, as the maker's
// server sends them; fractions as numbers; SQL NULL as null.
class AmfRows
{
public:
    static AmfValue list(const ServerDatabase::Result &result);
    static AmfValue row(const ServerDatabase::Result &result, int index);
    static AmfValue value(const QVariant &v);
};
