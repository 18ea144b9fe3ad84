/*
 * Holds a compile-time table that ties a control's object name to its Russian tooltip source and,
 * for some buttons, a shortcut. The table stores untranslated text; tipWithKey looks up the
 * translation when it is called and appends the key. A tooltip that should follow a language
 * switch therefore has to be built again by calling tipWithKey after the switch. Text and shortcut
 * share one entry, so the key a tooltip names comes from the same place as the key itself.
 */
#pragma once
// What each control of the main window does, as its tooltip says it, and the
// keys that press the buttons. The fields say what they hold (core/control_names.h);
// the captionless boxes of the guides and of the oscillogram carry theirs in
// the form.
#include <QCoreApplication>
#include <QKeySequence>

namespace kalvo {

// Plain pointers keep the entry usable in a constexpr table. They own nothing, so they must point
// at strings that outlive the entry, as the literals below do.
struct ControlTip {
  const char* name;  // objectName
  const char* tip;
  // An entry without a shortcut leaves this out and gets the empty string. It must not be null,
  // because tipWithKey reads the first character without a check.
  const char* key = "";  // a shortcut in QKeySequence's portable form, or none
};

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's extraction tool; a text
// added without it would not be collected from here for translation. Its context has to stay
// "kalvo", the one tipWithKey looks up. Being inline, the table is one object however many sources
// include this header.
inline constexpr ControlTip kControlTips[] = {
    {"Command1",
     QT_TRANSLATE_NOOP("kalvo", "Начать эксперимент заново: прочитать все поля, построить траектории и запустить тела"),
     "F5"},
    {"Command2", QT_TRANSLATE_NOOP("kalvo", "Остановить движение; рисунки и результаты остаются"), "F6"},
    {"Command3", QT_TRANSLATE_NOOP("kalvo", "Продолжить остановленное движение с того же места"), "F7"},
    {"Command10", QT_TRANSLATE_NOOP("kalvo", "Сделать один шаг решения и остановиться"), "F8"},
    {"Command7", QT_TRANSLATE_NOOP("kalvo", "Показать траектории и кривую напряжённости поля, не запуская тела"), "F9"},
    {"Command5", QT_TRANSLATE_NOOP("kalvo", "Стереть оба рисунка и нарисовать сетки заново"), "Ctrl+L"},
    {"Command12",
     QT_TRANSLATE_NOOP(
         "kalvo",
         "Разложить начальную скорость Dn вдоль выбранной траектории (при Dn = 0 — полная скорость из VX, VY)")},
    {"Command11", QT_TRANSLATE_NOOP("kalvo", "Опыт со светом: два луча через 20 слоёв (проверка принципа Ферма)")},
    {"Command9", QT_TRANSLATE_NOOP("kalvo", "«+»: точность поиска угла на циклоиде грубее — шаг Dfi вдвое больше")},
    {"Command8", QT_TRANSLATE_NOOP("kalvo", "«--»: точность поиска угла на циклоиде тоньше — шаг Dfi вдвое меньше")},
    {"Command6", QT_TRANSLATE_NOOP("kalvo", "Описание программы и всех её полей")},
    {"Command4", QT_TRANSLATE_NOOP("kalvo", "Закрыть программу")},
    {"openSetupButton", QT_TRANSLATE_NOOP("kalvo", "Открыть сохранённый опыт из файла .kalvo"), "Ctrl+O"},
    {"saveSetupButton", QT_TRANSLATE_NOOP("kalvo", "Сохранить все поля и переключатели опыта в файл .kalvo"), "Ctrl+S"},
    {"newSetupButton",
     QT_TRANSLATE_NOOP("kalvo", "Вернуть все поля и переключатели к значениям, с которыми открывается окно"), "Ctrl+N"},
    {"examplesButton", QT_TRANSLATE_NOOP("kalvo", "Открыть один из готовых опытов")},
    {"studyButton", QT_TRANSLATE_NOOP("kalvo", "Исследование: прогнать опыт для ряда значений одного или двух полей")},
    {"Tempo", QT_TRANSLATE_NOOP("kalvo", "Скорость показа: сколько шагов решения делать за единицу времени на часах")},
    {"pauseAtArrival",
     QT_TRANSLATE_NOOP("kalvo", "Остановить движение, когда все тела пришли к концу; «Продолжить» ведёт дальше")},
    {"Check1", QT_TRANSLATE_NOOP("kalvo", "Тело на прямой")},
    {"Check2", QT_TRANSLATE_NOOP("kalvo", "Тело на циклоиде")},
    {"Check3", QT_TRANSLATE_NOOP("kalvo", "Тело на параболе")},
    {"Check4", QT_TRANSLATE_NOOP("kalvo", "Тело на дуге окружности")},
    {"Check5", QT_TRANSLATE_NOOP("kalvo", "Свободное движение тела, без направляющей; его цвет — в поле «Цвет5»")},
    {"Check6",
     QT_TRANSLATE_NOOP("kalvo", "Записывать выбранную траекторию в файл данных kalvo.dat каждые «NC файла» шагов")},
    {"Check14", QT_TRANSLATE_NOOP("kalvo", "Показатели преломления слоёв по закону с Dn вместо встроенной таблицы")},
    {"Check15", QT_TRANSLATE_NOOP("kalvo", "Лучи идут до конца, не спрашивая после каждого слоя")},
    {"Check16", QT_TRANSLATE_NOOP("kalvo", "Показать вместо Fj1 и Dfi точку прибытия X, Y")},
    {"Check17", QT_TRANSLATE_NOOP("kalvo", "Третье тело на оси X, на расстоянии KRz3·Rz")},
    {"Frame1", QT_TRANSLATE_NOOP("kalvo", "Какие тела участвуют в забеге")},
    {"Frame2", QT_TRANSLATE_NOOP("kalvo", "Чьи величины показывают поля вывода и осциллограмма")},
    {"Frame3", QT_TRANSLATE_NOOP("kalvo", "Поле плоское или сферическое")},
    {"Frame4", QT_TRANSLATE_NOOP("kalvo", "Показатели действия — интегралы по времени или по пути")},
    {"Frame5", QT_TRANSLATE_NOOP("kalvo", "Степень закона поля")},
    {"Frame6", QT_TRANSLATE_NOOP("kalvo", "Условие прибытия, по которому измеряется время пути")},
    {"Frame7", QT_TRANSLATE_NOOP("kalvo", "Поле постоянное или переменное")},
    {"Frame8",
     QT_TRANSLATE_NOOP("kalvo",
                       "Знак степени: «+» поле растёт с расстоянием, «--» убывает (не путать с кнопками «+» и «--»)")},
};

// The tooltip as shown: the text, then the key in the user's notation.
inline QString tipWithKey(const ControlTip& t) {
  // When the catalogue has no entry for the text, translate returns the source, so the tooltip
  // falls back to Russian instead of going blank.
  QString text = QCoreApplication::translate("kalvo", t.tip);
  // The portable form is parsed and written back in the platform's notation: "Ctrl+O" appears with
  // the Command symbol on macOS. For Command3 the result is its text followed by " (F7)"; for
  // Command11, whose key is empty, the text stays alone.
  if (*t.key)
    text += QStringLiteral(" (") + QKeySequence(QString::fromLatin1(t.key)).toString(QKeySequence::NativeText) + ')';
  return text;
}

}  // namespace kalvo
