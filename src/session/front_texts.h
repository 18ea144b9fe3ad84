#pragma once
// The front ends' own texts beside the core's: the pictures' menu, the names
// a saved file is offered under, what a drop of the wrong file is told, and
// the page's buttons and notes. Written once here in Russian; the window shows
// them in its language through its catalogue of core texts, the page as they
// stand.
namespace kalvo::front {

// Both front ends.
inline constexpr const char* kSavePicture = "Сохранить рисунок…";
inline constexpr const char* kSaveData = "Сохранить данные…";
inline constexpr const char* kSetupFileName = "опыт.kalvo";
inline constexpr const char* kDataFileName = "данные.csv";
inline constexpr const char* kDropOneSetup = "Сюда можно перетащить только файл опыта Kalvo (*.kalvo), один.";
// A set-up's title and its task for the class: the button, the dialog's title
// and boxes, and what a text the file cannot hold is told.
inline constexpr const char* kDescribeSetup = "Описание опыта…";
inline constexpr const char* kSetupDescription = "Описание опыта";
inline constexpr const char* kSetupTitle = "Название";
inline constexpr const char* kSetupTask = "Задание";
inline constexpr const char* kSetupTextRefused =
    "В названии и задании не может быть управляющих символов (табуляции и подобных): уберите их.";

// The page's dialogs, whose buttons the window takes from Qt.
inline constexpr const char* kYes = "Да";
inline constexpr const char* kNo = "Нет";
inline constexpr const char* kOpen = "Открыть";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kClose = "Закрыть";
// A browser lets a page close only a window a script opened.
inline constexpr const char* kCloseTheTab = "Закройте вкладку браузера, чтобы выйти из Kalvo.";
// kalvo.dat lives in the page's memory: a button and a menu entry download it.
inline constexpr const char* kDownloadDataFile = "Скачать kalvo.dat";
inline constexpr const char* kDataFileButtonTip =
    "Скачать файл данных kalvo.dat: заголовок каждого запуска и, с «File», записи прогона";
// … and frees its memory, which a run that reached the page's limit needs.
inline constexpr const char* kClearDataFile = "Очистить kalvo.dat";

// The page's study: its form, its progress ("%1"… stand for the numbers) and
// its chart's time axis.
inline constexpr const char* kStudyField = "Поле";
inline constexpr const char* kStudySteps = "шагов не больше";
inline constexpr const char* kStudyUntilArrival = "до прихода всех тел";
inline constexpr const char* kStudyStart = "Начать";
inline constexpr const char* kStudyBegun = "%1 из %2";
inline constexpr const char* kStudyRunning = "%1 из %2, осталось около %3 с";
inline constexpr const char* kStudyDone = "готово: %1";
inline constexpr const char* kStudyCancelled = " — отменено";
inline constexpr const char* kTimeAxis = "T, с";

// "Энергии и графики": the energy bars and the graph against time.
inline constexpr const char* kEnergiesTitle = "Энергии и графики";
inline constexpr const char* kEnergiesMenu = "Энергии и графики…";  // in the pictures' menus, Ctrl+E
inline constexpr const char* kEnergiesClose = "Скрыть";
inline constexpr const char* kEnergiesTogether = "все траектории вместе";
inline constexpr const char* kEnergiesBarsOf = "чьи энергии на столбиках";
inline constexpr const char* kEnergiesFirst = "величина на графике, левая ось";
inline constexpr const char* kEnergiesSecond = "вторая величина, правая ось";
inline constexpr const char* kEnergiesWindowLabel = "окно, с";
inline constexpr const char* kEnergiesWindow = "последние секунды опыта на графике; 0 — весь опыт";
inline constexpr const char* kEnergiesWholeRun = "весь опыт";
inline constexpr const char* kEnergiesSaveBars = "Сохранить энергии…";
inline constexpr const char* kEnergiesSaveGraph = "Сохранить график…";
inline constexpr const char* kEnergiesSaveCsv = "Сохранить числа (CSV)…";
inline constexpr const char* kEnergiesCopyCsv = "Копировать числа";
inline constexpr const char* kEnergiesBarsFile = "энергии";
inline constexpr const char* kEnergiesGraphFile = "график";
inline constexpr const char* kEnergiesCsvFile = "график.csv";
inline constexpr const char* kEnergiesGraphLabel = "График величин опыта по времени";

// The page's own messages ("%1"… stand for the numbers).
inline constexpr const char* kNoDataFileYet =
    "Файла kalvo.dat ещё нет: его начинает первый запуск «Начать эксперимент».";
inline constexpr const char* kNoDataYet = "Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой.";
inline constexpr const char* kDataFileFull =
    "Файл kalvo.dat в памяти страницы достиг %1 МБ: прогон остановлен. Скачайте файл («kalvo.dat…») или очистите его "
    "(«Очистить kalvo.dat» в меню рисунка), и следующий прогон запишется снова.";
inline constexpr const char* kTraceCut =
    "Сохранены первые %1 шагов вывода прогона (до T = %2 с): окно хранит не больше.";
inline constexpr const char* kPageMessages[] = {kNoDataFileYet, kNoDataYet, kDataFileFull, kTraceCut};

// The lesson view's row of controls on the page (the window has them in its
// catalogue).
inline constexpr const char* kLesson = "Урок";
inline constexpr const char* kLessonBack = "← Лаборатория";
inline constexpr const char* kLessonStart = "Старт";
inline constexpr const char* kLessonStop = "Стоп";
inline constexpr const char* kLessonGoOn = "Дальше";
inline constexpr const char* kLessonStep = "Шаг";
inline constexpr const char* kLessonLight = "Свет";
inline constexpr const char* kLessonNewRace = "Новый забег";
inline constexpr const char* kLessonFit = "Вписать";
inline constexpr const char* kLessonPace = "Темп";
inline constexpr const char* kLessonContinue = "Продолжить";
inline constexpr const char* kLessonAuto = "Авто";

// The page's texts by name, for its script.
struct NamedText {
  const char* name;
  const char* text;
};
inline constexpr NamedText kPageTexts[] = {
    {"savePicture", kSavePicture},
    {"saveData", kSaveData},
    {"setupFileName", kSetupFileName},
    {"dataFileName", kDataFileName},
    {"dropOneSetup", kDropOneSetup},
    {"describeSetup", kDescribeSetup},
    {"setupDescription", kSetupDescription},
    {"setupTitle", kSetupTitle},
    {"setupTask", kSetupTask},
    {"setupTextRefused", kSetupTextRefused},
    {"yes", kYes},
    {"no", kNo},
    {"open", kOpen},
    {"cancel", kCancel},
    {"close", kClose},
    {"closeTheTab", kCloseTheTab},
    {"downloadDataFile", kDownloadDataFile},
    {"dataFileButtonTip", kDataFileButtonTip},
    {"clearDataFile", kClearDataFile},
    {"studyField", kStudyField},
    {"studySteps", kStudySteps},
    {"studyUntilArrival", kStudyUntilArrival},
    {"studyStart", kStudyStart},
    {"studyBegun", kStudyBegun},
    {"studyRunning", kStudyRunning},
    {"studyDone", kStudyDone},
    {"studyCancelled", kStudyCancelled},
    {"timeAxis", kTimeAxis},
    {"energiesTitle", kEnergiesTitle},
    {"energiesMenu", kEnergiesMenu},
    {"energiesClose", kEnergiesClose},
    {"energiesTogether", kEnergiesTogether},
    {"energiesBarsOf", kEnergiesBarsOf},
    {"energiesFirst", kEnergiesFirst},
    {"energiesSecond", kEnergiesSecond},
    {"energiesWindowLabel", kEnergiesWindowLabel},
    {"energiesWindow", kEnergiesWindow},
    {"energiesSaveBars", kEnergiesSaveBars},
    {"energiesSaveGraph", kEnergiesSaveGraph},
    {"energiesSaveCsv", kEnergiesSaveCsv},
    {"energiesBarsFile", kEnergiesBarsFile},
    {"energiesGraphFile", kEnergiesGraphFile},
    {"energiesCsvFile", kEnergiesCsvFile},
    {"energiesGraphLabel", kEnergiesGraphLabel},
    {"lesson", kLesson},
    {"lessonBack", kLessonBack},
    {"lessonStart", kLessonStart},
    {"lessonStop", kLessonStop},
    {"lessonGoOn", kLessonGoOn},
    {"lessonStep", kLessonStep},
    {"lessonLight", kLessonLight},
    {"lessonNewRace", kLessonNewRace},
    {"lessonFit", kLessonFit},
    {"lessonPace", kLessonPace},
    {"lessonContinue", kLessonContinue},
    {"lessonAuto", kLessonAuto},
};

}  // namespace kalvo::front
