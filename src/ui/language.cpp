#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

std::optional<Language> languageNamed(const QString& code) {
  if (code == QLatin1String("ru")) return Language::Russian;
  if (code == QLatin1String("en")) return Language::English;
  return std::nullopt;
}

QString languageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

Language languageForDesktop(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return Language::Russian;
  const QString first = uiLanguages.first().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
  for (const char* russian : {"ru", "uk", "be", "kk", "c", "posix", ""})
    if (first == QLatin1String(russian)) return Language::Russian;
  return Language::English;
}

Language desktopLanguage() { return languageForDesktop(QLocale::system().uiLanguages()); }

NumberFormat numberFormatOf(Language language) {
  if (language == Language::English) return NumberFormat{'.'};
  return NumberFormat{',', true};
}

QLocale numberLocaleOf(Language language) {
  if (language == Language::English) return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(QLocale::Russian, QLocale::Russia);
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
  if (c.installed && c.current == language) return true;
  QCoreApplication::removeTranslator(&c.kalvo);
  QCoreApplication::removeTranslator(&c.qtTexts);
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
    language = Language::Russian;
  }
  c.current = language;
  c.installed = true;
  // Qt posts the windows their LanguageChange; delivered now, the texts have
  // changed when the choice returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  return found;
}

Language currentLanguage() { return catalogues().current; }

void rememberLanguage(Language language) { windowSettings().setValue(kLanguageKey, languageCode(language)); }

namespace {

QString lookUp(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return QCoreApplication::translate("CoreText", bytes.constData());
}

std::string lookUpUtf8(std::string_view text) { return lookUp(QString::fromUtf8(text)).toStdString(); }

// A label the catalogue lacks as a whole, in its parts: the parts a comma parts
// ("Xк, м"), then the name before " = " ("Yк = -2").
QString translatedParts(const QString& text) {
  if (QString found = lookUp(text); found != text) return found;
  for (const QString& separator : {QStringLiteral(", "), QStringLiteral(" = ")}) {
    if (!text.contains(separator)) continue;
    QStringList parts = text.split(separator);
    for (QString& part : parts) part = separator == QLatin1String(" = ") ? lookUp(part) : translatedParts(part);
    return parts.join(separator);
  }
  return text;
}

// The message box shows lines joined with LF; the core joins them with CR LF,
// and the catalogue holds the forms as the box shows them.
std::string withLineFeeds(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k)
    if (text[k] != '\r' || k + 1 == text.size() || text[k + 1] != '\n') out += text[k];
  return out;
}

}  // namespace

QString translatedCoreText(const QString& russian) {
  if (currentLanguage() == Language::Russian) return russian;
  return translatedParts(russian);
}

QString translatedMessage(const Message& m) {
  if (currentLanguage() == Language::Russian) return QString::fromStdString(withLineFeeds(messageText(m)));
  const MessageForm form = messageForm(m.id);
  std::vector<std::string> args = m.args;
  for (size_t k = 0; k < args.size() && k < form.args.size(); ++k)
    if (form.args[k] == Argument::Words) args[k] = lookUpUtf8(args[k]);
  return QString::fromStdString(filledIn(lookUpUtf8(withLineFeeds(form.russian)), args));
}

}  // namespace kalvo
