#include "hostile_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

// The bits of a deflate stream, first bit in the lowest bit of each byte.
class BitWriter {
public:
    void bits(quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    // A Huffman code goes most significant bit first.
    void code(quint32 value, int length) {
        for (int i = length - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    QByteArray finish() {
        if (used > 0)
            bytes.append(char(pending));
        return bytes;
    }

private:
    void bit(quint32 b) {
        pending |= b << used;
        if (++used == 8) {
            bytes.append(char(pending));
            pending = 0;
            used = 0;
        }
    }

    QByteArray bytes;
    quint32 pending = 0;
    int used = 0;
};

// A zlib stream of `size` zero bytes in one block of the fixed Huffman codes: a
// literal zero, then copies of 258 bytes from one byte back, the rest literals.
QByteArray zlib_zeros(quint64 size) {
    constexpr quint32 literal_zero = 0x30; // 8 bits
    constexpr quint32 length_258 = 0xC5;   // code 285, 8 bits
    constexpr quint32 distance_1 = 0;      // code 0, 5 bits
    constexpr quint32 end_of_block = 0;    // code 256, 7 bits
    BitWriter deflate;
    deflate.bits(1, 1); // the last block
    deflate.bits(1, 2); // fixed codes
    deflate.code(literal_zero, 8);
    const quint64 copies = (size - 1) / 258;
    for (quint64 i = 0; i < copies; ++i) {
        deflate.code(length_258, 8);
        deflate.code(distance_1, 5);
    }
    for (quint64 i = 0; i < (size - 1) % 258; ++i)
        deflate.code(literal_zero, 8);
    deflate.code(end_of_block, 7);

    QByteArray stream = QByteArrayLiteral("\x78\x01") + deflate.finish();
    // Adler-32 of zeros: the byte sum stays 1, the sum of sums counts the bytes.
    const quint32 adler = quint32((size % 65521) << 16) | 1u;
    char adler_bytes[4];
    qToBigEndian(adler, adler_bytes);
    stream.append(adler_bytes, 4);
    return stream;
}

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray chunk(QByteArrayView type, QByteArrayView data) {
    QByteArray typed = type.toByteArray() + data.toByteArray();
    return be32(quint32(data.size())) + typed + be32(crc32(typed));
}

} // namespace

QByteArray black_png(int width, int height) {
    // Width, height, 8 bits per sample, gray, deflate, no filter method, no interlace.
    const QByteArray header =
        be32(quint32(width)) + be32(quint32(height)) + QByteArrayLiteral("\x08\x00\x00\x00\x00");
    // Each row: filter type 0, then one zero byte per pixel.
    const QByteArray data = zlib_zeros(quint64(height) * (quint64(width) + 1));
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) + chunk("IDAT", data) +
           chunk("IEND", {});
}

QByteArray truncated_png() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::red);
    painter.drawEllipse(20, 10, 160, 80);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().first(buffer.data().size() / 2);
}
