#pragma once
// The language of the window's own texts. Russian is the source language of
// every text and needs no catalogue; English comes from kalvo_en.qm, which
// lrelease builds from translations/kalvo_en.ts. Qt's own texts (the buttons of
// the message boxes, the file dialog) follow: Russian from Qt's catalogue,
// English as Qt writes them.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/message_table.h"
#include "chart/chart_language.h"
#include "core/numtext.h"
#include "io/setup_file.h"  // Language, which also words the set-up files' errors

namespace kalvo {

// "ru" or "en" (the --lang values and the remembered choice); nothing otherwise.
std::optional<Language> languageNamed(const QString& code);
QString languageCode(Language language);

// The desktop's language: languageForDesktop, desktopLanguage (chart/chart_language.h).

// The language a start opens in: the command line's, else the one chosen in the
// window last time, else the desktop's.
Language startLanguage(std::optional<Language> commandLine);

// Installs the catalogues of `language` into the application: every window gets
// a LanguageChange event and puts its texts anew. Returns false, leaving the
// texts Russian, when the catalogue is not found.
bool setLanguage(Language language);
Language currentLanguage();

// The numbers' form of the language: the decimal point in English, the comma in
// Russian, where a typed point reads as the separator too.
NumberFormat numberFormatOf(Language language);
// numberLocaleOf(language) (chart/chart_language.h) made the application's
// default, so that whatever the window forms with QLocale() matches the fields.
void setNumberLocale(Language language);

// The choice in the window, kept for the next start.
void rememberLanguage(Language language);

// Where the catalogues are looked for: beside the program (the build), then
// ../share/kalvo/translations (the installed tree). Tests point elsewhere.
QStringList translationFolders();
void setTranslationFolders(const QStringList& folders);

// A label or a name the core or the study sent (a legend, a unit, a field's
// meaning), as the window shows it: the Russian looked up in the catalogue,
// whole and then by its parts; what the catalogue lacks stays as it is.
QString translatedCoreText(const QString& russian);

// A message as the window's box shows it, lines joined with LF: in Russian its
// text; in English the catalogue's form of its id (context CoreText, the Russian
// form as the source) with the arguments filled in, those that are words each
// looked up whole (a reason, a field's label), the others as given (a path).
QString translatedMessage(const Message& m);

}  // namespace kalvo
