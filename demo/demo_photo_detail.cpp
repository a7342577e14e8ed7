#include "demo_photo_detail.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace {

// How far each part of the detail moves a pixel's channels at most, out of 255,
// and the sizes of its patches: chosen so that a 640 × 480 picture makes a JPEG
// of about 75 KB that decodes about as slowly as a photograph of that size.
constexpr int shade_cell = 40;
constexpr int shade_amplitude = 40;
constexpr int tint_amplitude = 12; // warmer or colder, over the shade's patches
constexpr int texture_cell = 6;
constexpr int texture_amplitude = 54;
constexpr int speckle_cell = 2;
constexpr int speckle_amplitude = 34;
constexpr int grain_amplitude = 14;

// Random values on a grid `cell` pixels apart, joined linearly in between, from
// -amplitude to +amplitude. Written out rather than left to QImage's smooth
// scaling, whose rounding may differ between processors: a seed gives the same
// pixels everywhere.
class ValueNoise {
public:
    ValueNoise(QSize size, int cell, int amplitude, QRandomGenerator &random)
        : cell_(cell), amplitude_(amplitude), columns_(size.width() / cell + 2) {
        values_.resize(qsizetype(columns_) * (size.height() / cell + 2));
        for (int &value : values_)
            value = int(random.bounded(256)) - 128;
    }

    // Adds the values of row `y` to `row`, one for each pixel.
    void add_row(int y, std::vector<int> &row) const {
        const int fy = y % cell_;
        const int *top = values_.constData() + qsizetype(y / cell_) * columns_;
        const int *bottom = top + columns_;
        const int divisor = cell_ * cell_ * 128;
        const int width = int(row.size());
        for (int column = 0; column * cell_ < width; ++column) {
            const int left = top[column] * (cell_ - fy) + bottom[column] * fy;
            const int right = top[column + 1] * (cell_ - fy) + bottom[column + 1] * fy;
            const int end = std::min(width, (column + 1) * cell_);
            for (int x = column * cell_, fx = 0; x < end; ++x, ++fx)
                row[std::size_t(x)] += (left * (cell_ - fx) + right * fx) * amplitude_ / divisor;
        }
    }

private:
    int cell_;
    int amplitude_;
    int columns_;
    QList<int> values_;
};

int channel(int value) {
    return std::clamp(value, 0, 255);
}

} // namespace

void add_photo_detail(QImage &image, QRandomGenerator &random) {
    const QSize size = image.size();
    const ValueNoise shade(size, shade_cell, shade_amplitude, random);
    const ValueNoise tint(size, shade_cell, tint_amplitude, random);
    const ValueNoise texture(size, texture_cell, texture_amplitude, random);
    const ValueNoise speckle(size, speckle_cell, speckle_amplitude, random);
    std::vector<int> light(std::size_t(size.width()));
    std::vector<int> warmth(std::size_t(size.width()));
    for (int y = 0; y < size.height(); ++y) {
        std::fill(light.begin(), light.end(), 0);
        std::fill(warmth.begin(), warmth.end(), 0);
        shade.add_row(y, light);
        texture.add_row(y, light);
        speckle.add_row(y, light);
        tint.add_row(y, warmth);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(2 * grain_amplitude + 1)) - grain_amplitude;
            const int lighter = light[std::size_t(x)] + grain;
            const int warmer = warmth[std::size_t(x)];
            const QRgb pixel = line[x];
            line[x] =
                qRgb(channel(qRed(pixel) + lighter + warmer), channel(qGreen(pixel) + lighter),
                     channel(qBlue(pixel) + lighter - warmer));
        }
    }
}
