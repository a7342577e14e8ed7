/*
 * Draws the arrow pictures in black on a transparent image, placing every point as a fraction of
 * the size so that the shapes scale together. Each function strokes a shaft with the shared pen,
 * then fills a triangular head over its end.
 */
#include "arrow_images.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace {

QPen arrow_pen(int size) {
    // The division is of whole numbers: 48 gives 4, while 16 gives 1 and is raised to 2. The flat
    // cap ends the shaft exactly at its end points.
    return QPen(Qt::black, std::max(2, size / 12), Qt::SolidLine, Qt::FlatCap);
}

} // namespace

QPixmap create_arrow_image(int size, ArrowDirection direction) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const bool right = direction == ArrowDirection::right;
    // Drawn pointing right; the left arrow is its mirror image.
    const auto x = [&](double fraction) { return (right ? fraction : 1.0 - fraction) * size; };
    const auto y = [&](double fraction) { return fraction * size; };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(arrow_pen(size));
    painter.drawLine(QPointF(x(0.2), y(0.5)), QPointF(x(0.8), y(0.5)));
    // Without a pen the head keeps its exact outline, not widened by a stroke.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(
        QPolygonF{QPointF(x(0.7), y(0.35)), QPointF(x(0.7), y(0.65)), QPointF(x(0.9), y(0.5))});
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap create_undo_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto at = [size](double x, double y) { return QPointF(x * size, y * size); };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(arrow_pen(size));
    // Half a circle over the middle, from its right end up and round to its left.
    const QRectF circle(at(0.25, 0.35), at(0.75, 0.85));
    QPainterPath shaft;
    // Starts the path at the arc's right end; otherwise arcTo would first draw a line from the
    // origin.
    shaft.arcMoveTo(circle, 0);
    shaft.arcTo(circle, 0, 180);
    painter.drawPath(shaft);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF{at(0.11, 0.56), at(0.39, 0.56), at(0.25, 0.78)});
    painter.end();
    return QPixmap::fromImage(image);
}
