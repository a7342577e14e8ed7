#include "arrow_images.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

QPixmap create_arrow_image(int size, ArrowDirection direction) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const bool right = direction == ArrowDirection::right;
    // Drawn pointing right; the left arrow is its mirror image.
    const auto x = [&](double fraction) { return (right ? fraction : 1.0 - fraction) * size; };
    const auto y = [&](double fraction) { return fraction * size; };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, std::max(2, size / 12), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x(0.2), y(0.5)), QPointF(x(0.8), y(0.5)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(
        QPolygonF{QPointF(x(0.7), y(0.35)), QPointF(x(0.7), y(0.65)), QPointF(x(0.9), y(0.5))});
    painter.end();
    return QPixmap::fromImage(image);
}
