#pragma once
// The language of what is drawn and told outside the window's catalogue: which
// language a desktop asks for, the numbers' locale of each language, and a
// study's chart in English (kalvo-plot, kalvo-batch --plot).
#include <QLocale>
#include <QStringList>

#include "io/setup_file.h"  // Language
#include "study/study_results.h"

namespace kalvo {

// The language of a desktop whose languages are these, first preferred (BCP 47
// names, "ru-RU", "fr", "de-DE"): that of the first (languageOfTag,
// io/english_texts.h), the page's rule for the browser's languages too.
Language languageForDesktop(const QStringList& uiLanguages);
// That of this desktop: its first language (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
Language desktopLanguage();

// The locale whose numbers are the language's: the decimal point in English,
// the comma in Russian (a chart's axes, the study's table and progress).
QLocale numberLocaleOf(Language language);

// The chart's titles and curve names in the language: as the core words them in
// Russian, from the catalogue's English otherwise.
ChartData chartIn(ChartData chart, Language language);

}  // namespace kalvo
