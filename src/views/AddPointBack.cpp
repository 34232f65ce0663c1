/*
 * Picks the next screen from the return tag; for the group case the tag is rewritten before the
 * push, so the navigation screen already finds "GROUP".
 */
#include "views/AddPointBack.h"

void AddPointBack::go(Screen &from)
{
    const ScreenData &data = from.data();
    const QString t = Screen::returnTag(data.get());
    if (t == groupNavigate) {
        Screen::setReturnTag(data.get(), group);
        from.push(navigate, data);
    } else if (t == navigate) {
        from.push(navigate, data);
    } else if (t == wayPoints) {
        from.push(wayPoints, data);
    } else {
        from.push(menu);
    }
}
