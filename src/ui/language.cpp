/*
 * Switches the program between Russian, the language of its source texts, and English, through
 * translators and a current language shared by the whole process. startLanguage() picks the first
 * of the command line, the remembered setting and the desktop's language. setLanguage() then
 * installs the translators, sets the CSV headings and delivers the change to the windows before it
 * returns. Core texts and messages are looked up in the catalogue only when the current language
 * is English.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "io/csv.h"
#include "io/english_texts.h"
#include "ui/window_settings.h"

namespace kalvo {

namespace {

constexpr const char* kLanguageKey = "language";

struct Catalogues {
  QTranslator kalvo;    // the program's texts, English
  QTranslator qtTexts;  // Qt's own texts, Russian
  Language current = Language::Russian;
  bool installed = false;
  QStringList folders;
};

Catalogues& catalogues() {
  static Catalogues c;
  return c;
}

}  // namespace

// An unknown code gives nothing, and so does the empty text of a setting never stored, which lets
// startLanguage() move on to the desktop's language.
std::optional<Language> languageNamed(const QString& code) {
  if (code == QLatin1String("ru")) return Language::Russian;
  if (code == QLatin1String("en")) return Language::English;
  return std::nullopt;
}

QString languageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

NumberFormat numberFormatOf(Language language) {
  if (language == Language::English) return NumberFormat{'.'};
  return NumberFormat{',', true};
}

void setNumberLocale(Language language) { QLocale::setDefault(numberLocaleOf(language)); }

Language startLanguage(std::optional<Language> commandLine) {
  if (commandLine) return *commandLine;
  if (auto remembered = languageNamed(windowSettings().value(kLanguageKey).toString())) return *remembered;
  return desktopLanguage();
}

QStringList translationFolders() {
  Catalogues& c = catalogues();
  if (!c.folders.isEmpty()) return c.folders;
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("translations")),
          QDir::cleanPath(program.filePath(QStringLiteral("../share/kalvo/translations")))};
}

void setTranslationFolders(const QStringList& folders) { catalogues().folders = folders; }

bool setLanguage(Language language) {
  Catalogues& c = catalogues();
  // `current` is Russian from the start, so `installed` is needed as well: without it a first call
  // for Russian would return here and never load Qt's Russian texts.
  if (c.installed && c.current == language) return true;
  QCoreApplication::removeTranslator(&c.kalvo);
  QCoreApplication::removeTranslator(&c.qtTexts);
  // Becomes false only when English is asked for and no folder has its catalogue; a missing
  // qtbase_ru does not count as failure.
  bool found = true;
  if (language == Language::English) {
    found = false;
    for (const QString& folder : translationFolders())
      if (c.kalvo.load(QStringLiteral("kalvo_en"), folder)) {
        found = true;
        break;
      }
    if (found) QCoreApplication::installTranslator(&c.kalvo);
  } else if (c.qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&c.qtTexts);
  }
  if (!found) {
    // Without the catalogue the window stays in its own language, Qt's texts too.
    if (c.qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&c.qtTexts);
    // From here on `language` is what took effect, not what was asked for, so the stored language
    // and the CSV headings agree with the window while the caller gets false.
    language = Language::Russian;
  }
  c.current = language;
  c.installed = true;
  // The tables the window saves as CSV head their columns in its language.
  setCsvHeadings(language == Language::English ? CsvHeadings::English : CsvHeadings::Russian);
  // Qt posts the windows their LanguageChange; delivered now, the texts have
  // changed when the choice returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  return found;
}

Language currentLanguage() { return catalogues().current; }

void rememberLanguage(Language language) { windowSettings().setValue(kLanguageKey, languageCode(language)); }

namespace {

// The catalogue's entry of a core text, nothing when it has none.
std::optional<std::string> entryOf(std::string_view text) {
  const std::string key(text);
  const QString found = QCoreApplication::translate("CoreText", key.c_str());
  // translate() returns its source text when it finds no entry, so an entry identical to its key
  // also counts as none.
  if (found == QString::fromStdString(key)) return std::nullopt;
  return found.toStdString();
}

}  // namespace

QString translatedCoreText(const QString& russian) {
  // Core texts are Russian already, so they go back unchanged without a lookup.
  if (currentLanguage() == Language::Russian) return russian;
  return QString::fromStdString(translatedByParts(russian.toStdString(), entryOf));
}

QString translatedMessage(const Message& m) {
  if (currentLanguage() == Language::Russian) return QString::fromStdString(boxText(messageText(m)));
  return QString::fromStdString(messageIn(m, entryOf));
}

}  // namespace kalvo
