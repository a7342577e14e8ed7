// The flag pictures of the language selector: read from a folder and shrunk to
// the button size, or a gray placeholder when a picture cannot be had.

#include "language_selector.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The placeholder's background, matched exactly; it is also the darkest shade is_gray_to_white
// lets through.
const QRgb gray = qRgb(128, 128, 128);

// Each language's picture in a colour of its own, so that a result shows whose file was read.
QRgb fill_colour(const QString &code) {
    if (code == u"da"_s)
        return qRgb(200, 0, 0);
    if (code == u"en"_s)
        return qRgb(0, 160, 0);
    return qRgb(0, 0, 200);
}

QString flag_file_name(const QString &code) {
    return u"flag_"_s + code + u".png"_s;
}

bool write_flag(const QString &dir, const QString &code, QSize size) {
    // A format without alpha, so the fill colour can be compared exactly after the picture is
    // saved and read back.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill_colour(code));
    return image.save(QDir(dir).filePath(flag_file_name(code)), "PNG");
}

bool write_bytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A short write counts as a failure. An empty array writes 0 bytes, equals its size and
    // passes, which the empty-file case needs.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray png_bytes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage flag_image(const QString &code, const QString &dir) {
    // One fixed format lets whole images be compared with == whatever format the pixmap has
    // inside.
    return create_flag_image(code, dir).toImage().convertToFormat(QImage::Format_RGB32);
}

// A shade from the placeholder's gray up to white.
bool is_gray_to_white(QRgb pixel) {
    const int r = qRed(pixel);
    return r == qGreen(pixel) && r == qBlue(pixel) && r >= 128;
}

bool near(QRgb a, QRgb b) {
    // Leaves room for the blending of neighbouring colours when a picture is shrunk. Against (200,
    // 16, 46), a pixel of (230, 40, 60) is off by 30, 24 and 14 and passes; the placeholder's 128
    // is off by 72 in red and fails.
    constexpr int tolerance = 48;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString rgb_text(QRgb pixel) {
    return u"(%1, %2, %3)"_s.arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// A point in the 32 by 20 picture and the colour expected about there.
struct Sample {
    QPoint at;
    QRgb colour;
};

} // namespace

// Makes the list known to Qt's metatype system, which carries a table's values from a _data
// function to QFETCH. It has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Sample>)

class TestFlagImages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each row of a table as well as each plain test,
    // so no flag file is left over from the row before.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot named without it, which then
    // runs once per row.
    void shrinks_to_the_button_size_data();
    void shrinks_to_the_button_size();
    void missing_file_gives_lettered_placeholder_data();
    void missing_file_gives_lettered_placeholder();
    void lettering_is_in_capitals();
    void unusable_file_gives_plain_placeholder_data();
    void unusable_file_gives_plain_placeholder();
    void shipped_flags_data();
    void shipped_flags();

private:
    // Held by pointer so that init can put a new folder in its place for every run.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFlagImages::init() {
    dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, which would otherwise work in a folder
    // that does not exist.
    QVERIFY(dir->isValid());
}

void TestFlagImages::cleanup() {
    // Destroying the object also deletes the folder and the files in it.
    dir.reset();
}

void TestFlagImages::shrinks_to_the_button_size_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("expected");
    // The expected sizes fit the source into 32 by 20 with its proportions kept, by the smaller of
    // 32 / width and 20 / height, and at most 1. For 64x20 that is min(0.5, 1) = 0.5, so 32x10;
    // for 40x10 it is min(0.8, 2) = 0.8, so 32x8; for 16x16 it would be 1.25, which the limit
    // holds at 1.
    QTest::newRow("64x40 halves") << u"da"_s << QSize(64, 40) << QSize(32, 20);
    QTest::newRow("640x400 to the box") << u"en"_s << QSize(640, 400) << QSize(32, 20);
    QTest::newRow("64x20 wide") << u"de"_s << QSize(64, 20) << QSize(32, 10);
    QTest::newRow("40x40 square") << u"da"_s << QSize(40, 40) << QSize(20, 20);
    QTest::newRow("20x40 tall") << u"en"_s << QSize(20, 40) << QSize(10, 20);
    QTest::newRow("32x20 as it is") << u"de"_s << QSize(32, 20) << QSize(32, 20);
    QTest::newRow("16x16 not enlarged") << u"da"_s << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("40x10 only too wide") << u"en"_s << QSize(40, 10) << QSize(32, 8);
}

void TestFlagImages::shrinks_to_the_button_size() {
    QFETCH(QString, code);
    QFETCH(QSize, source);
    QFETCH(QSize, expected);
    // Every language has a picture, each in its own colour.
    for (const QString &other : {u"da"_s, u"en"_s, u"de"_s})
        QVERIFY(write_flag(dir->path(), other, source));

    const QImage image = flag_image(code, dir->path());
    QCOMPARE(image.size(), expected);
    // A picture of one colour keeps it when shrunk, so the comparison can be exact. Two opposite
    // corners would show a border or padding. Comparing texts makes a failure print readable
    // colours.
    QCOMPARE(rgb_text(image.pixel(0, 0)), rgb_text(fill_colour(code)));
    QCOMPARE(rgb_text(image.pixel(expected.width() - 1, expected.height() - 1)),
             rgb_text(fill_colour(code)));
}

void TestFlagImages::missing_file_gives_lettered_placeholder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("folder_exists");
    QTest::addColumn<QStringList>("other_flags");
    QTest::newRow("da, empty folder") << u"da"_s << true << QStringList();
    QTest::newRow("en, empty folder") << u"en"_s << true << QStringList();
    QTest::newRow("de, empty folder") << u"de"_s << true << QStringList();
    // Shows that another language's picture is not taken in place of the missing one.
    QTest::newRow("en, only the others' flags") << u"en"_s << true << QStringList{u"da"_s, u"de"_s};
    QTest::newRow("de, no such folder") << u"de"_s << false << QStringList();
}

void TestFlagImages::missing_file_gives_lettered_placeholder() {
    QFETCH(QString, code);
    QFETCH(bool, folder_exists);
    QFETCH(QStringList, other_flags);
    for (const QString &other : std::as_const(other_flags))
        QVERIFY(write_flag(dir->path(), other, QSize(64, 40)));
    // The name "missing" is never created inside the temporary folder, so this path leads nowhere.
    const QString flag_dir = folder_exists ? dir->path() : dir->filePath(u"missing"_s);

    const QImage image = flag_image(code, flag_dir);
    QCOMPARE(image.size(), QSize(32, 20));
    // Asked of the pixmap itself, because flag_image converts to a format without alpha and would
    // hide the answer.
    QVERIFY(!create_flag_image(code, flag_dir).hasAlphaChannel());
    QRect lettered;
    int white_pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White letters on gray: the smoothed edges are grays between the two.
            QVERIFY2(is_gray_to_white(pixel),
                     qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(rgb_text(pixel))));
            // Grows the box around all pixels that are not plain background. Uniting with the null
            // rectangle it starts as gives the other one, so the first such pixel begins the box.
            if (pixel != gray)
                lettered |= QRect(x, y, 1, 1);
            // Near white, so that letters only a little lighter than the background do not pass.
            if (qRed(pixel) >= 224)
                ++white_pixels;
        }
    }
    QVERIFY(white_pixels > 0);
    // Where the letters' ink lies when the text's top-left corner is at (5, 2),
    // in the default font; smoothing may add or take a pixel at each edge.
    const QFontMetrics metrics{QFont()};
    // tightBoundingRect measures from the baseline, with its top negative for ink above it, so the
    // shift down is the corner's 2 plus the ascent. With an ascent of 12 and a top of -9, the ink
    // begins at 2 + 12 - 9 = 5.
    const QRect ink = metrics.tightBoundingRect(code.toUpper()).translated(5, 2 + metrics.ascent());
    const auto within_a_pixel = [](int a, int b) { return qAbs(a - b) <= 1; };
    QVERIFY2(within_a_pixel(lettered.left(), ink.left()) &&
                 within_a_pixel(lettered.top(), ink.top()) &&
                 within_a_pixel(lettered.right(), ink.right()) &&
                 within_a_pixel(lettered.bottom(), ink.bottom()),
             qPrintable(u"letters at (%1, %2)-(%3, %4), expected about (%5, %6)-(%7, %8)"_s
                            .arg(lettered.left())
                            .arg(lettered.top())
                            .arg(lettered.right())
                            .arg(lettered.bottom())
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));
}

void TestFlagImages::lettering_is_in_capitals() {
    // No flag_EN.png exists either, so both are placeholders, which must carry the same letters.
    const QImage lower = flag_image(u"en"_s, dir->path());
    // Compares size and every pixel, so the letters have to match in place as well as in shape.
    QCOMPARE(lower, flag_image(u"EN"_s, dir->path()));
    // Without these two, a placeholder that carried no letters at all would pass the comparison
    // above.
    QVERIFY(lower != flag_image(u"de"_s, dir->path()));
    QVERIFY(lower != flag_image(u"da"_s, dir->path()));
}

void TestFlagImages::unusable_file_gives_plain_placeholder_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("text, no picture") << u"text"_s;
    QTest::newRow("empty file") << u"empty"_s;
    // The first 40 bytes hold the PNG signature (8) and the whole header chunk (25), then break
    // off inside the next chunk. The size can thus be read, but there are no pixels.
    QTest::newRow("PNG cut short after its header") << u"cut"_s;
    // The path exists but cannot be read as a file, which a test for existence alone would not
    // notice.
    QTest::newRow("folder named like the picture") << u"folder"_s;
}

void TestFlagImages::unusable_file_gives_plain_placeholder() {
    QFETCH(QString, kind);
    const QString path = dir->filePath(flag_file_name(u"en"_s));
    if (kind == u"text"_s)
        QVERIFY(write_bytes(path, QByteArrayLiteral("not a picture\r\n")));
    else if (kind == u"empty"_s)
        QVERIFY(write_bytes(path, {}));
    else if (kind == u"cut"_s)
        QVERIFY(write_bytes(path, png_bytes(QSize(64, 40)).left(40)));
    else
        QVERIFY(QDir(dir->path()).mkdir(flag_file_name(u"en"_s)));

    const QImage image = flag_image(u"en"_s, dir->path());
    QCOMPARE(image.size(), QSize(32, 20));
    // Each pixel has to be exactly the background: a picture that is there but unusable gives no
    // letters, unlike one that is missing.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY2(image.pixel(x, y) == gray, qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(
                                                    rgb_text(image.pixel(x, y)))));
        }
    }
}

void TestFlagImages::shipped_flags_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<Sample>>("samples");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(200, 16, 46);
    // In the 32 by 20 picture, (2, 2) and (25, 16) lie in the red field, (11, 2) in the cross's
    // upright and (25, 10) in its right arm.
    QTest::newRow("da: white cross on red")
        << u"da"_s
        << QList<Sample>{{{2, 2}, red}, {{25, 16}, red}, {{11, 2}, white}, {{25, 10}, white}};
    // The points (16, 2), (2, 10) and (16, 10) follow the red cross from its top and left arm to
    // the centre; (5, 2) is on a white diagonal and (10, 1) in the blue beside it.
    QTest::newRow("en: blue field, white saltire, red cross")
        << u"en"_s
        << QList<Sample>{{{10, 1}, qRgb(1, 33, 105)},
                         {{5, 2}, white},
                         {{16, 2}, red},
                         {{2, 10}, red},
                         {{16, 10}, red}};
    // Three equal stripes over 20 rows are about 6.7 rows each, so rows 3, 10 and 17 lie near
    // their middles, away from the blended edges.
    QTest::newRow("de: black, red, gold") << u"de"_s
                                          << QList<Sample>{{{16, 3}, qRgb(0, 0, 0)},
                                                           {{16, 10}, qRgb(221, 0, 0)},
                                                           {{16, 17}, qRgb(255, 206, 0)}};
}

void TestFlagImages::shipped_flags() {
    QFETCH(QString, code);
    QFETCH(QList<Sample>, samples);
    // The build puts the pictures beside the program, and the tests run from there too.
    const QImage image = flag_image(code, QCoreApplication::applicationDirPath());
    // The placeholder has this size too, so only the colours below prove that a picture was read:
    // its gray is more than the tolerance away from each of them.
    QCOMPARE(image.size(), QSize(32, 20));
    for (const Sample &sample : std::as_const(samples)) {
        const QRgb pixel = image.pixel(sample.at);
        QVERIFY2(near(pixel, sample.colour),
                 qPrintable(u"(%1, %2) is %3, not near %4"_s.arg(sample.at.x())
                                .arg(sample.at.y())
                                .arg(rgb_text(pixel), rgb_text(sample.colour))));
    }
}

// Creates the application object before the tests run, which pixmaps, fonts and applicationDirPath
// need.
QTEST_MAIN(TestFlagImages)
#include "test_flag_images.moc"
