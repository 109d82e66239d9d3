#pragma once

#include <QString>

#include <optional>

// The language of what a person reads: the program's own texts (Russian in the source, English
// from the translation embedded in the programs) and Qt's (dialog buttons, the file dialog, the
// system's reasons for a failed file or port). Files are written in Russian whatever it is.
enum class UiLanguage { Russian, English };

// Installs the language's translators in place of those of an earlier call; every widget then
// gets a LanguageChange event. Call once the application object exists. On Windows Qt's own
// catalogs (qtbase_ru.qm) are read from translations/ beside the program; where they are missing
// Qt's texts stay in English.
void UseUiLanguage(UiLanguage language);
// The language of the last UseUiLanguage, Russian before any.
UiLanguage CurrentUiLanguage();

// "ru" and "en", as --lang and the user's settings spell them.
QString UiLanguageCode(UiLanguage language);
std::optional<UiLanguage> UiLanguageFromCode(const QString &code);

// English when the locale's messages language is English, otherwise Russian. The first of
// LC_ALL, LC_MESSAGES and LANG that is set decides, as it does for the C library; on Windows,
// where those are rarely set, the system's interface language decides when none is.
UiLanguage UiLanguageOfLocale();
