#pragma once
// The lesson view ("урок") of the main window: one row of the few controls a
// lesson needs over the big picture the session's lesson view forms
// (session/lesson_view.h). The window's form stays as it is; this is one key
// (F11) and one button away. The buttons act through the window's own
// operations, so the form and this view always show the same experiment.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QSlider>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

#include "session/lesson_view.h"
#include "session/session.h"
#include "ui/qt_panel.h"

namespace kalvo {

class ExperimentFiles;

// The big picture: renders the scene, zooms at the wheel, pans by dragging,
// and lets the start and end points be dragged.
class LessonCanvas : public QWidget {
  Q_OBJECT

 public:
  LessonCanvas(LessonView& lesson, const Session& session, const QtPanel& panel, QWidget* parent);
  // The scene as drawn last (for tests), and as it would be drawn now.
  LessonScene scene() const;
  // The point being dragged to a new place, in metres, on release.
  std::function<void(LessonView::Handle, double x, double y)> onDropped;
  std::function<void()> onResized;
  bool raceOver() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Touch: one finger as the mouse's left button, two pinch the view.
  bool event(QEvent* event) override;

 private:
  void pointerDown(QPointF at);
  void pointerMove(QPointF at, bool held);
  void pointerUp(QPointF at);
  void touch(QTouchEvent* event);
  LessonView& m_lesson;
  const Session& m_session;
  const QtPanel& m_panel;
  QPointF m_press, m_last;
  LessonView::Handle m_dragging = LessonView::Handle::None;
  QPointF m_dragAt;
  bool m_panning = false;
  bool m_pinching = false;                             // two fingers have been down since the touch began
  std::array<std::pair<int, QPointF>, 2> m_fingers{};  // their ids and where they were last
};

class LessonWidget : public QWidget {
  Q_OBJECT

 public:
  // `click` runs a button of the form as the window does; `back` shows the form.
  LessonWidget(Session& session, QtPanel& panel, ExperimentFiles& files, std::function<void(Command)> click,
               std::function<void()> back, QWidget* parent);

  LessonView& lesson() { return m_lesson; }
  LessonCanvas& canvas() { return *m_canvas; }
  // The window's notices: after an operation (a button of the form or of this
  // view) and after each tick.
  void afterClick(Command c);
  void afterTick();
  // A drag of the start or the end point has ended at (x, y) m: the fields
  // follow and a race starts from there; a refused geometry snaps back.
  void movePoint(LessonView::Handle handle, double x, double y);
  // The text zoom (Ctrl +, Ctrl −, Ctrl 0), remembered.
  void zoomText(double factor);
  // Before the light run's question between its layers (the window's
  // QuestionBar, under this view's picture while it is shown): the rays so far
  // stand in the picture while the question waits.
  void beforeQuestion();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildRow();
  void fitRowType();
  void retranslate();
  void syncSwitches();
  void setPaceFromSlider(int value);
  void refresh();
  void updateReplay();

  Session& m_session;
  QtPanel& m_panel;
  ExperimentFiles& m_files;
  std::function<void(Command)> m_click;
  std::function<void()> m_back;
  LessonView m_lesson;
  LessonCanvas* m_canvas = nullptr;
  QToolButton *m_start = nullptr, *m_stop = nullptr, *m_step = nullptr, *m_newRace = nullptr, *m_light = nullptr,
              *m_fit = nullptr, *m_backButton = nullptr;
  QSlider* m_pace = nullptr;
  QLabel* m_paceLabel = nullptr;
  QSlider* m_replay = nullptr;
  QComboBox* m_examples = nullptr;
  std::array<QCheckBox*, 6> m_switches{};
  QTimer m_refresh;
  bool m_dirty = false;
};

}  // namespace kalvo
