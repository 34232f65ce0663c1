/*
 * Checks the translations: the catalogue of keys, the bundle of texts for each locale, the choice
 * of locale and the lookup. All tests act on one shared LocaleManager, so a language set in one is
 * still set in the next. The first test expects en_US, so the tests that switch the language end
 * by setting English again.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "database/StorageProblems.h"
#include "utility/LocaleManager.h"

#include <stdexcept>

namespace {

LocaleManager &locale()
{
    return LocaleManager::getInstance();
}

} // namespace

TEST(LocaleManager, StartsInEnglishAndIsASingleton)
{
    EXPECT_EQ(locale().localeChain(), QStringList{QStringLiteral("en_US")});
    EXPECT_THROW(LocaleManager second, std::runtime_error);
    EXPECT_EQ(&LocaleManager::getInstance(), &locale());
}

TEST(LocaleManager, CatalogueHoldsEveryKeyOnce)
{
    const QStringList keys = LocaleManager::keys();
    // The exact number makes a change to the catalogue show up here; adding or removing a key
    // means adjusting it.
    EXPECT_EQ(keys.size(), 296);
    // A set drops duplicates, so equal sizes prove that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_STREQ(LocaleManager::MAPVIEW_WARNING, "MAPVIEW_WARNING");
    EXPECT_STREQ(LocaleManager::BROWSER_FILE, "BROWSER_FILE");
}

// The database layer names its problems' keys without the catalogue.
TEST(LocaleManager, EveryStorageProblemIsAKeyOfTheCatalogue)
{
    const QStringList keys = LocaleManager::keys();
    using Kind = StorageProblems::Kind;
    for (Kind kind : {Kind::SaveFailed, Kind::MainFileRecovered, Kind::MainFileUnreadable, Kind::DocumentKeptAside})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(StorageProblems::messageKey(kind))))
            << StorageProblems::messageKey(kind);
}

TEST(LocaleManager, EveryKeyHasATextInEveryLocaleAndNoStrayKeys)
{
    const QStringList keys = LocaleManager::keys();
    const QSet<QString> known(keys.begin(), keys.end());
    for (const QString &loc : LocaleManager::locales()) {
        const QHash<QString, QString> bundle = LocaleManager::loadBundle(loc);
        // A key missing from the bundle yields an empty string, so it fails in the same way as a
        // blank text.
        for (const QString &key : keys)
            EXPECT_FALSE(bundle.value(key).trimmed().isEmpty()) << qPrintable(loc) << " " << qPrintable(key);
        // The other direction: an entry whose key is not in the catalogue, such as a misspelt one,
        // is reported as stray.
        for (auto it = bundle.constBegin(); it != bundle.constEnd(); ++it)
            EXPECT_TRUE(known.contains(it.key())) << qPrintable(loc) << " stray " << qPrintable(it.key());
    }
}

TEST(LocaleManager, LanguageCodesAreComparedExactly)
{
    const struct {
        const char *code;
        const char *locale;
    } cases[] = {
        {"it_IT", "it_IT"}, {"en_US", "en_US"}, {"fr_FR", "fr_FR"}, {"es_ES", "es_ES"},
        {"tr_TR", "tr_TR"}, {"pt_BR", "pt_BR"}, {"de_DE", "de_DE"}, {"EN", "en_US"},
        {"it_it", "en_US"}, {"IT", "en_US"},    {"", "en_US"},      {" de_DE", "en_US"},
    };
    for (const auto &c : cases) {
        // Starting from German shows that an unknown code really switches to en_US. Without it, a
        // code that was simply ignored would pass whenever English was already set.
        locale().setTedesco();
        locale().setLanguage(QString::fromUtf8(c.code));
        EXPECT_EQ(locale().localeChain(), QStringList{QString::fromUtf8(c.locale)}) << c.code;
    }
    locale().setInglese();
}

TEST(LocaleManager, LookupsAnswerFromTheCurrentLocaleOnly)
{
    locale().setFrancese();
    EXPECT_EQ(locale().getString(LocaleManager::MAPVIEW_WARNING), QStringLiteral("Attention"));
    locale().setItaliano();
    EXPECT_EQ(locale().getString(LocaleManager::MAPVIEW_WARNING), QStringLiteral("Attenzione"));
    locale().setTedesco();
    // Set straight after German, to show that a new locale replaces the one before: the chain
    // holds tr_TR alone.
    locale().setTurco();
    EXPECT_EQ(locale().localeChain(), QStringList{QStringLiteral("tr_TR")});
    EXPECT_EQ(locale().getString(LocaleManager::MENUVIEW_SETTINGS), QStringLiteral("Ayarlar"));
    locale().setTedesco();
    EXPECT_EQ(locale().localeChain(), QStringList{QStringLiteral("de_DE")});
    locale().setInglese();
}

TEST(LocaleManager, UnknownKeyGivesNull)
{
    locale().setInglese();
    // The result has to be null, not just empty, so a caller can tell an unknown key from a text.
    // The next line shows that case matters.
    EXPECT_TRUE(locale().getString(QStringLiteral("NO_SUCH_KEY")).isNull());
    EXPECT_TRUE(locale().getString(QStringLiteral("mapview_warning")).isNull());
}
