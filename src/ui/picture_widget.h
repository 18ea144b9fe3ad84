#pragma once
// A picture area of the main window (Picture1, Picture2) as a drawing surface.
//
// Everything is drawn into a persistent backing image of the widget's size, so
// the picture keeps what it shows when the window is covered and uncovered. The
// calls since the last clear are kept too, and a resize draws them again at the
// new size: as sharp as a fresh drawing. Memory stays bounded however long a run
// lasts: points that lie outside at every size are not kept, and a full list of
// kMaxCalls becomes a picture at the largest size seen, under which the list
// starts again. The user coordinate system set by its two corners is mapped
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

#include <vector>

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
  static constexpr size_t kMaxCalls = 1 << 17;  // 6 MiB of kept calls at most
  size_t keptCalls() const { return m_calls.size(); }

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
  struct Call {
    enum Kind : uint8_t { Scale, Line, Point, Arc } kind;
    bool full;   // a circle without angles
    Rgb colour;
    double v[5];  // scale: l t r b; line: x1 y1 x2 y2; point: x y; arc: cx cy r a1 a2
  };
  void record(const Call& call);
  void draw(const Call& call);
  void drawArc(double cx, double cy, double r, double a1, double a2, bool full, QRgb ink);
  void bake();
  void replay();
  QImage renderAt(QSize size);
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
  std::vector<Call> m_calls;  // since the last clear or bake
  QImage m_base;              // the baked picture, or null
  UserRect m_baseScale;       // the coordinate system in force where m_calls begin
  UserRect m_drawScale;       // the one the call being drawn was made in
  QSize m_largest;
  QColor m_background = Qt::white;
  QRect m_dirty;
  QTimer m_refresh;
};

}  // namespace kalvo
