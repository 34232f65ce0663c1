/*
 * Keeps the user's settings in members and moves them to and from one XML document. The row list
 * is expanded here into the setters, the defaults, the reading and the writing, so a new row takes
 * part in all four. Loaded values and defaults pass through the same setters as changes from QML,
 * and so meet the same range check and change signals.
 */
#include "utility/SettingObj.h"

#include "database/StorageSettings.h"
#include "utility/ConstVar.h"
#include "utility/NumberText.h"
#include "utility/Observable.h"

namespace {
SettingRule::Text elementText(const pugi::xml_node &root, const char *name)
{
    const pugi::xml_node element = root.child(name);
    if (!element)
        return std::nullopt;
    return QString::fromUtf8(element.text().get());
}

QString elementTextOf(const QString &v)
{
    return v;
}

QString elementTextOf(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString elementTextOf(double v)
{
    return NumberText::toText(v);
}

QString elementTextOf(int v)
{
    return NumberText::toText(double(v));
}
}

SettingObj::SettingObj()
{
    m_Voice = true; // until the first load
    // The functions read the members when they are called, so a later change of either setting is
    // seen without another install.
    StorageSettings::install({[this] { return m_mbCache; }, [this] { return m_pathOfflineMap; }});
}

template <class T>
void SettingObj::store(T &member, const T &value, void (SettingObj::*notify)())
{
    if (assignIfChanged(member, value))
        emit(this->*notify)();
}

// The rule judges the value before it is compared and stored: setZoomDownload(25) lies outside 1
// to 18, so 16 is stored.
#define CORVALE_SETTING_SETTER(Type, name, setter, def, rule)                                                          \
    void SettingObj::setter(const Type &v)                                                                             \
    {                                                                                                                  \
        store(m_##name, (rule).accepted(v, Type(def)), &SettingObj::name##Changed);                                    \
    }
CORVALE_SETTING_FIELDS(CORVALE_SETTING_SETTER)

QString SettingObj::getSettingUnit() const
{
    // The first flag set wins, in the order KM, Nmi, Mi.
    if (m_KM)
        return ConstVar::KM;
    if (m_Nmi)
        return ConstVar::NMI;
    if (m_Mi)
        return ConstVar::MI;
    return ConstVar::KM;
}

void SettingObj::takeDefaults()
{
    // The rows below reset this setting too, so its value is taken first and put back at the end.
    const bool facebook = m_facebookLogin; // the one setting a load without a document keeps
#define CORVALE_SETTING_DEFAULT(Type, name, setter, def, rule) setter(Type(def));
    CORVALE_SETTING_FIELDS(CORVALE_SETTING_DEFAULT)
    setFacebookLogin(facebook);
}

void SettingObj::loadSetting()
{
    const pugi::xml_document &doc = loadStored(documentName, {});
    const pugi::xml_node root = doc.document_element();
    // Only a document without a root takes the defaults. An element missing from an existing
    // document follows its rule instead: trackItemN is 6 here but 150 there.
    if (!root) {
        takeDefaults();
        return;
    }
#define CORVALE_SETTING_READ(Type, name, setter, def, rule) setter((rule).read(elementText(root, #name), Type(def)));
    CORVALE_SETTING_FIELDS(CORVALE_SETTING_READ)
}

void SettingObj::saveSetting()
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
// The element's name is the row's name, here and in loadSetting, so renaming a row leaves its
// stored value unread.
#define CORVALE_SETTING_WRITE(Type, name, setter, def, rule) appendText(root, #name, elementTextOf(m_##name));
    CORVALE_SETTING_FIELDS(CORVALE_SETTING_WRITE)
    setXml(doc);
    // Takes only the name, so the new document has to be handed over with setXml first.
    saveXML(documentName);
}
