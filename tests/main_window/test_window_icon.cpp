// The program's icon: every size it is drawn at comes from the program's
// resources as drawn, and the .ico that Windows takes holds the same pictures,
// read back here by Qt's own reader of icons.

#include "window_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The sizes in the order the .ico holds them.
const QList<int> icon_sizes = {16, 24, 32, 48, 64, 256};

QImage argb(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage icon_picture(int size) {
    return argb(vitrine_icon().pixmap(QSize(size, size)).toImage());
}

QString rgba_text(QRgb pixel) {
    return u"(%1, %2, %3, %4)"_s.arg(qRed(pixel))
        .arg(qGreen(pixel))
        .arg(qBlue(pixel))
        .arg(qAlpha(pixel));
}

// A point of the picture on the 16-unit grid it is drawn on, and the colour there.
struct Sample {
    QPointF at;
    QRgb colour;
};

const Sample samples[] = {
    {{8, 15.6}, qRgba(0, 0, 0, 0)},     // below the lists
    {{8, 5.5}, qRgb(240, 140, 0)},      // the arrow to the right
    {{8, 10.5}, qRgb(240, 140, 0)},     // the arrow to the left
    {{3.5, 3}, qRgb(47, 111, 176)},     // the left list's heading
    {{14.5, 7.5}, qRgb(255, 255, 255)}, // inside the right list
    {{0.5, 8}, qRgb(64, 76, 90)},       // the left list's frame
};

} // namespace

class TestWindowIcon : public QObject {
    Q_OBJECT

private slots:
    void resources_hold_every_size();
    void pictures_data();
    void pictures();
    void ico_holds_the_same_pictures();
};

void TestWindowIcon::resources_hold_every_size() {
    QList<int> widths;
    for (const QSize &size : vitrine_icon().availableSizes()) {
        QCOMPARE(size.height(), size.width());
        widths.append(size.width());
    }
    std::sort(widths.begin(), widths.end());
    QCOMPARE(widths, icon_sizes);
}

void TestWindowIcon::pictures_data() {
    QTest::addColumn<int>("size");
    for (int size : icon_sizes)
        QTest::addRow("%d px", size) << size;
}

void TestWindowIcon::pictures() {
    QFETCH(int, size);
    const QImage picture = icon_picture(size);
    QCOMPARE(picture.size(), QSize(size, size));
    for (const Sample &sample : samples) {
        const QPointF at = sample.at * size / 16;
        const QPoint pixel(int(at.x()), int(at.y()));
        QVERIFY2(picture.pixel(pixel) == sample.colour,
                 qPrintable(u"(%1, %2) is %3, not %4"_s.arg(pixel.x()).arg(pixel.y()).arg(
                     rgba_text(picture.pixel(pixel)), rgba_text(sample.colour))));
    }
}

void TestWindowIcon::ico_holds_the_same_pictures() {
    QImageReader reader(QStringLiteral(VITRINE_ICON_FILE), "ico");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), icon_sizes.size());
    for (int i = 0; i < icon_sizes.size(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(argb(image), icon_picture(icon_sizes.at(i)));
    }
}

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
