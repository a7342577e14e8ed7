/*
 * Paints a vehicle from flat shapes, back to front: background, rail, body, roof parts, then
 * wheels over the body's lower edge. Positions are fractions of the picture's size, so one layout
 * serves large and small pictures. Calls share no state, so write_pictures can run several on its
 * pool at once.
 */
#include "demo_pictures.h"

#include <QList>
#include <QPainter>
#include <QRectF>
#include <algorithm>

namespace {

// `xs` holds the wheel centres as fractions of the body's width. The caller's pen applies, and the
// brush is left changed.
void draw_wheels(QPainter &painter, const QRectF &body, qreal radius, const QList<qreal> &xs) {
    painter.setBrush(QColor(40, 40, 40));
    const qreal y = body.bottom() + radius * 0.6;
    for (const qreal x : xs)
        painter.drawEllipse(QPointF(body.left() + x * body.width(), y), radius, radius);
}

} // namespace

QImage draw_vehicle_picture(bool locomotive, const QColor &colour, QSize size) {
    // add_photo_detail reads the scan lines as QRgb, so the format must keep 32 bits a pixel.
    QImage image(size, QImage::Format_RGB32);
    // 96 dpi, stated so that the files do not depend on the screen of whoever runs this.
    constexpr int dots_per_meter = 3780;
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    image.fill(QColor(226, 236, 242));
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal radius = std::max(1.0, std::min(w * 0.05, h * 0.1));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF body(w * 0.06, h * 0.38, w * 0.88, h * 0.34);
    // The wheels' lowest point: their centres lie 0.6 radius below the body, plus one radius. At
    // 640 × 480 the radius is 32 and the rail starts at 345.6 + 51.2 = 396.8.
    const qreal rail_y = body.bottom() + radius * 1.6;
    painter.setBrush(QColor(110, 100, 90));
    painter.drawRect(QRectF(0, rail_y, w, std::max(1.0, h * 0.03)));

    painter.setBrush(colour);
    painter.drawRect(body);
    painter.setBrush(colour.darker(140));
    if (locomotive) {
        const QRectF cab(body.left() + body.width() * 0.7, h * 0.2, body.width() * 0.26,
                         body.top() - h * 0.2);
        painter.drawRect(cab);
        painter.drawRect(QRectF(body.left() + body.width() * 0.12, h * 0.26, body.width() * 0.06,
                                body.top() - h * 0.26));
        painter.setBrush(QColor(250, 250, 235));
        painter.drawRect(cab.adjusted(cab.width() * 0.2, cab.height() * 0.25, -cab.width() * 0.2,
                                      -cab.height() * 0.25));
        draw_wheels(painter, body, radius, {0.12, 0.28, 0.44, 0.6, 0.84});
    } else {
        painter.drawRect(QRectF(body.left(), body.top() - h * 0.05, body.width(), h * 0.05));
        draw_wheels(painter, body, radius, {0.1, 0.22, 0.78, 0.9});
    }
    return image;
}
