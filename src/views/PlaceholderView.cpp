/*
 * Goes back by pushing the main menu as a new screen.
 */
#include "views/PlaceholderView.h"

void PlaceholderView::backToMenu()
{
    push(menuScreen);
}
