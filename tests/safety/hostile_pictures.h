#pragma once

#include <QByteArray>

// Pictures that a vehicle's picture name may lead to, made to hurt the thumbnails.

// A complete, valid PNG of `width` × `height` black pixels, 8-bit gray. Its data
// is a deflate stream of back-references written by hand: a few megabytes that
// a decoder would expand to width × height bytes.
QByteArray black_png(int width, int height);

// The first half of a valid PNG of a small drawn picture.
QByteArray truncated_png();
