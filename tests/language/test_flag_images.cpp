// The flag pictures of the language selector: read from a folder for the
// device pixel ratio of the screen and shrunk to the button size, or a gray
// placeholder when a picture cannot be had; and the flags as the window shows
// them, pixel for pixel their pictures on screens of each common scale.

#include "language_selector.h"
#include "offscreen_screens.h"
#include "test_window.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// qRgb sets the alpha to 255, as pixel() does for an RGB32 image, so the two can be compared as
// whole values.
const QRgb gray = qRgb(128, 128, 128);

// Each language's picture in a colour of its own, so that a result shows whose file was read.
QRgb fill_colour(const QString &code) {
    // Any code other than da and en gets the last colour; the tests use it for de.
    if (code == u"da"_s)
        return qRgb(200, 0, 0);
    if (code == u"en"_s)
        return qRgb(0, 160, 0);
    return qRgb(0, 0, 200);
}

QString flag_file_name(const QString &code) {
    return u"flag_"_s + code + u".png"_s;
}

// The name of the picture drawn for a flag of `pixels` device pixels.
QString drawn_flag_file_name(const QString &code, QSize pixels) {
    // For de at 48 × 30 this gives flag_de_48x30.png.
    return u"flag_%1_%2x%3.png"_s.arg(code).arg(pixels.width()).arg(pixels.height());
}

bool write_picture(const QString &path, QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

bool write_flag(const QString &dir, const QString &code, QSize size) {
    return write_picture(QDir(dir).filePath(flag_file_name(code)), size, fill_colour(code));
}

bool write_bytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A short write counts as a failure too, so a test never goes on with half a file.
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

// RGB32 has no transparency, so pixels compare by colour alone. The size of the result is in
// device pixels, whatever the ratio.
QImage flag_image(const QString &code, const QString &dir, qreal ratio = 1) {
    return create_flag_image(code, dir, ratio).toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel ratios of the common screen scales, 100 to 200 %.
const qreal common_ratios[] = {1, 1.25, 1.5, 2};

// The device pixels of a flag at the ratio.
QSize device_pixels(qreal ratio) {
    // The box of 32 × 20 becomes 40 × 25 at 1.25, 48 × 30 at 1.5 and 64 × 40 at 2; toSize rounds
    // to whole pixels.
    return (QSizeF(flag_box) * ratio).toSize();
}

// The picture shipped for a flag at one of the common ratios, as drawn: the
// plain one at 2, at the others the one named by its size.
QImage shipped_picture(const QString &code, qreal ratio) {
    // A picture that is not there gives a null image, so callers check the size or isNull() before
    // they rely on its pixels.
    const QDir dir(QCoreApplication::applicationDirPath());
    // Comparing with 2 exactly is sound here: the ratios come from common_ratios or from a whole
    // percentage divided by 100.0, and 200 / 100.0 is exactly 2.
    const QString name =
        ratio == 2 ? flag_file_name(code) : drawn_flag_file_name(code, device_pixels(ratio));
    return QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// How many of the picture's pixels differ from what `shown` holds where it holds
// the picture best: 0 where the picture is there pixel for pixel.
qsizetype fewest_differing_pixels(const QImage &shown, const QImage &picture) {
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    // Starts at the picture's full pixel count. If the picture is larger than the image, the loops
    // below do not run and every pixel counts as differing.
    qsizetype fewest = picture.width() * qsizetype(picture.height());
    // Tries each place where the picture fits completely. An image of 40 × 30 and a picture of 32
    // × 20 give 11 rows of 9 places.
    for (int top = 0; top + picture.height() <= image.height(); ++top) {
        for (int left = 0; left + picture.width() <= image.width(); ++left) {
            qsizetype differing = 0;
            // A place is given up at the next row once it is no better than the best so far. After
            // a perfect match fewest is 0, so the places that follow are left before their first
            // row is read.
            for (int y = 0; y < picture.height() && differing < fewest; ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (image.pixel(left + x, top + y) != picture.pixel(x, y))
                        ++differing;
                }
            }
            fewest = std::min(fewest, differing);
        }
    }
    return fewest;
}

QString ratio_text(qreal ratio) {
    // Gives "1", "1.25", "1.5" and "2", without trailing zeros, for the names of the data rows.
    return QString::number(ratio);
}

// A shade from the placeholder's gray up to white.
bool is_gray_to_white(QRgb pixel) {
    // With equal channels, checking red alone against 128 is enough for the lower bound; the upper
    // one is the channel's own limit of 255.
    const int r = qRed(pixel);
    return r == qGreen(pixel) && r == qBlue(pixel) && r >= 128;
}

bool near(QRgb a, QRgb b) {
    // Applies to each channel by itself. (160, 30, 60) is near the red (200, 16, 46), with
    // differences of 40, 14 and 14, while white is not, since its green is 239 away.
    constexpr int tolerance = 48;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Lets a failed comparison print three channels instead of one large number. The alpha is left
// out, so texts compare equal for colours that differ in alpha only.
QString rgb_text(QRgb pixel) {
    return u"(%1, %2, %3)"_s.arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// A place in the flag as drawn at ratio 1, so within 32 × 20 pixels, and the colour expected about
// there.
struct Sample {
    QPoint at;
    QRgb colour;
};

// Each flag button of the window, drawn as on its screen, shows the flag's
// picture for the ratio pixel for pixel, 32 × 20 logical pixels large.
void check_flags_shown(const App &app, qreal ratio) {
    // The buttons and the codes below are matched by index, so both arrays must keep the same
    // order.
    QPushButton *const buttons[] = {app.da_button, app.en_button, app.de_button};
    const char *const codes[] = {"da", "en", "de"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->devicePixelRatioF(), ratio);
        QCOMPARE(buttons[i]->iconSize(), flag_box);
        // Draws the whole button, with its frame and background around the icon, which is why the
        // picture is searched for in the result rather than compared with it at a fixed place.
        const QPixmap shown = buttons[i]->grab();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QImage picture = shipped_picture(QLatin1String(codes[i]), ratio);
        // Must come before the count: a null picture has no pixels, so fewest_differing_pixels
        // would return 0 for it and the check would pass.
        QVERIFY(!picture.isNull());
        const qsizetype differing = fewest_differing_pixels(shown.toImage(), picture);
        QVERIFY2(differing == 0,
                 qPrintable(u"%1: %2 of the flag's %3 device pixels differ from its picture"_s
                                .arg(QLatin1String(codes[i]))
                                .arg(differing)
                                .arg(picture.width() * picture.height())));
    }
}

} // namespace

// Lets the samples travel through a test data column, which stores its values by meta type. The
// macro specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Sample>)

class TestFlagImages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shrinks_to_the_button_size_data();
    void shrinks_to_the_button_size();
    void picture_drawn_for_the_ratio_comes_first_data();
    void picture_drawn_for_the_ratio_comes_first();
    void missing_file_gives_lettered_placeholder_data();
    void missing_file_gives_lettered_placeholder();
    void lettering_is_in_capitals();
    void unusable_file_gives_plain_placeholder_data();
    void unusable_file_gives_plain_placeholder();
    void shipped_flags_data();
    void shipped_flags();
    void shipped_flags_at_each_ratio_data();
    void shipped_flags_at_each_ratio();
    void shipped_pictures_are_sharp_data();
    void shipped_pictures_are_sharp();
    void window_shows_flags_pixel_for_pixel_data();
    void window_shows_flags_pixel_for_pixel();
    void flags_follow_the_screen_of_the_window();

private:
    // Replaced for each test function and each data row, so a picture written by one cannot be
    // found by the next.
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before every test function and data row; if it fails, that function is not
// run.
void TestFlagImages::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Destroying the QTemporaryDir removes the folder with all that the test wrote into it.
void TestFlagImages::cleanup() {
    dir.reset();
}

// In each row, expected is the source fitted into the box of 32 × 20 times the ratio, its
// proportions kept and never enlarged. Logical is the source fitted into 32 × 20 in the same way
// whatever the ratio, so a flag takes the same room on every screen.
void TestFlagImages::shrinks_to_the_button_size_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("expected"); // in device pixels
    QTest::addColumn<QSizeF>("logical");
    QTest::newRow("64x40 halves") << u"da"_s << QSize(64, 40) << 1.0 << QSize(32, 20)
                                  << QSizeF(32, 20);
    QTest::newRow("640x400 to the box")
        << u"en"_s << QSize(640, 400) << 1.0 << QSize(32, 20) << QSizeF(32, 20);
    // The width sets the factor: 32 / 64 is 0.5, so the height of 20, which would fit, is halved
    // to 10.
    QTest::newRow("64x20 wide") << u"de"_s << QSize(64, 20) << 1.0 << QSize(32, 10)
                                << QSizeF(32, 10);
    // Here the height sets the factor, 20 / 40, and the width follows to 20.
    QTest::newRow("40x40 square") << u"da"_s << QSize(40, 40) << 1.0 << QSize(20, 20)
                                  << QSizeF(20, 20);
    QTest::newRow("20x40 tall") << u"en"_s << QSize(20, 40) << 1.0 << QSize(10, 20)
                                << QSizeF(10, 20);
    QTest::newRow("32x20 as it is")
        << u"de"_s << QSize(32, 20) << 1.0 << QSize(32, 20) << QSizeF(32, 20);
    QTest::newRow("16x16 not enlarged")
        << u"da"_s << QSize(16, 16) << 1.0 << QSize(16, 16) << QSizeF(16, 16);
    // Only the width exceeds the box, so the factor is 32 / 40 or 0.8, and the height goes from 10
    // to 8.
    QTest::newRow("40x10 only too wide")
        << u"en"_s << QSize(40, 10) << 1.0 << QSize(32, 8) << QSizeF(32, 8);
    // The box has 40 × 25 device pixels, so the factor is 40 / 64 or 0.625, and 40 / 1.25 gives
    // the logical width of 32.
    QTest::newRow("64x40 at 1.25")
        << u"de"_s << QSize(64, 40) << 1.25 << QSize(40, 25) << QSizeF(32, 20);
    QTest::newRow("64x40 at 1.5") << u"da"_s << QSize(64, 40) << 1.5 << QSize(48, 30)
                                  << QSizeF(32, 20);
    QTest::newRow("640x400 at 1.75")
        << u"en"_s << QSize(640, 400) << 1.75 << QSize(56, 35) << QSizeF(32, 20);
    QTest::newRow("64x40 at 2 as it is")
        << u"de"_s << QSize(64, 40) << 2.0 << QSize(64, 40) << QSizeF(32, 20);
    // Too small for the ratio: Qt enlarges it as it paints, at the box's size.
    QTest::newRow("64x40 at 3 not enlarged")
        << u"da"_s << QSize(64, 40) << 3.0 << QSize(64, 40) << QSizeF(32, 20);
    // The box has 64 × 40 device pixels, so all 40 × 40 are kept and shown on 20 × 20 logical
    // ones.
    QTest::newRow("40x40 square at 2")
        << u"en"_s << QSize(40, 40) << 2.0 << QSize(40, 40) << QSizeF(20, 20);
    // At ratio 2 these pixels would cover only 8 × 8 logical ones. The flag must still be 16 × 16,
    // as at ratio 1, so its pixmap has to carry a ratio of 1 instead of the screen's.
    QTest::newRow("16x16 at 2 not enlarged")
        << u"de"_s << QSize(16, 16) << 2.0 << QSize(16, 16) << QSizeF(16, 16);
}

void TestFlagImages::shrinks_to_the_button_size() {
    QFETCH(QString, code);
    QFETCH(QSize, source);
    QFETCH(qreal, ratio);
    QFETCH(QSize, expected);
    QFETCH(QSizeF, logical);
    // Every language has a picture, each in its own colour.
    for (const QString &other : {u"da"_s, u"en"_s, u"de"_s})
        QVERIFY(write_flag(dir->path(), other, source));

    const QPixmap flag = create_flag_image(code, dir->path(), ratio);
    // The logical size depends on the ratio the pixmap carries, so this checks that ratio together
    // with the pixel count compared below.
    QCOMPARE(flag.deviceIndependentSize(), logical);
    const QImage image = flag_image(code, dir->path(), ratio);
    QCOMPARE(image.size(), expected);
    // The source has one colour throughout, so opposite corners of that colour show that the right
    // file was read and that scaling left no border or blended edge there.
    QCOMPARE(rgb_text(image.pixel(0, 0)), rgb_text(fill_colour(code)));
    QCOMPARE(rgb_text(image.pixel(expected.width() - 1, expected.height() - 1)),
             rgb_text(fill_colour(code)));
}

void TestFlagImages::picture_drawn_for_the_ratio_comes_first_data() {
    QTest::addColumn<qreal>("ratio");
    // Names the file whose colour the result must have.
    QTest::addColumn<QString>("read");
    QTest::newRow("1: drawn for 32 × 20") << 1.0 << u"flag_da_32x20.png"_s;
    QTest::newRow("1.25: drawn for 40 × 25") << 1.25 << u"flag_da_40x25.png"_s;
    // At 1.5 a picture of 48 × 30 is wanted. The only one of that size belongs to en, and the 40 ×
    // 30 one of da does not count, so the plain 64 × 40 picture has to be shrunk.
    QTest::newRow("1.5: none drawn, the plain one") << 1.5 << u"flag_da.png"_s;
    QTest::newRow("2: the plain one") << 2.0 << u"flag_da.png"_s;
}

void TestFlagImages::picture_drawn_for_the_ratio_comes_first() {
    QFETCH(qreal, ratio);
    QFETCH(QString, read);
    // Each picture in a colour of its own; one drawn for the wrong size is
    // passed over. The plain one is the largest.
    const struct {
        QString name;
        QSize size;
        QRgb colour;
    } pictures[] = {
        {u"flag_da.png"_s, {64, 40}, qRgb(200, 0, 0)},
        {u"flag_da_32x20.png"_s, {32, 20}, qRgb(0, 160, 0)},
        {u"flag_da_40x25.png"_s, {40, 25}, qRgb(0, 0, 200)},
        {u"flag_da_40x30.png"_s, {40, 30}, qRgb(200, 200, 0)},
        {u"flag_en_48x30.png"_s, {48, 30}, qRgb(0, 200, 200)},
    };
    // Black is the colour of none of the pictures, so a row naming a file that is not in the list
    // fails instead of passing by chance.
    QRgb expected = 0;
    for (const auto &picture : pictures) {
        QVERIFY(write_picture(dir->filePath(picture.name), picture.size, picture.colour));
        if (picture.name == read)
            expected = picture.colour;
    }

    const QPixmap flag = create_flag_image(u"da"_s, dir->path(), ratio);
    QCOMPARE(flag.devicePixelRatio(), ratio);
    QCOMPARE(flag.deviceIndependentSize(), QSizeF(flag_box));
    const QImage image = flag.toImage();
    // The size is the same whichever file is read; only the colours below tell a picture drawn for
    // the ratio from the plain one shrunk to it.
    QCOMPARE(image.size(), device_pixels(ratio));
    QCOMPARE(rgb_text(image.pixel(0, 0)), rgb_text(expected));
    QCOMPARE(rgb_text(image.pixel(image.width() - 1, image.height() - 1)), rgb_text(expected));
}

void TestFlagImages::missing_file_gives_lettered_placeholder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("folder_exists");
    // Languages whose pictures are put into the folder, to show that another language's flag is
    // not taken for the missing one.
    QTest::addColumn<QStringList>("other_flags");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("da, empty folder") << u"da"_s << true << QStringList() << 1.0;
    QTest::newRow("en, empty folder") << u"en"_s << true << QStringList() << 1.0;
    QTest::newRow("de, empty folder") << u"de"_s << true << QStringList() << 1.0;
    QTest::newRow("en, only the others' flags")
        << u"en"_s << true << QStringList{u"da"_s, u"de"_s} << 1.0;
    QTest::newRow("de, no such folder") << u"de"_s << false << QStringList() << 1.0;
    QTest::newRow("da, empty folder, at 1.5") << u"da"_s << true << QStringList() << 1.5;
    QTest::newRow("de, only the others' flags, at 2")
        << u"de"_s << true << QStringList{u"da"_s, u"en"_s} << 2.0;
}

void TestFlagImages::missing_file_gives_lettered_placeholder() {
    QFETCH(QString, code);
    QFETCH(bool, folder_exists);
    QFETCH(QStringList, other_flags);
    QFETCH(qreal, ratio);
    for (const QString &other : std::as_const(other_flags))
        QVERIFY(write_flag(dir->path(), other, QSize(64, 40)));
    // A path inside the temporary folder that nothing creates.
    const QString flag_dir = folder_exists ? dir->path() : dir->filePath(u"missing"_s);

    const QPixmap flag = create_flag_image(code, flag_dir, ratio);
    // The placeholder must cover its whole area; flag_image converts to RGB32 and would hide a
    // transparent background, so the pixmap itself is asked.
    QVERIFY(!flag.hasAlphaChannel());
    QCOMPARE(flag.devicePixelRatio(), ratio);
    const QImage image = flag_image(code, flag_dir, ratio);
    QCOMPARE(image.size(), device_pixels(ratio));
    // Grows to the smallest rectangle holding every pixel that is not the plain gray; uniting a
    // null rectangle with a pixel gives just that pixel.
    QRect lettered;
    int white_pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White letters on gray: the smoothed edges are grays between the two.
            QVERIFY2(is_gray_to_white(pixel),
                     qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(rgb_text(pixel))));
            if (pixel != gray)
                lettered |= QRect(x, y, 1, 1);
            // Counts nearly white pixels only, so letters so faint that they are all smoothed edge
            // do not pass as white.
            if (qRed(pixel) >= 224)
                ++white_pixels;
        }
    }
    QVERIFY(white_pixels > 0);
    // Where the letters' ink lies when the text's top-left corner is at (5, 2),
    // in the default font, in device pixels; smoothing may add or take a logical
    // pixel at each edge.
    const QFontMetrics metrics{QFont()};
    // tightBoundingRect measures from the baseline, with negative values above it. Text whose top
    // is at 2 has its baseline at 2 + ascent: ink starting at -9 in a font with an ascent of 12
    // begins at 5.
    const QRect logical_ink =
        metrics.tightBoundingRect(code.toUpper()).translated(5, 2 + metrics.ascent());
    // Gives the device pixel in which a logical edge falls: 5 at a ratio of 1.5 is 7.5, so pixel
    // 7.
    const auto device = [ratio](int logical) { return int(std::floor(logical * ratio)); };
    // right() and bottom() name the last pixel inside the rectangle, so the edge after it is
    // scaled and one taken off again. At ratio 2 the logical pixel 10 ends at 11 * 2 - 1 = 21;
    // scaling 10 itself would give 20 and lose half of it.
    const QRect ink(
        QPoint(device(logical_ink.left()), device(logical_ink.top())),
        QPoint(device(logical_ink.right() + 1) - 1, device(logical_ink.bottom() + 1) - 1));
    // One logical pixel in device pixels, rounded up: 1 at ratio 1, and 2 at both 1.5 and 2.
    const auto within_a_pixel = [ratio](int a, int b) { return qAbs(a - b) <= std::ceil(ratio); };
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
    // The two comparisons after this one are needed as well: placeholders without letters, or with
    // the same letters for every language, would pass this one.
    QCOMPARE(lower, flag_image(u"EN"_s, dir->path()));
    QVERIFY(lower != flag_image(u"de"_s, dir->path()));
    QVERIFY(lower != flag_image(u"da"_s, dir->path()));
}

void TestFlagImages::unusable_file_gives_plain_placeholder_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("ratio");
    const QString plain = flag_file_name(u"en"_s);
    QTest::newRow("text, no picture") << u"text"_s << plain << 1.0;
    QTest::newRow("empty file") << u"empty"_s << plain << 1.0;
    QTest::newRow("PNG cut short after its header") << u"cut"_s << plain << 1.0;
    QTest::newRow("folder named like the picture") << u"folder"_s << plain << 1.0;
    QTest::newRow("text, no picture, at 1.5") << u"text"_s << plain << 1.5;
    // The plain picture beside it is not read in its place.
    QTest::newRow("picture drawn for 1.25 cut short")
        << u"cut"_s << drawn_flag_file_name(u"en"_s, QSize(40, 25)) << 1.25;
}

void TestFlagImages::unusable_file_gives_plain_placeholder() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    const QString path = dir->filePath(name);
    // True only for the row that damages the picture drawn for a size. A good plain picture then
    // lies beside it, so a gray result shows that it was not used instead.
    if (name != flag_file_name(u"en"_s))
        QVERIFY(write_flag(dir->path(), u"en"_s, QSize(64, 40)));
    // The cut PNG keeps 40 bytes: the signature of 8, the header chunk of 25 and 7 bytes of what
    // follows. Its size of 64 × 40 can still be read, but its pixels cannot.
    if (kind == u"text"_s)
        QVERIFY(write_bytes(path, QByteArrayLiteral("not a picture\r\n")));
    else if (kind == u"empty"_s)
        QVERIFY(write_bytes(path, {}));
    else if (kind == u"cut"_s)
        QVERIFY(write_bytes(path, png_bytes(QSize(64, 40)).left(40)));
    else
        QVERIFY(QDir(dir->path()).mkdir(name));

    // The plain placeholder has to carry the ratio too, or it would be shown too large on a scaled
    // screen.
    QCOMPARE(create_flag_image(u"en"_s, dir->path(), ratio).devicePixelRatio(), ratio);
    const QImage image = flag_image(u"en"_s, dir->path(), ratio);
    QCOMPARE(image.size(), device_pixels(ratio));
    // Every pixel must be exactly gray: a file that is there but unusable gives no letters, unlike
    // a missing one.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY2(image.pixel(x, y) == gray, qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(
                                                    rgb_text(image.pixel(x, y)))));
        }
    }
}

// The samples are points in the 32 × 20 flag, picked inside its areas of colour and away from
// their edges.
void TestFlagImages::shipped_flags_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<Sample>>("samples");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(200, 16, 46);
    QTest::newRow("da: white cross on red")
        << u"da"_s
        << QList<Sample>{{{2, 2}, red}, {{25, 16}, red}, {{11, 2}, white}, {{25, 10}, white}};
    // The points lie, in order, in the blue field, on a diagonal, on the upright bar of the cross,
    // on its level bar and where the two bars meet.
    QTest::newRow("en: blue field, white saltire, red cross")
        << u"en"_s
        << QList<Sample>{{{10, 1}, qRgb(1, 33, 105)},
                         {{5, 2}, white},
                         {{16, 2}, red},
                         {{2, 10}, red},
                         {{16, 10}, red}};
    // Each stripe is about 20 / 3 rows high, so rows 3, 10 and 17 lie near the middle of the
    // three.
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
    // Checked before the samples are read, so that each of their points lies inside the image.
    QCOMPARE(image.size(), QSize(32, 20));
    for (const Sample &sample : std::as_const(samples)) {
        const QRgb pixel = image.pixel(sample.at);
        QVERIFY2(near(pixel, sample.colour),
                 qPrintable(u"(%1, %2) is %3, not near %4"_s.arg(sample.at.x())
                                .arg(sample.at.y())
                                .arg(rgb_text(pixel), rgb_text(sample.colour))));
    }
}

void TestFlagImages::shipped_flags_at_each_ratio_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qreal>("ratio");
    // Gives 12 rows, three languages at four ratios, named like "de at 1.25".
    for (const char *code : {"da", "en", "de"}) {
        for (const qreal ratio : common_ratios)
            QTest::addRow("%s at %s", code, qPrintable(ratio_text(ratio)))
                << QString::fromLatin1(code) << ratio;
    }
}

void TestFlagImages::shipped_flags_at_each_ratio() {
    QFETCH(QString, code);
    QFETCH(qreal, ratio);
    const QImage picture = shipped_picture(code, ratio);
    // Fails for a picture that is not there, since a null image is 0 × 0, and for one whose pixels
    // do not fit its name.
    QCOMPARE(picture.size(), device_pixels(ratio));
    const QPixmap flag = create_flag_image(code, QCoreApplication::applicationDirPath(), ratio);
    QCOMPARE(flag.devicePixelRatio(), ratio);
    QCOMPARE(flag.deviceIndependentSize(), QSizeF(flag_box));
    QImage shown = flag.toImage().convertToFormat(QImage::Format_RGB32);
    // QCOMPARE also compares the ratios of two images. The picture read from its file has a ratio
    // of 1, so the flag is given the same and only the pixels decide.
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown, picture);
}

void TestFlagImages::shipped_pictures_are_sharp_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<QRgb>>("colours");
    // These colours must match exactly, without the tolerance that shipped_flags allows through
    // near().
    const QList<QRgb> danish{qRgb(200, 16, 46), qRgb(255, 255, 255)};
    const QList<QRgb> german{qRgb(0, 0, 0), qRgb(221, 0, 0), qRgb(255, 206, 0)};
    // There are no rows for en: the edges of its diagonals cannot all fall on whole pixels, so
    // blended pixels are to be expected there.
    for (const qreal ratio : common_ratios) {
        QTest::addRow("da at %s", qPrintable(ratio_text(ratio))) << u"da"_s << ratio << danish;
        QTest::addRow("de at %s", qPrintable(ratio_text(ratio))) << u"de"_s << ratio << german;
    }
}

// The flags of straight stripes are drawn on whole pixels: no pixel is a blend of
// two colours, as a picture shrunk or enlarged to the size would have.
void TestFlagImages::shipped_pictures_are_sharp() {
    QFETCH(QString, code);
    QFETCH(qreal, ratio);
    QFETCH(QList<QRgb>, colours);
    const QImage picture = shipped_picture(code, ratio);
    // Without this a null picture would skip the loops and leave only the count of colours at the
    // end to fail, with a less telling message.
    QCOMPARE(picture.size(), device_pixels(ratio));
    QList<QRgb> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Sets the alpha to 255, as in the colours made by qRgb, so that contains() compares
            // the whole value.
            const QRgb pixel = picture.pixel(x, y) | 0xff000000;
            QVERIFY2(colours.contains(pixel),
                     qPrintable(u"(%1, %2) is %3"_s.arg(x).arg(y).arg(rgb_text(pixel))));
            if (!seen.contains(pixel))
                seen.append(pixel);
        }
    }
    // The loop lets no foreign colour through and seen holds no colour twice, so equal counts mean
    // that every colour occurs. A flag all in red would pass the loop but give 1 instead of 2
    // here.
    QCOMPARE(seen.size(), colours.size());
}

void TestFlagImages::window_shows_flags_pixel_for_pixel_data() {
    // The scale is a whole percentage, such as 125 for a ratio of 1.25.
    QTest::addColumn<int>("scale");
    for (const qreal ratio : common_ratios)
        QTest::addRow("%d %%", qRound(ratio * 100)) << qRound(ratio * 100);
}

// What the flag buttons show on a screen of the scale holds the picture drawn for
// that scale, pixel for pixel.
void TestFlagImages::window_shows_flags_pixel_for_pixel() {
    QFETCH(int, scale);
    if (!screens_can_be_set())
        QSKIP("only the offscreen platform lets a test give it screens");
    // The screen is set up before the window is made, so the window starts at the scale under test
    // and never has to change over to it.
    QVERIFY(set_screens({{QString(), QRect(0, 0, 3840, 2160), scale}}));
    TestFolders folders;
    QVERIFY(folders.isValid());
    TestWindow window;
    QVERIFY(window.on_screen());
    // Dividing by 100.0 keeps the fraction; a whole-number division would turn 125 into a ratio of
    // 1.
    check_flags_shown(window.app, scale / 100.0);
}

// The flags follow the window to a screen of another scale, and a change of the
// scale of its screen.
void TestFlagImages::flags_follow_the_screen_of_the_window() {
    if (!screens_can_be_set())
        QSKIP("only the offscreen platform lets a test give it screens");
    const ScreenSpec first{QString(), QRect(0, 0, 1920, 1080), 100};
    // Starts at x = 1920, just right of the first screen's 1920 pixels, so the two do not overlap
    // and a position belongs to one of them only.
    const ScreenSpec second{u"B"_s, QRect(1920, 0, 2560, 1440), 150};
    QVERIFY(set_screens({first, second}));
    TestFolders folders;
    QVERIFY(folders.isValid());
    TestWindow window;
    QVERIFY(window.on_screen());
    QWidget &root = *window.app.root;
    check_flags_shown(window.app, 1);
    // A failed QVERIFY or QCOMPARE in check_flags_shown returns from that function only, so the
    // test has to stop itself here before it moves the window on.
    if (QTest::currentTestFailed())
        return;

    root.move(screen_named(second.name)->availableGeometry().topLeft());
    // The change of screen arrives through events, so QTRY_COMPARE keeps them running until it has
    // happened or the time is up.
    QTRY_COMPARE(root.screen(), screen_named(second.name));
    // Waits for the icon made for the new ratio, 32 × 20 times 1.5, as the button can still hold
    // the old one after the window has changed screens. value(0) gives an invalid size for an icon
    // without sizes, so the wait goes on instead of reading past the list's end.
    QTRY_COMPARE(window.app.de_button->icon().availableSizes().value(0), QSize(48, 30));
    check_flags_shown(window.app, 1.5);
    if (QTest::currentTestFailed())
        return;

    // Name and geometry stay the same and only the scale goes from 150 to 200 %, so the window
    // keeps its screen and the flags must follow the change of scale alone.
    QVERIFY(set_screens({first, {second.name, second.geometry, 200}}));
    QTRY_COMPARE(window.app.de_button->icon().availableSizes().value(0), QSize(64, 40));
    check_flags_shown(window.app, 2);
    if (QTest::currentTestFailed())
        return;

    // Goes back from 200 to 100 %, so the flags are also tested on a step to a smaller ratio. The
    // sizes expected below need the primary screen to be the first one.
    root.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QTRY_COMPARE(root.screen(), QGuiApplication::primaryScreen());
    QTRY_COMPARE(window.app.de_button->icon().availableSizes().value(0), QSize(32, 20));
    check_flags_shown(window.app, 1);
}

QTEST_MAIN(TestFlagImages)
#include "test_flag_images.moc"
