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
    {"yes", kYes},
    {"no", kNo},
    {"open", kOpen},
    {"cancel", kCancel},
    {"close", kClose},
    {"closeTheTab", kCloseTheTab},
    {"downloadDataFile", kDownloadDataFile},
    {"dataFileButtonTip", kDataFileButtonTip},
    {"studyField", kStudyField},
    {"studySteps", kStudySteps},
    {"studyUntilArrival", kStudyUntilArrival},
    {"studyStart", kStudyStart},
    {"studyBegun", kStudyBegun},
    {"studyRunning", kStudyRunning},
    {"studyDone", kStudyDone},
    {"studyCancelled", kStudyCancelled},
    {"timeAxis", kTimeAxis},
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
