#pragma once
// Form1 "Kalvo1": the program's working window. It owns the one model for the
// life of the program, binds the twelve buttons and Timer1 to the operations of
// the model core, and keeps the two pictures arranged: the trajectory view
// square, the oscillogram with its fixed axis labels.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class QScrollArea;
class QStackedWidget;

#include <memory>
#include <vector>

#include "core/model.h"
#include "ui/about_window.h"
#include "ui/energy_window.h"
#include "ui/qt_panel.h"
#include "ui/study_window.h"
#include "session/session.h"

namespace Ui {
class MainWindow;
}

namespace kalvo {

class ExperimentFiles;
class LessonWidget;
class PictureWidget;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The pace follows the steady clock unless a test gives its own.
  explicit MainWindow(QWidget* parent = nullptr, Tempo::Clock clock = {});
  ~MainWindow() override;

  Model& model() { return m_session.model(); }
  const Model& model() const { return m_session.model(); }
  // The experiment behind the window.
  Session& session() { return m_session; }
  QtPanel& panel() { return *m_panel; }
  const QtPanel& panel() const { return *m_panel; }
  PictureWidget& picture1() { return *m_panel->pictureWidget1(); }
  PictureWidget& picture2() { return *m_panel->pictureWidget2(); }
  // The About window while it is open, else null.
  AboutWindow* aboutWindow() const { return m_about; }
  // The form's type size against the system's (Ctrl +, Ctrl −, Ctrl 0), kept within the lesson view's limits.
  double formZoom() const { return m_formZoom; }
  void zoomForm(double zoom);
  // The study window once "Исследование…" has opened it, else null.
  StudyWindow* studyWindow() const { return m_study; }
  // "Энергии и графики" (Ctrl+E, the pictures' menu) once opened, else null.
  EnergyWindow* energyWindow() const { return m_energy; }
  void openEnergies();
  Tempo::Pace pace() const { return m_session.pace(); }
  // True while an operation (a click or a tick) is running.
  bool busy() const { return m_session.busy(); }
  // The results table as tab-separated text: headings, then one line per trajectory.
  QString tableText() const;
  // Set-ups, examples and the run's data.
  ExperimentFiles& files() { return *m_files; }
  // The note over the trajectory view after the run paused at the arrival of every body.
  QString arrivalNote() const;
  // The lesson view ("урок", ui/lesson_view.h) beside the form, and which of them is shown.
  LessonWidget& lessonView() { return *m_lesson; }
  bool lessonShown() const;
  void showLesson(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void onButton(int n);
  void onTick();
  template <class Operation>
  void runOperation(Operation&& op);

  void openAbout();
  void placeAbout();
  void openStudy();
  void requestClose();

  void setUpPictures();
  void setUpFieldRules();
  void setUpFiles();
  bool takeSetupDrop(QEvent* event);
  void setUpTableMenu();
  void showTableMenu(QWidget* source, const QPoint& pos);
  void fitPictureColumn();
  void placePicture1();
  void frameAround(int index, const QRect& picture);
  void placeOscillogram();
  void placeVariantChecks();

  // ---- the race as a class watches it (race_view.cpp) ----
  void setUpRaceView();
  void afterOperation(int button);
  void pauseAtArrival();
  void showBodies();
  void showLightLabels(bool light);
  void newSetup();
  void showSetupName(const QString& path);
  void setUpControlTips();
  void orderTabsByReading();
  void setUpLanguageChoice();
  void retranslate();
  void showFieldMeanings();
  void showMassMeaning();
  void setUpFormZoom();
  void setUpLessonView();
  void retranslateLessonButton();

  std::unique_ptr<Ui::MainWindow> m_ui;
  Session m_session;
  QTimer m_timer1;
  std::unique_ptr<QtPanel> m_panel;
  QPointer<AboutWindow> m_about;
  double m_formZoom = 1;
  ExperimentFiles* m_files = nullptr;
  QPointer<StudyWindow> m_study;
  QPointer<EnergyWindow> m_energy;
  QAction* m_energyActions[2] = {};
  QScrollArea* m_scroll = nullptr;
  std::vector<QWidget*> m_pictureFrames;  // around Picture1, Picture2
  bool m_closePending = false;
  bool m_tabsOrdered = false;
  bool m_lightLabels = false;  // the read-out labels say what the rays wrote
  QAction* m_saveDataAction = nullptr;
  QStackedWidget* m_stack = nullptr;
  LessonWidget* m_lesson = nullptr;
};

}  // namespace kalvo
