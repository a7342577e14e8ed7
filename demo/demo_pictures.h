#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A side view of a locomotive or a wagon with its body in `colour`, filling `size`.
// Drawn without text, so no fonts are needed.
QImage draw_vehicle_picture(bool locomotive, const QColor &colour, QSize size);
