/*
 * Paints a laid-out picture in fixed layers, background, boxes, paths, then texts, so later ones
 * cover earlier ones. The widget and the PNG export share this painting, while SVG is produced
 * separately from the same picture.
 */
#include "ui/vector_painter.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QPainterPath>

#include <algorithm>

#include "chart/saved_bytes.h"

namespace kalvo {

namespace {

// Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor colourOf(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

void PaintVectorPicture(QPainter& painter, const VectorPicture& p) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRectF(0, 0, p.width, p.height), colourOf(p.background));
  for (const auto& b : p.boxes) {
    // An outline is centred on the edge and would make the box half a unit larger on every side.
    painter.setPen(b.edge == b.fill ? QPen(Qt::NoPen) : QPen(colourOf(b.edge), 1));
    painter.setBrush(colourOf(b.fill));
    painter.drawRect(QRectF(b.left, b.top, b.width, b.height));
  }
  // Without this the last box's brush would fill the area under each line.
  painter.setBrush(Qt::NoBrush);
  for (const auto& path : p.paths) {
    if (path.points.size() < 2) continue;
    QPen pen(colourOf(path.colour), path.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto dashes = DashPattern(path.dash, path.width);
    if (!dashes.empty()) {
      // Qt measures dashes in pen widths.
      QList<qreal> pattern;
      // A dash of 6 with a pen 2 wide becomes 3. Widths below 1 count as 1, which also avoids
      // dividing by zero.
      for (double d : dashes) pattern << d / std::max(1.0, path.width);
      pen.setDashPattern(pattern);
      // Round caps would lengthen each dash by a pen width and eat into the gaps.
      pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    QPainterPath line(QPointF(path.points[0].x, path.points[0].y));
    for (size_t k = 1; k < path.points.size(); ++k) line.lineTo(path.points[k].x, path.points[k].y);
    painter.drawPath(line);
  }
  for (const auto& t : p.texts) {
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(std::lround(t.px))));
    painter.setFont(font);
    painter.setPen(colourOf(t.colour));
    const QString text = QString::fromStdString(t.text);
    const double w = painter.fontMetrics().horizontalAdvance(text);
    // The shift runs along the text's own direction, as it is applied after the rotation: a
    // centred text 40 wide starts at -20, a right-aligned one at -40.
    const double dx = t.align == VectorPicture::Align::Left ? 0 : t.align == VectorPicture::Align::Centre ? -w / 2 : -w;
    painter.save();
    painter.translate(t.at.x, t.at.y);
    if (t.upright) painter.rotate(-90);
    painter.drawText(QPointF(dx, 0), text);
    painter.restore();
  }
  painter.restore();
}

VectorPictureView::VectorPictureView(Maker make, QWidget* parent) : QWidget(parent), m_make(std::move(make)) {
  // Qt then skips erasing the widget, so painting must cover all of it; the background fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void VectorPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintVectorPicture(painter, picture());
}

std::optional<QString> VectorPictureView::saveTo(const QString& file) const {
  const QString failed = QCoreApplication::translate("kalvo", "Не удалось сохранить рисунок в файл ") + file;
  const VectorPicture pic = picture();
  // Any other suffix is saved as PNG.
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    const std::string svg = SvgOf(pic);
    return saveBytes(file, QByteArray(svg.data(), qsizetype(svg.size()))) ? std::nullopt : std::optional(failed);
  }
  // Enlarges only: a picture half of kSavedWidth wide gets zoom 2, a wider one than kSavedWidth
  // keeps 1.
  const double zoom = std::max(1.0, kSavedWidth / std::max(1.0, pic.width));
  QImage image(int(std::ceil(pic.width * zoom)), int(std::ceil(pic.height * zoom)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is encoded.
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    PaintVectorPicture(painter, pic);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // Encoded in memory first, so a failed encoding never reaches the file.
  const bool ok = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && saveBytes(file, bytes);
  return ok ? std::nullopt : std::optional(failed);
}

}  // namespace kalvo
