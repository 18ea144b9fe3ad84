/*
 * Picks a Language from the desktop's tags, and number formatting and chart texts from a Language.
 */
#include "chart/chart_language.h"

#include "io/english_texts.h"

namespace kalvo {

Language languageForDesktop(const QStringList& uiLanguages) {
  // first() needs an element, so an empty list becomes an empty tag.
  return languageOfTag(uiLanguages.isEmpty() ? std::string() : uiLanguages.first().toStdString());
}

Language desktopLanguage() { return languageForDesktop(QLocale::system().uiLanguages()); }

QLocale numberLocaleOf(Language language) {
  if (language == Language::English) return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(QLocale::Russian, QLocale::Russia);
}

ChartData chartIn(ChartData chart, Language language) {
  if (language == Language::Russian) return chart;
  // chart is the function's own copy, so the caller's texts stay.
  chart.xTitle = englishText(chart.xTitle);
  chart.yTitle = englishText(chart.yTitle);
  for (ChartCurve& c : chart.curves) c.name = englishText(c.name);
  return chart;
}

}  // namespace kalvo
