#pragma once
// A picture area of the main window (Picture1, Picture2) as a drawing surface.
//
// Everything is drawn into a persistent backing image of the widget's size, so
// the picture keeps what it shows when the window is covered and uncovered, and
// memory stays bounded however long a run lasts. On a resize the image is scaled
// to the new size. The user coordinate system set by its two corners is mapped
// onto the whole area: the left edge to pixel column 0, the right edge to the last
// column, likewise top and bottom, so a frame drawn on the edges stays visible.
// Drawing goes into the image at once; the screen follows every kRefreshMs, so a
// thousand points a second do not cost a thousand repaints.
#include <QColor>
#include <QAction>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "core/surface.h"

namespace kalvo {

class PictureWidget : public QWidget, public Surface {
  Q_OBJECT

 public:
  explicit PictureWidget(QWidget* parent = nullptr);

  // The colour that clear() fills with; the picture is cleared to it at once.
  void setBackground(const QColor& colour);
  QColor background() const { return m_background; }

  const QImage& image() const { return m_image; }
  // Number of pixels that differ from the background.
  long inkPixels() const;
  // Saves what the picture shows as a PNG file; false when it cannot be written.
  bool savePng(const QString& path) const;
  // An entry of the picture's context menu after "Сохранить рисунок…".
  QAction* addMenuAction(const QString& text);
  QList<QAction*> menuActions() const { return m_menuActions; }

  static constexpr int kRefreshMs = 16;

 protected:
  void doScale(const UserRect& r) override;
  void doLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void doPoint(double x, double y, Rgb colour) override;
  void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) override;
  void doClear() override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Pixel {
    double x, y;
  };
  Pixel toPixel(double x, double y) const;
  double pixelsPerUnitX() const;
  void drawPixelLine(Pixel a, Pixel b, QRgb colour);
  void drawPixelArc(Pixel c, double radius, double start, double sweep, QRgb colour);
  void setPixel(Pixel p, QRgb colour);
  void markDirty(const QRect& r);
  void fitImage();
  void askAndSave();

  QImage m_image;
  QList<QAction*> m_menuActions;
  QColor m_background = Qt::white;
  QRect m_dirty;
  QTimer m_refresh;
};

}  // namespace kalvo
