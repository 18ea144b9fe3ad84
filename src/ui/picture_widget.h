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
#include <QPainter>
#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "session/layout_rules.h"
#include "core/surface.h"

namespace kalvo {

// Where an overlay draws: the picture's coordinate system mapped onto an image
// of `size` pixels, and how many of its pixels make one of the widget's.
struct PictureMap {
  UserRect scale;
  QSize size;
  double zoom = 1;
  QPointF toPixel(double x, double y) const {
    return {(x - scale.left) * (size.width() - 1) / (scale.right - scale.left),
            (y - scale.top) * (size.height() - 1) / (scale.bottom - scale.top)};
  }
};

class PictureWidget : public QWidget, public Surface {
  Q_OBJECT

 public:
  // A moving body: a filled dot at (x, y) of the current coordinate system.
  struct Marker {
    double x, y;
    Rgb colour;
  };
  // Drawn over the kept picture at every paint and into saved pictures:
  // numbers along the grid, legends. `saving` is true for a saved picture,
  // which has no labels around it.
  using Overlay = std::function<void(QPainter&, const PictureMap&, bool saving)>;

  explicit PictureWidget(QWidget* parent = nullptr);

  // The colour that clear() fills with; the picture is cleared to it at once.
  void setBackground(const QColor& colour);
  QColor background() const { return m_background; }

  const QImage& image() const { return m_image; }
  // Number of pixels that differ from the background.
  long inkPixels() const;
  // The bodies shown over the picture; they are no part of what it keeps, so a
  // clear, a resize or the next run leaves none behind.
  void setMarkers(std::vector<Marker> markers);
  const std::vector<Marker>& markers() const { return m_markers; }
  void setOverlay(Overlay overlay);
  // The diameter of a body's dot, in the widget's pixels: about 8 on a small
  // screen, growing with the picture.
  double markerDiameter() const;
  // The picture as saved: drawn anew at least kSavedWidth pixels wide (or at
  // the screen's pixels, if more), with the bodies and the overlay over it.
  QImage savedImage();
  static constexpr int kSavedWidth = 1600;
  // Saves savedImage() as a PNG file; false when it cannot be written.
  bool savePng(const QString& path);
  // Lines and points are this many pixels wide: 2 on a picture wider than
  // kThickFrom pixels, where one pixel looks dotted.
  int lineWidth() const { return m_image.width() > kThickFrom ? 2 : 1; }
  static constexpr int kThickFrom = kThickLinesFrom;
  // An entry of the picture's context menu after "Сохранить рисунок…".
  QAction* addMenuAction(const QString& text);
  QList<QAction*> menuActions() const { return m_menuActions; }

  static constexpr int kRefreshMs = 16;
  static constexpr size_t kMaxCalls = kPictureKeptCalls;  // 6 MiB of kept calls at most
  size_t keptCalls() const { return m_calls.size(); }

 protected:
  void doScale(const UserRect& r) override;
  void doLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void doPoint(double x, double y, Rgb colour) override;
  void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) override;
  void doClear() override;
  void doTint(const Tint& t) override { m_tint = t; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Pixel {
    double x, y;
  };
  struct Call {
    enum Kind : uint8_t { Scale, Line, Point, Arc } kind;
    bool full;  // a circle without angles
    Rgb colour;
    Tint tint;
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
  QRgb shownInk(const Call& c) const;
  PictureMap mapFor(QSize size) const;
  void paintOver(QPainter& painter, const PictureMap& map, bool saving) const;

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
  Tint m_tint;
  std::vector<Marker> m_markers;
  Overlay m_overlay;
};

}  // namespace kalvo
