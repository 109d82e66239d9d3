/*
 * Switches the interface language by swapping Qt translators, and keeps the choice in an atomic
 * that other threads may read. UseUiLanguage drops the translators of the previous call before
 * loading the new ones, so two languages are never stacked. The remaining functions only map
 * between language values, short codes and locale names, and install nothing.
 */
#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <vector>

namespace {

// Read by the workers that show cells (the find bar's search, the exports) as well.
std::atomic<UiLanguage> current{UiLanguage::Russian};
// Holds only translators that loaded. The application is their parent, but a switch deletes them
// earlier. Unlike the atomic above, the list has no lock, so switch languages from one thread.
std::vector<QTranslator *> installed;

QString qtCatalogFolder()
{
#ifdef Q_OS_WIN
    // Shipped in translations/ beside the program; Qt's own path names the machine it was built on.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

void install(const QString &file, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator);
        installed.push_back(translator);
    } else {
        delete translator;
    }
}

bool isEnglish(const QString &localeName)
{
    // Accepts "en", "en_US.UTF-8" and "en.UTF-8", but not a longer word such as "eng"; the size
    // test keeps at(2) in range.
    return localeName.startsWith(QStringLiteral("en")) &&
           (localeName.size() == 2 || !localeName.at(2).isLetter());
}

} // namespace

void UseUiLanguage(UiLanguage language)
{
    for (QTranslator *translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    // Set before installing, since installTranslator sends LanguageChange at once and a handler
    // may ask for the language.
    current = language;
    if (language == UiLanguage::English) {
        // Qt's own texts are English already; the program's come from the embedded catalog.
        install(QStringLiteral("sobytex-lk_en.qm"), QStringLiteral(":/translations"));
        return;
    }
    for (const QString &catalog :
         {QStringLiteral("qtbase_ru.qm"), QStringLiteral("qtserialport_ru.qm")})
        install(catalog, qtCatalogFolder());
}

UiLanguage CurrentUiLanguage()
{
    return current;
}

QString UiLanguageCode(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<UiLanguage> UiLanguageFromCode(const QString &code)
{
    if (code == QStringLiteral("ru"))
        return UiLanguage::Russian;
    if (code == QStringLiteral("en"))
        return UiLanguage::English;
    // Matching is exact: "EN" or "en_US" gives no value.
    return std::nullopt;
}

UiLanguage UiLanguageOfLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // An empty variable counts as unset; "C" selects Russian.
        if (!value.isEmpty())
            return isEnglish(value) ? UiLanguage::English : UiLanguage::Russian;
    }
#ifdef Q_OS_WIN
    if (QLocale::system().language() == QLocale::English)
        return UiLanguage::English;
#endif
    return UiLanguage::Russian;
}
