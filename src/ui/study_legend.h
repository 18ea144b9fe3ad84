#pragma once
// The study chart's legend beside it in the study window: one row per curve
// that has values, a piece of its line (colour and dashes) and its name, in a
// list that scrolls, so that no name is cut and none is left out however many
// curves a study has and however small the window.
#include <QListWidget>

class QChart;

namespace kalvo {

class StudyLegend : public QListWidget {
 public:
  explicit StudyLegend(QWidget* parent = nullptr);
  // Shows the legend of this chart and hides the chart's own.
  void showLegendOf(QChart* chart);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void setTexts();
};

// A chart of the study window as a PNG is laid out at least this large, so that
// its own legend holds twenty curves, and drawn at least this wide (pixels).
inline constexpr QSize kStudyPictureLayout{1000, 640};
inline constexpr int kStudyPictureWidth = 1600;

}  // namespace kalvo
