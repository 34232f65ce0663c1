/*
 * Returns to the detail with the same screen data, keeping the selected picture.
 */
#include "views/GroupImageFullView.h"

void GroupImageFullView::backButton()
{
    push(QStringLiteral("GroupImageDetailView"), data());
}
