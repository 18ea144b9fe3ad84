#include "ui/picture_widget.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>

#include "session/front_texts.h"
#include "ui/language.h"
#include "ui/dialog_folder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "chart/saved_bytes.h"

namespace kalvo {

namespace {

bool savePicture(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && saveBytes(path, bytes);
}

constexpr double kTwoPi = 2 * std::numbers::pi;  // drawing uses the exact pi, not the model's
// Chords of an arc deviate from the true curve by at most this many pixels.
constexpr double kSagitta = 0.1;
constexpr int kMaxChords = 100000;

QRgb toQRgb(Rgb c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The pixel area with a margin of one pixel: what may be drawn into.
struct Box {
  double x0, y0, x1, y1;
  bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Clips the segment a-b to the box (Liang–Barsky); false when nothing is left.
// Qt's rasteriser misbehaves with coordinates far outside the device, so every
// line reaches it already clipped. A cut end is put on its edge exactly and its
// other coordinate taken from the nearer end of the segment, so a line between
// two points far outside still crosses the picture where it should.
bool clipSegment(double& ax, double& ay, double& bx, double& by, const Box& box) {
  double t0 = 0, t1 = 1;
  int in = -1, out = -1;  // the edges that cut the start and the end
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0 && t > t0) {
      t0 = t;
      in = k;
    } else if (p[k] > 0 && t < t1) {
      t1 = t;
      out = k;
    }
    if (t0 > t1) return false;
  }
  const double edges[4] = {box.x0, box.x1, box.y0, box.y1};
  auto cut = [&](int k, double& x, double& y) {
    const double e = edges[k];
    if (k < 2) {
      x = e;
      y = std::fabs(e - ax) <= std::fabs(e - bx) ? ay + (e - ax) * (dy / dx) : by + (e - bx) * (dy / dx);
    } else {
      y = e;
      x = std::fabs(e - ay) <= std::fabs(e - by) ? ax + (e - ay) * (dx / dy) : bx + (e - by) * (dx / dy);
    }
  };
  double nax = ax, nay = ay, nbx = bx, nby = by;
  if (in >= 0) cut(in, nax, nay);
  if (out >= 0) cut(out, nbx, nby);
  ax = nax;
  ay = nay;
  bx = nbx;
  by = nby;
  return true;
}

// The parts of an arc that lie inside the box, as angle intervals in increasing
// order. The arc runs counter-clockwise as seen on the screen (y down), so the
// point at angle t is (cx + r·cos t, cy − r·sin t). The cuts are the angles at
// which the circle crosses the four edge lines; between two neighbouring cuts the
// arc is wholly inside or wholly outside, which its middle point tells. This keeps
// the work proportional to the visible part, also for a circle a million picture
// widths wide of which only a nearly straight piece crosses the picture.
std::vector<std::pair<double, double>> visibleArcParts(double cx, double cy, double r, double start, double sweep,
                                                       const Box& box) {
  std::vector<double> cuts = {start, start + sweep};
  auto addCut = [&](double a) {
    double rel = std::fmod(a - start, kTwoPi);
    if (rel < 0) rel += kTwoPi;
    if (rel < sweep) cuts.push_back(start + rel);
  };
  for (double x : {box.x0, box.x1}) {
    double c = (x - cx) / r;
    if (std::fabs(c) <= 1) {
      double a = std::acos(c);
      addCut(a);
      addCut(-a);
    }
  }
  for (double y : {box.y0, box.y1}) {
    double s = (cy - y) / r;
    if (std::fabs(s) <= 1) {
      double a = std::asin(s);
      addCut(a);
      addCut(std::numbers::pi - a);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> parts;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    double a = cuts[k], b = cuts[k + 1];
    if (b <= a) continue;
    double mid = (a + b) / 2;
    if (!box.contains(cx + r * std::cos(mid), cy - r * std::sin(mid))) continue;
    if (!parts.empty() && parts.back().second == a)
      parts.back().second = b;
    else
      parts.emplace_back(a, b);
  }
  return parts;
}

// One pixel wide, without antialiasing. Qt fills the pixel below and right of an
// aliased coordinate (pixel floor(x)); shifted by half a pixel, a line covers the
// pixels nearest to it (floor(x + 0.5)), as a single point does.
// Two pixels wide on a large picture, the second pixel below and right.
void setUpPainter(QPainter& painter, QRgb colour, int width) {
  painter.setPen(QPen(QColor(colour), width == 1 ? 0 : width, Qt::SolidLine, Qt::SquareCap));
  painter.translate(width / 2.0, width / 2.0);
}

// The second curve of a pair: the colour halfway to white.
QRgb lighter(QRgb c) {
  auto half = [](int v) { return v + (255 - v) / 2; };
  return qRgb(half(qRed(c)), half(qGreen(c)), half(qBlue(c)));
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_refresh.setSingleShot(true);
  m_refresh.setInterval(kRefreshMs);
  connect(&m_refresh, &QTimer::timeout, this, [this] {
    update(m_dirty);
    m_dirty = QRect();
  });
  m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  m_image.fill(m_background);
}

void PictureWidget::setBackground(const QColor& colour) {
  m_background = colour;
  doClear();
}

long PictureWidget::inkPixels() const {
  const QRgb bg = m_background.rgb();
  long n = 0;
  for (int y = 0; y < m_image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    for (int x = 0; x < m_image.width(); ++x)
      if ((line[x] & 0xFFFFFF) != (bg & 0xFFFFFF)) ++n;
  }
  return n;
}

bool PictureWidget::savePng(const QString& path) { return savePicture(savedImage(), path); }

void PictureWidget::setMarkers(std::vector<Marker> markers) {
  m_markers = std::move(markers);
  update();
}

void PictureWidget::setOverlay(Overlay overlay) {
  m_overlay = std::move(overlay);
  update();
}

double PictureWidget::markerDiameter() const { return std::max(8.0, std::round(width() / 45.0)); }

PictureMap PictureWidget::mapFor(QSize size) const {
  return {m_drawScale, size, double(size.width()) / std::max(1, m_image.width())};
}

// The bodies as dots with a dark rim, which keeps them visible on their own
// trail; then the overlay.
void PictureWidget::paintOver(QPainter& painter, const PictureMap& map, bool saving) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double d = markerDiameter() * map.zoom;
  painter.setPen(QPen(QColor(40, 40, 40), std::max(1.0, map.zoom)));
  for (const Marker& m : m_markers) {
    painter.setBrush(QColor(toQRgb(m.colour)));
    painter.drawEllipse(map.toPixel(m.x, m.y), d / 2, d / 2);
  }
  painter.restore();
  if (m_overlay) {
    painter.save();
    m_overlay(painter, map, saving);
    painter.restore();
  }
}

QImage PictureWidget::savedImage() {
  fitImage();
  const int width = std::max(kSavedWidth, static_cast<int>(std::ceil(m_image.width() * devicePixelRatioF())));
  const int height = std::max(1, static_cast<int>(std::lround(double(width) * m_image.height() / m_image.width())));
  QImage out = renderAt(QSize(width, height));
  QPainter painter(&out);
  paintOver(painter, mapFor(out.size()), true);
  return out;
}

double PictureWidget::pixelsPerUnitX() const {
  const UserRect& s = m_drawScale;
  return (m_image.width() - 1) / (s.right - s.left);
}

PictureWidget::Pixel PictureWidget::toPixel(double x, double y) const {
  const UserRect& s = m_drawScale;
  return {(x - s.left) * (m_image.width() - 1) / (s.right - s.left),
          (y - s.top) * (m_image.height() - 1) / (s.bottom - s.top)};
}

void PictureWidget::doScale(const UserRect& r) {
  fitImage();
  record({Call::Scale, false, 0, {}, {r.left, r.top, r.right, r.bottom, 0}});
}

void PictureWidget::setPixel(Pixel p, QRgb colour) {
  // Tested before the conversion: a point far outside does not fit an int.
  const double px = std::floor(p.x + 0.5), py = std::floor(p.y + 0.5);
  if (!(px >= 0 && py >= 0 && px < m_image.width() && py < m_image.height())) return;
  const int x = static_cast<int>(px);
  const int y = static_cast<int>(py);
  const int w = std::min(lineWidth(), m_image.width() - x), h = std::min(lineWidth(), m_image.height() - y);
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) reinterpret_cast<QRgb*>(m_image.scanLine(row))[col] = colour;
  markDirty(QRect(x, y, w, h));
}

void PictureWidget::drawPixelLine(Pixel a, Pixel b, QRgb colour) {
  const Box box{-1, -1, double(m_image.width()), double(m_image.height())};
  if (!clipSegment(a.x, a.y, b.x, b.y, box)) return;
  QPainter painter(&m_image);
  setUpPainter(painter, colour, lineWidth());
  painter.drawLine(QLineF(a.x, a.y, b.x, b.y));
  QRectF dirty = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
  markDirty(dirty.toAlignedRect().adjusted(-1, -1, 3, 3));
}

void PictureWidget::drawPixelArc(Pixel c, double radius, double start, double sweep, QRgb colour) {
  const Box box{-1, -1, double(m_image.width()), double(m_image.height())};
  const Box near{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
  const double step = std::min(std::sqrt(8 * kSagitta / radius), std::numbers::pi / 8);
  QPainter painter(&m_image);
  setUpPainter(painter, colour, lineWidth());
  for (auto [a, b] : visibleArcParts(c.x, c.y, radius, start, sweep, box)) {
    int n = static_cast<int>(std::clamp(std::ceil((b - a) / step), 1.0, double(kMaxChords)));
    std::vector<QPointF> points;
    points.reserve(n + 1);
    auto flush = [&] {
      if (points.size() > 1) painter.drawPolyline(points.data(), static_cast<int>(points.size()));
      points.clear();
    };
    // The chords normally lie inside the box; of a circle so large that the
    // rounding of its points leaves the box, only the clipped chords are drawn.
    double px = c.x + radius * std::cos(a), py = c.y - radius * std::sin(a);
    for (int k = 1; k <= n; ++k) {
      double t = a + (b - a) * k / n;
      double ax = px, ay = py;
      px = c.x + radius * std::cos(t);
      py = c.y - radius * std::sin(t);
      double bx = px, by = py;
      if (near.contains(ax, ay) && near.contains(bx, by)) {
        if (points.empty()) points.emplace_back(ax, ay);
        points.emplace_back(bx, by);
        continue;
      }
      flush();
      if (clipSegment(ax, ay, bx, by, box)) painter.drawLine(QLineF(ax, ay, bx, by));
    }
    flush();
  }
  markDirty(m_image.rect());
}

void PictureWidget::doLine(double x1, double y1, double x2, double y2, Rgb colour) {
  fitImage();
  record({Call::Line, false, colour, m_tint, {x1, y1, x2, y2, 0}});
}

void PictureWidget::doPoint(double x, double y, Rgb colour) {
  fitImage();
  // A point more than a picture's width or height outside the coordinate
  // rectangle lies outside at every size: drawn nowhere, kept nowhere.
  const UserRect& s = m_drawScale;
  const double w = std::fabs(s.right - s.left), h = std::fabs(s.top - s.bottom);
  if (std::fabs(x - (s.left + s.right) / 2) > 1.5 * w || std::fabs(y - (s.top + s.bottom) / 2) > 1.5 * h) return;
  record({Call::Point, false, colour, m_tint, {x, y, 0, 0, 0}});
}

void PictureWidget::doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) {
  fitImage();
  record({Call::Arc, full, colour, m_tint, {cx, cy, r, a1, a2}});
}

// Every call is kept in the list and drawn from there, the same way as when
// the list is replayed at a new size.
void PictureWidget::record(const Call& call) {
  if (m_calls.size() >= kMaxCalls) bake();
  m_calls.push_back(call);
  draw(call);
}

QRgb PictureWidget::shownInk(const Call& c) const {
  switch (c.tint.kind) {
    case Tint::Colour:
      return toQRgb(c.tint.colour);
    case Tint::Lighter:
      return lighter(toQRgb(c.colour));
    case Tint::AsDrawn:
      break;
  }
  return toQRgb(c.colour);
}

void PictureWidget::draw(const Call& c) {
  const QRgb ink = shownInk(c);
  switch (c.kind) {
    case Call::Scale:
      m_drawScale = {c.v[0], c.v[1], c.v[2], c.v[3]};
      break;
    case Call::Line:
      drawPixelLine(toPixel(c.v[0], c.v[1]), toPixel(c.v[2], c.v[3]), ink);
      break;
    case Call::Point:
      setPixel(toPixel(c.v[0], c.v[1]), ink);
      break;
    case Call::Arc:
      drawArc(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.full, ink);
      break;
  }
}

// A circle's radius is measured in horizontal units, so it stays round on the
// screen whatever the two scales. An arc runs counter-clockwise from a1 to a2;
// a negative angle stands for its absolute value and also draws the radius to
// that end of the arc.
void PictureWidget::drawArc(double cx, double cy, double r, double a1, double a2, bool full, QRgb ink) {
  const Pixel c = toPixel(cx, cy);
  const double radius = std::fabs(r * pixelsPerUnitX());
  double start = 0, sweep = kTwoPi;
  if (!full) {
    start = std::fabs(a1);
    sweep = std::fabs(a2) - start;
    while (sweep <= 0) sweep += kTwoPi;
  }
  if (radius < 0.5) {
    setPixel(c, ink);
  } else {
    drawPixelArc(c, radius, start, sweep, ink);
  }
  if (full) return;
  for (double a : {a1, a2}) {
    if (a >= 0) continue;
    double t = std::fabs(a);
    drawPixelLine(c, {c.x + radius * std::cos(t), c.y - radius * std::sin(t)}, ink);
  }
}

// The list is full: what it holds becomes a picture at the largest size the
// widget has had, and the list starts again from there. Later sizes show that
// picture scaled (pixel for pixel, never smoothed) under the calls made since.
void PictureWidget::bake() {
  m_largest = m_largest.expandedTo(m_image.size());
  m_base = m_largest == m_image.size() ? m_image : renderAt(m_largest);
  m_baseScale = m_drawScale;
  m_calls.clear();
}

QImage PictureWidget::renderAt(QSize size) {
  QImage shown = std::move(m_image);
  m_image = QImage(size, QImage::Format_RGB32);
  replay();
  std::swap(shown, m_image);
  return shown;
}

// Draws the picture anew into m_image at its size: the baked picture, then
// every call since, each in the coordinate system in force when it was made.
void PictureWidget::replay() {
  m_image.fill(m_background);
  const UserRect current = m_drawScale;
  m_drawScale = m_baseScale;
  if (!m_base.isNull()) {
    QPainter painter(&m_image);
    painter.drawImage(m_image.rect(), m_base);
  }
  for (const Call& c : m_calls) draw(c);
  m_drawScale = current;
}

void PictureWidget::doClear() {
  fitImage();
  m_calls.clear();
  m_base = QImage();
  m_baseScale = m_drawScale;
  m_image.fill(m_background);
  markDirty(m_image.rect());
}

void PictureWidget::markDirty(const QRect& r) {
  m_dirty |= r;
  if (!m_refresh.isActive()) m_refresh.start();
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawImage(r, m_image, r);
  if (!m_markers.empty() || m_overlay) paintOver(painter, mapFor(m_image.size()), false);
}

void PictureWidget::resizeEvent(QResizeEvent*) { fitImage(); }

// The picture keeps its content at a new size: the calls since the last clear
// are drawn again at the new size, so lines stay one pixel wide and colours
// exact. A hidden widget gets its resize event only when shown, so every drawing
// call checks the size too.
void PictureWidget::fitImage() {
  const QSize next = size().expandedTo(QSize(1, 1));
  if (next == m_image.size()) return;
  m_largest = m_largest.expandedTo(next);
  m_image = QImage(next, QImage::Format_RGB32);
  replay();
  markDirty(m_image.rect());
}

void PictureWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* save = menu.addAction(translatedCoreText(QString::fromUtf8(front::kSavePicture)));
  connect(save, &QAction::triggered, this, &PictureWidget::askAndSave);
  menu.addActions(m_menuActions);
  menu.exec(event->globalPos());
}

QAction* PictureWidget::addMenuAction(const QString& text) {
  auto* action = new QAction(text, this);
  m_menuActions << action;
  return action;
}

void PictureWidget::askAndSave() {
  const QImage shown = savedImage();
  QString path = QFileDialog::getSaveFileName(this, QCoreApplication::translate("kalvo", "Сохранить рисунок"),
                                              QDir(DialogFolder()).filePath(objectName().toLower() + ".png"),
                                              QCoreApplication::translate("kalvo", "Рисунок PNG (*.png)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(".png", Qt::CaseInsensitive)) path += ".png";
  RememberDialogFolder(path);
  if (savePicture(shown, path)) return;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"),
                  QCoreApplication::translate("kalvo", "Не удалось сохранить рисунок в файл ") + path, QMessageBox::Ok,
                  this);
  box.exec();
}

}  // namespace kalvo
