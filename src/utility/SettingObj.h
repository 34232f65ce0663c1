#pragma once

#include <QObject>
#include <QString>

#include "utility/SettingFields.h"
#include "utility/SettingRule.h"
#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

#define CORVALE_SETTING_PROPERTY(Type, name, setter, def, rule)                                                        \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)
#define CORVALE_SETTING_ACCESSORS(Type, name, setter, def, rule)                                                       \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }                                                                                                                  \
    void setter(const Type &v);
#define CORVALE_SETTING_SIGNAL(Type, name, setter, def, rule) void name##Changed();
#define CORVALE_SETTING_MEMBER(Type, name, setter, def, rule) Type m_##name = def;

// The user's settings, stored together as the document "setting.xml". Each
// setting is a property that notifies on a real change (SettingFields.h).
class SettingObj : public QObject, public Singleton<SettingObj>, public XMLSaveAbstract
{
    Q_OBJECT
    CORVALE_SETTING_FIELDS(CORVALE_SETTING_PROPERTY)

public:
    static inline const QString documentName = QStringLiteral("setting.xml");

    SettingObj();

    // Reads "setting.xml"; an unreadable database throws, a stored text that
    // is no settings document is kept aside. Each element has its own read rule, so no
    // element's value can reset the others.
    void loadSetting();
    // Writes the whole document; a failed store is logged, not thrown.
    void saveSetting();
    QString getSettingUnit() const;

    CORVALE_SETTING_FIELDS(CORVALE_SETTING_ACCESSORS)

signals:
    CORVALE_SETTING_FIELDS(CORVALE_SETTING_SIGNAL)

private:
    void takeDefaults();
    template <class T>
    void store(T &member, const T &value, void (SettingObj::*notify)());

    CORVALE_SETTING_FIELDS(CORVALE_SETTING_MEMBER)
};
