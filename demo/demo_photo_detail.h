#pragma once

#include <QImage>
#include <QRandomGenerator>

// Gives a drawn picture (Format_RGB32) the detail of a photograph, drawn from
// `random`: light and shade over large patches, a texture of small ones and the
// grain of a camera's sensor, over the whole picture. A flat drawing makes a
// JPEG of a fraction of a photograph's size, which decodes several times faster;
// with this detail a 640 × 480 JPEG at the writer's default quality takes about
// as many bytes as a photograph of that size, and as long to decode.
void add_photo_detail(QImage &image, QRandomGenerator &random);
