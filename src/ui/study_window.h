#pragma once
// "Исследование": a parameter study of the main window's current set-up. One or
// two fields are swept, every experiment runs in the background on all cores
// through the study engine, and the results grow as they come: a chart of one
// quantity against the first field (one line per trajectory, and per value of the
// second field), a table of every measured value beside it, and the experiments
// that ended with a message listed with it. The chart and the table can be saved,
// the table copied. The window does not block the main window.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/panel.h"
#include "study/study_results.h"
#include "ui/study_runner.h"

namespace Ui {
class StudyWindow;
}

class QAbstractTableModel;

namespace kalvo {

class StudyLegend;
class StudyTableModel;

class StudyWindow : public QWidget {
  Q_OBJECT

 public:
  // The study reads its set-up from mainPanel when it begins; the window belongs
  // to parent (the main window) and closes with it.
  StudyWindow(const Panel& mainPanel, QWidget* parent);
  ~StudyWindow() override;

  // A study with more experiments than this is refused: the window keeps every
  // result; larger ones are for kalvo-batch.
  static constexpr int64_t kMaxPoints = 100000;

  bool running() const { return m_runner.running(); }
  // The results so far; empty before the first study.
  const StudyResults* results() const { return m_results.get(); }
  // What "Копировать таблицу" puts on the clipboard.
  QString tableText() const;
  // Writes the chart as shown, PNG or SVG by the suffix; nothing on success, else
  // the reason.
  std::optional<QString> saveChartTo(const QString& file) const;
  std::optional<QString> saveTableTo(const QString& file) const;
  // Keeps the window within the screen it opens on, centred there.
  void fitScreen();
  // Its size on a screen with this room: four fifths of it, at least the
  // form's size, and never more than the room less the window's frame.
  static QSize sizeOnScreen(QSize room, QSize form);

 signals:
  // A study has ended, done or cancelled, its last results shown.
  void studyEnded();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void fillFieldChoices();
  void retranslate();
  void start();
  void cancel();
  std::optional<Sweep> readAxis(int n, QString& why) const;
  void takeRecords();
  void finish(bool cancelled, const QString& error);
  void showProgress();
  void refreshChart();
  void fillShownQuantities();
  void setRunning(bool on);
  void saveChart();
  void saveTable();
  void copyTable();
  void showMessage(const QString& text);
  void placeLegend();
  void scrollSettings();
  void fitSettingsWidth();
  void showNoStudyYet();

  std::unique_ptr<Ui::StudyWindow> m_ui;
  const Panel& m_main;
  StudyRunner m_runner;
  std::unique_ptr<StudyResults> m_results;
  std::unique_ptr<StudyTableModel> m_table;
  QElapsedTimer m_clock;
  QTimer m_chartPace;   // the chart is redrawn at most a few times a second
  QTimer m_recordPace;  // finished experiments are taken over in batches
  StudyLegend* m_legend = nullptr;
};

}  // namespace kalvo
