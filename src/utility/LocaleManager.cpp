/*
 * Switches the app's texts between seven languages, each stored as a JSON resource named after its
 * locale code. The public setters and the constructor all end in setLocale(), which reads the
 * bundle, replaces the table behind getString(), refills the map that QML binds to and then
 * signals. A bundle that cannot be read gives no texts but still becomes the current locale.
 */
#include "utility/LocaleManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kEnglish = QStringLiteral("en_US");

QString bundlePath(const QString &locale)
{
    return QStringLiteral(":/Corvale/resources/locale/%1.json").arg(locale);
}

} // namespace

LocaleManager::LocaleManager()
    : m_qmlTexts(new QQmlPropertyMap(this))
{
    // Only English is offered to the device's language ranking, so the app
    // starts in English and follows the stored setting from start-up on.
    setLocale(kEnglish);
}

QString LocaleManager::getString(const QString &key) const
{
    const auto it = m_texts.constFind(key);
    return it == m_texts.constEnd() ? QString() : it.value();
}

void LocaleManager::setItaliano()
{
    setLocale(QStringLiteral("it_IT"));
}
void LocaleManager::setInglese()
{
    setLocale(kEnglish);
}
void LocaleManager::setFrancese()
{
    setLocale(QStringLiteral("fr_FR"));
}
void LocaleManager::setSpagna()
{
    setLocale(QStringLiteral("es_ES"));
}
void LocaleManager::setTurco()
{
    setLocale(QStringLiteral("tr_TR"));
}
void LocaleManager::setBrasiliano()
{
    setLocale(QStringLiteral("pt_BR"));
}
void LocaleManager::setTedesco()
{
    setLocale(QStringLiteral("de_DE"));
}

void LocaleManager::setLanguage(const QString &code)
{
    if (code == QLatin1String("it_IT"))
        setItaliano();
    else if (code == QLatin1String("pt_BR"))
        setBrasiliano();
    else if (code == QLatin1String("de_DE"))
        setTedesco();
    else if (code == QLatin1String("tr_TR"))
        setTurco();
    else if (code == QLatin1String("fr_FR"))
        setFrancese();
    else if (code == QLatin1String("es_ES"))
        setSpagna();
    else
        setInglese();
}

// The list is built once from the key macro: #key turns MENUVIEW_TITLE into the text
// "MENUVIEW_TITLE", so key and constant always have the same spelling.
QStringList LocaleManager::keys()
{
    static const QStringList all = {
#define CORVALE_LOCALE_KEY_NAME(key) QStringLiteral(#key),
        CORVALE_LOCALE_KEYS(CORVALE_LOCALE_KEY_NAME)
#undef CORVALE_LOCALE_KEY_NAME
    };
    return all;
}

QStringList LocaleManager::locales()
{
    return {QStringLiteral("it_IT"), kEnglish,
            QStringLiteral("fr_FR"), QStringLiteral("es_ES"),
            QStringLiteral("tr_TR"), QStringLiteral("pt_BR"),
            QStringLiteral("de_DE")};
}

QHash<QString, QString> LocaleManager::loadBundle(const QString &locale)
{
    QHash<QString, QString> texts;
    QFile file(bundlePath(locale));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    // A damaged bundle leaves its keys without text rather than stopping the app.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Numbers, nested objects and nulls are skipped, so such a key counts as having no text.
        if (it.value().isString())
            texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

void LocaleManager::setLocale(const QString &locale)
{
    // Locale and table are replaced before the map is refilled, because that refill already wakes
    // QML bindings, and these may call getString() or read currentLocale.
    m_chain = {locale};
    m_texts = loadBundle(locale);
    // Every key, so one without a text in this locale shows none rather
    // than the last language's.
    QVariantHash values;
    for (const QString &key : keys())
        values.insert(key, m_texts.value(key));
    // One insert for the whole set, after which the signal tells listeners that all three views
    // agree.
    m_qmlTexts->insert(values);
    emit languageChanged();
}
