/*
 * Lets the user enter a new waypoint and stores it once its name is free and both coordinates can
 * be read. The setters pass through assign and mark, which emit a signal only on a real change.
 * The position is filled in when the form is shown and on request; saving checks all the fields,
 * colours the refused ones and writes nothing unless all pass.
 */
#include "views/AddPointView.h"

#include <QHash>

#include "module/WayPoint.h"
#include "utility/ConstVar.h"
#include "utility/CoordinateNotation.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"
#include "utility/TypedPosition.h"
#include "utility/WayPointsOBJ.h"
#include "views/AddPointBack.h"
#include "views/AppServices.h"

// The flag and the signal passed in must belong to the same property, as nothing here ties them
// together.
void AddPointView::mark(bool &flag, bool red, void (AddPointView::*notify)())
{
    if (flag == red)
        return;
    flag = red;
    emit(this->*notify)();
}

bool AddPointView::assign(QString &field, const QString &text, void (AddPointView::*notify)())
{
    if (text == field)
        return false;
    field = text;
    emit(this->*notify)();
    return true;
}

void AddPointView::setNome(const QString &text)
{
    assign(m_nome, text, &AddPointView::nomeChanged);
}

void AddPointView::setLatitude(const QString &text)
{
    // The red mark goes only when the text really changed, so writing the same refused text again
    // leaves it red.
    if (assign(m_latitude, text, &AddPointView::latitudeChanged))
        mark(m_latitudeRed, false, &AddPointView::latitudeRedChanged);
}

void AddPointView::setLongitude(const QString &text)
{
    if (assign(m_longitude, text, &AddPointView::longitudeChanged))
        mark(m_longitudeRed, false, &AddPointView::longitudeRedChanged);
}

void AddPointView::setNote(const QString &text)
{
    assign(m_note, text, &AddPointView::noteChanged);
}

// Showing the form replaces a position typed before with the current one; name and note stay.
void AddPointView::shown()
{
    guard("shown", [this] { fill(); });
}

void AddPointView::updateBtn()
{
    guard("updateBtn", [this] { fill(); });
}

QString AddPointView::inNotation(double degrees, int code)
{
    return CoordinateNotation::shown(NumberText::toText(degrees), code);
}

void AddPointView::fill()
{
    const ConstVar &state = ConstVar::getInstance();
    const int code = services().store<SettingObj>().coordinatePrefrence();
    setLatitude(inNotation(state.myLatitudine(), code));
    setLongitude(inNotation(state.myLongitudine(), code));
}

void AddPointView::save()
{
    guard("save", [this] {
        if (!stack())
            return;
        // Reads the fields as they stand, in whatever notation, and yields degrees; the record
        // below therefore holds decimal text and not the user's notation.
        const TypedPosition typed = TypedPosition::read(m_latitude, m_longitude);
        WayPointsOBJ &store = services().store<WayPointsOBJ>();
        // The placeholder's name is refused even when the list lacks it.
        const bool taken = m_nome == WayPointsOBJ::placeholderName || store.findItemUpdate(m_nome) >= 0;
        // Set but not cleared here, unlike the coordinate marks, which follow each attempt.
        if (taken)
            mark(m_nomeRed, true, &AddPointView::nomeRedChanged);
        // Marking comes before the return so that one attempt shows every refused field: a taken
        // name and a bad latitude turn red together.
        mark(m_latitudeRed, typed.latitudeBad, &AddPointView::latitudeRedChanged);
        mark(m_longitudeRed, typed.longitudeBad, &AddPointView::longitudeRedChanged);
        if (taken || !typed.ok())
            return;
        // addWayPoint drops a record of a taken name without a word, so the check above is what
        // lets the user see the refusal.
        store.addWayPoint(std::make_shared<WayPoint>(m_nome, NumberText::toText(typed.latitude),
                                                     NumberText::toText(typed.longitude), m_note,
                                                     QStringLiteral("false")));
        push(QStringLiteral("WayPointsView"));
    });
}

void AddPointView::back()
{
    guard("back", [this] { AddPointBack::go(*this); });
}

QString AddPointView::nextFocus(const QString &input) const
{
    // The note leads to the refresh button, not to save.
    static const QHash<QString, QString> next = {
        {QStringLiteral("nome"), QStringLiteral("latitude")},
        {QStringLiteral("latitude"), QStringLiteral("longitude")},
        {QStringLiteral("longitude"), QStringLiteral("note")},
        {QStringLiteral("note"), QStringLiteral("updateBtn")},
    };
    // An input that is not in the table gives an empty name.
    return next.value(input);
}
