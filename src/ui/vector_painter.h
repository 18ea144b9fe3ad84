#pragma once
// A vector picture of the session (energy bars, the time graph) painted with
// QPainter: anti-aliased paths at device pixels, so it is sharp at any scale
// factor; saved as PNG at a width fit to print, or as SVG.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "session/chart_axes.h"
#include "session/vector_picture.h"

namespace kalvo {

void PaintVectorPicture(QPainter& painter, const VectorPicture& picture);

// A widget that shows what `make` lays out at the widget's size, made anew on
// every update.
class VectorPictureView : public QWidget {
 public:
  using Maker = std::function<VectorPicture(double width, double height)>;
  VectorPictureView(Maker make, QWidget* parent);
  VectorPicture picture() const { return m_make(width(), height()); }
  // PNG at least kSavedWidth pixels wide (the picture laid out at the shown
  // size, scaled) or SVG, by the file's suffix; the reason when it fails.
  std::optional<QString> saveTo(const QString& file) const;
  static constexpr int kSavedWidth = kChartSavedWidth;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Maker m_make;
};

}  // namespace kalvo
