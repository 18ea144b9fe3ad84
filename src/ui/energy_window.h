#pragma once
// "Энергии и графики": the energy bars of the race and a graph of any read-out
// quantity against time, as the session keeps them, beside the main window.
// The window belongs to the main window and follows its run as it goes.
#include <QWidget>

#include "session/session.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace kalvo {

class VectorPictureView;

class EnergyWindow : public QWidget {
  Q_OBJECT

 public:
  EnergyWindow(Session& session, QWidget* parent);

  // The run has moved on: the pictures are drawn anew when shown.
  void refresh();
  TimeGraph::Choice choice() const;
  VectorPictureView& bars() { return *m_bars; }
  VectorPictureView& graph() { return *m_graph; }
  QComboBox& barsOf() { return *m_barsOf; }
  QComboBox& firstQuantity() { return *m_first; }
  QComboBox& secondQuantity() { return *m_second; }
  QCheckBox& trajectory(int i) { return *m_trajectory[i]; }
  // The graph's numbers as CSV, as "Копировать числа" puts them on the clipboard.
  QString graphCsv() const;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PictureTexts texts() const;
  void retranslate();
  void savePicture(VectorPictureView& view, const QString& name);
  void saveCsv();

  Session& m_session;
  VectorPictureView* m_bars = nullptr;
  VectorPictureView* m_graph = nullptr;
  QComboBox* m_barsOf = nullptr;
  QComboBox* m_first = nullptr;
  QComboBox* m_second = nullptr;
  QDoubleSpinBox* m_window = nullptr;
  QCheckBox* m_trajectory[6] = {};
  QLabel* m_windowLabel = nullptr;
  QWidget* m_buttons[4] = {};
};

}  // namespace kalvo
