#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code page 1252 with all 256 bytes mapped: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// value, as Windows itself does, so decoding never fails and every text decoded
// here encodes back to the very same bytes.
QString decode_cp1252(QByteArrayView bytes);

// Gives nothing when the text holds a character that code page 1252 cannot hold.
std::optional<QByteArray> encode_cp1252(QStringView text);
