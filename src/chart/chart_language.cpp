#include "chart/chart_language.h"

#include "io/english_texts.h"

namespace kalvo {

Language languageForDesktop(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return Language::Russian;
  const QString first = uiLanguages.first().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
  for (const char* russian : {"ru", "uk", "be", "kk", "c", "posix", ""})
    if (first == QLatin1String(russian)) return Language::Russian;
  return Language::English;
}

Language desktopLanguage() { return languageForDesktop(QLocale::system().uiLanguages()); }

QLocale numberLocaleOf(Language language) {
  if (language == Language::English) return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(QLocale::Russian, QLocale::Russia);
}

ChartData chartIn(ChartData chart, Language language) {
  if (language == Language::Russian) return chart;
  chart.xTitle = englishText(chart.xTitle);
  chart.yTitle = englishText(chart.yTitle);
  for (ChartCurve& c : chart.curves) c.name = englishText(c.name);
  return chart;
}

}  // namespace kalvo
