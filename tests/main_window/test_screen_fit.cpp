// The window on screens of many sizes and scales: it fits the screen's work
// area with every widget, its lists show as many rows as there is room for, a
// long project path is shortened, and all of this follows the screen when the
// screen changes or the window moves to another one.
//
// The screens are the offscreen platform's (offscreen_screens.h): CTest runs the
// screens' table once without QT_SCALE_FACTOR and once with each factor. The
// offscreen platform draws no frame round the window: where a test says so, the
// fit is given the frame of Windows through its seam.

#include "demo_ids.h"
#include "demo_project.h"
#include "file_bytes.h"
#include "list_geometry.h"
#include "offscreen_screens.h"
#include "screen_fit_seam.h"
#include "test_window.h"
#include "vehicle_columns.h"
#include "vehicle_lists.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <cmath>
#include <optional>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

using namespace Qt::StringLiterals;

namespace {

// How Windows 10 and 11 frame a window at 100 %, their borders for resizing
// included: 8 pixels at the sides and the bottom, 31 at the top with the title bar.
const QMargins windows_frame(8, 31, 8, 8);

// The frame the fit is given through its seam, in logical pixels, if any.
// Otherwise the window has the platform's own, which the offscreen platform
// makes 2 device pixels wide all round.
std::optional<QMargins> given_frame;

// Gives the fit the frame, or leaves it the platform's own where it is null.
void use_frame(const QMargins &frame) {
    given_frame.reset();
    set_window_frame(nullptr);
    if (frame.isNull())
        return;
    given_frame = frame;
    set_window_frame([frame](const QWidget &) { return frame; });
}

// The window with its frame, where it lies on the screen.
QRect outer_frame(const QWidget &window) {
    return given_frame ? window.geometry().marginsAdded(*given_frame) : window.frameGeometry();
}

// The frame in device pixels: the platform's own, or the thickest that measures
// the given one in logical pixels.
QMargins frame_in_device_pixels(const QWidget &window) {
    if (!given_frame)
        return window.windowHandle()->handle()->frameMargins();
    const qreal ratio = window.devicePixelRatioF();
    const auto pixels = [ratio](int logical) { return int(std::floor(logical * ratio)); };
    return QMargins(pixels(given_frame->left()), pixels(given_frame->top()),
                    pixels(given_frame->right()), pixels(given_frame->bottom()));
}

QString describe(const QRect &rect) {
    return u"%1 × %2 at (%3, %4)"_s.arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// The rows of the list that the user sees whole.
int rows_shown_whole(const QTreeView *tree) {
    const QRect view = tree->viewport()->rect();
    int rows = 0;
    for (int i = 0; i < tree->model()->rowCount(); ++i) {
        if (view.contains(tree->visualRect(tree->model()->index(i, 0))))
            ++rows;
    }
    return rows;
}

// Every widget of the window lies inside the work area of its screen.
void check_widgets_inside_screen(const App &app) {
    const QRect area = app.root->screen()->availableGeometry();
    for (const auto &[name, widget] : named_widgets(app)) {
        const QRect shown(widget->mapToGlobal(QPoint()), widget->size());
        QVERIFY2(widget->isVisible() && !shown.isEmpty() && area.contains(shown),
                 qPrintable(name + u' ' + describe(shown) + u" on "_s + describe(area)));
    }
    QVERIFY2(!app.title_label->geometry().intersects(app.lang_frame->geometry()),
             qPrintable(u"title "_s + describe(app.title_label->geometry()) +
                        u" over the language selector "_s + describe(app.lang_frame->geometry())));
    for (const QLabel *caption : {app.left_label, app.right_label})
        QVERIFY2(!app.filter_field->geometry().intersects(caption->geometry()),
                 qPrintable(u"filter "_s + describe(app.filter_field->geometry()) +
                            u" over the caption "_s + describe(caption->geometry())));
}

// The window with its frame lies inside the work area of its screen in device
// pixels too, where the platform puts it: Qt rounds logical sizes and places to
// whole device pixels at a fractional ratio.
void check_inside_screen_in_device_pixels(const QWidget &window) {
    const QRect frame =
        window.windowHandle()->handle()->geometry().marginsAdded(frame_in_device_pixels(window));
    const QRect area = window.screen()->handle()->availableGeometry();
    QVERIFY2(area.contains(frame), qPrintable(u"window "_s + describe(frame) + u" on "_s +
                                              describe(area) + u" in device pixels"_s));
}

bool lies_inside_its_screen(const QWidget &window) {
    return window.screen()->availableGeometry().contains(outer_frame(window)) &&
           window.screen()->handle()->availableGeometry().contains(
               window.windowHandle()->handle()->geometry().marginsAdded(
                   frame_in_device_pixels(window)));
}

// The window's frame and every widget lie inside the work area of its screen.
void check_inside_screen(const App &app) {
    const QWidget &window = *app.root;
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(outer_frame(window)),
             qPrintable(u"window "_s + describe(outer_frame(window)) + u" on "_s + describe(area)));
    check_inside_screen_in_device_pixels(window);
    if (!QTest::currentTestFailed())
        check_widgets_inside_screen(app);
}

// The width or height of the work area that the fit uses: at a device pixel ratio
// other than 1 it keeps a pixel off the area's right and bottom edges.
int usable_extent(const QWidget &window, Qt::Orientation orientation) {
    const QSize area = window.screen()->availableGeometry().size();
    const int slack = window.devicePixelRatioF() != 1 ? 1 : 0;
    return (orientation == Qt::Horizontal ? area.width() : area.height()) - slack;
}

// Both lists show, whole, as many rows as the screen has room for, each tall
// enough for its whole thumbnail. Both lists must hold more rows than that.
void check_rows(const App &app) {
    const QWidget &window = *app.root;
    const QTreeView *left = app.lists.left_tree;
    QVERIFY(left->model()->rowCount() > max_visible_rows);
    QVERIFY(app.lists.right_tree->model()->rowCount() > max_visible_rows);
    const int rows = rows_shown_whole(left);
    QCOMPARE(rows_shown_whole(app.lists.right_tree), rows);
    QVERIFY2(rows >= min_visible_rows && rows <= max_visible_rows,
             qPrintable(QString::number(rows)));
    const int row_height = left->visualRect(left->model()->index(0, 0)).height();
    QVERIFY(row_height >= left->iconSize().height());
    QCOMPARE(left->viewport()->height(), rows * row_height);
    if (rows < max_visible_rows) {
        const int area_height = usable_extent(window, Qt::Vertical);
        QVERIFY2(outer_frame(window).height() + row_height > area_height,
                 qPrintable(u"%1 rows, one more would fit on %2"_s.arg(rows).arg(area_height)));
    }
}

// Every column of both lists lies inside its list, none cut off at its right, and
// each heading is whole unless it is wider than its column's own width; the lists
// are narrower than their natural width only where the screen has no room.
void check_columns(const App &app) {
    const int room = usable_extent(*app.root, Qt::Horizontal);
    for (const QTreeView *tree : {app.lists.left_tree, app.lists.right_tree}) {
        QVERIFY2(tree->header()->length() <= tree->viewport()->width(),
                 qPrintable(u"columns %1 px in a list of %2"_s.arg(tree->header()->length())
                                .arg(tree->viewport()->width())));
        // A heading's own width, without the room of a sort indicator: only the
        // sorted column's heading shows one, and may take it from its text.
        QHeaderView *header = tree->header();
        const bool indicator = header->isSortIndicatorShown();
        header->setSortIndicatorShown(false);
        const auto shown_again = qScopeGuard([&] { header->setSortIndicatorShown(indicator); });
        for (int i = 0; i < int(columns.size()); ++i) {
            const int heading = header->sectionSizeHint(i + 1);
            QVERIFY2(
                tree->columnWidth(i + 1) >= std::min(heading, columns[i].width),
                qPrintable(u"heading \"%1\" of %2 px in a column of %3"_s
                               .arg(tree->model()->headerData(i + 1, Qt::Horizontal).toString())
                               .arg(heading)
                               .arg(tree->columnWidth(i + 1))));
        }
        if (tree->width() < natural_list_width(tree))
            QVERIFY2(outer_frame(*app.root).width() + 2 > room,
                     qPrintable(u"a list narrowed in a window of %1 px on %2"_s
                                    .arg(outer_frame(*app.root).width())
                                    .arg(room)));
    }
}

void check_fits(const App &app) {
    check_inside_screen(app);
    if (!QTest::currentTestFailed())
        check_rows(app);
    if (!QTest::currentTestFailed())
        check_columns(app);
}

// The native path of a folder beneath `parent` that has exactly `length` characters.
QString path_of_length(const QString &parent, int length) {
    const QString step = u"/Et meget langt mappenavn for Vitrine"_s;
    QString path = parent;
    while (path.size() + step.size() + 2 <= length)
        path += step;
    return path + u'/' + QString(length - path.size() - 1, u'x');
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void window_fits_screen_data();
    void window_fits_screen();
    void long_path_is_shortened_data();
    void long_path_is_shortened();
    void follows_changes_of_its_screen_data();
    void follows_changes_of_its_screen();
    void follows_window_to_another_screen();
    void shown_window_lies_inside_its_screen_data();
    void shown_window_lies_inside_its_screen();
    void maximized_window_shows_every_widget();

private:
    // A demo project whose lists both hold more rows than a list shows.
    QString write_project(const QString &path) const;

    std::unique_ptr<TestFolders> folders;
};

void TestScreenFit::initTestCase() {
    if (!screens_can_be_set())
        QSKIP("only the offscreen platform lets a test give it screens");
}

void TestScreenFit::init() {
    use_frame(QMargins());
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestScreenFit::cleanupTestCase() {
    use_frame(QMargins());
}

QString TestScreenFit::write_project(const QString &path) const {
    const DemoOptions options{120, 3, u"none"_s, 3};
    const bool enough = demo_ids_with_code(options, u"0"_s).size() > max_visible_rows &&
                        demo_ids_with_code(options, u"1"_s).size() > max_visible_rows;
    return enough && write_demo_project(path, options) ? path : QString();
}

void TestScreenFit::window_fits_screen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QMargins>("frame");
    // In Windows's frame, the window needs more room than 1366 × 768 has at 150 %;
    // the smallest screens it fits at each scale, as the README names them, are
    // here with the frame alone.
    const struct {
        QSize size;
        int scale;
        bool without_frame;
        bool in_windows_frame;
    } screens[] = {
        {{1366, 768}, 100, true, true},   {{1366, 768}, 125, true, true},
        {{1366, 768}, 150, true, false},  {{1920, 1080}, 100, true, true},
        {{1920, 1080}, 125, true, true},  {{1920, 1080}, 150, true, true},
        {{2560, 1440}, 150, true, true},  {{3840, 2160}, 200, true, true},
        {{1024, 768}, 100, false, true},  {{1280, 720}, 125, false, true},
        {{1440, 900}, 150, false, true},  {{1920, 1080}, 175, false, true},
        {{1920, 1080}, 200, false, true}, {{2560, 1440}, 250, false, true},
    };
    // Qt's own factor scales every screen already: a screen of a smaller scale
    // cannot be made.
    for (const auto &screen : screens) {
        if (screen.scale < qRound(scale_factor() * 100))
            continue;
        if (screen.without_frame)
            QTest::addRow("%d × %d at %d %%", screen.size.width(), screen.size.height(),
                          screen.scale)
                << screen.size << screen.scale << QMargins();
        if (screen.in_windows_frame)
            QTest::addRow("%d × %d at %d %%, Windows's frame", screen.size.width(),
                          screen.size.height(), screen.scale)
                << screen.size << screen.scale << windows_frame;
    }
}

void TestScreenFit::window_fits_screen() {
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(QMargins, frame);
    // The offscreen screens take a whole number of dots per inch: with a scale
    // factor on top, only some scales can be set exactly.
    if (const qreal dpi = 96 * scale / 100.0 / scale_factor(); dpi != qRound(dpi))
        QSKIP("this scale cannot be set exactly beside QT_SCALE_FACTOR");
    use_frame(frame);
    QVERIFY(set_screens({{QString(), QRect(QPoint(), size), scale}}));
    const QString project = write_project(folders->work.filePath(u"Bane"_s));
    QVERIFY(!project.isEmpty());

    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project);
    check_fits(window.app);
    // New texts, then a new load of the view.
    QAbstractButton *const buttons[] = {window.app.de_button, window.app.en_button,
                                        window.app.da_button, window.app.radio_loco};
    for (QAbstractButton *button : buttons) {
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(wait_for_load(window.app));
        check_fits(window.app);
    }
}

void TestScreenFit::long_path_is_shortened_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("257 characters on 1366 × 768") << 257 << QSize(1366, 768) << 100 << QMargins();
    QTest::newRow("367 characters on 1366 × 768") << 367 << QSize(1366, 768) << 100 << QMargins();
    QTest::newRow("367 characters on 1920 × 1080 at 150 %")
        << 367 << QSize(1920, 1080) << 150 << QMargins();
    QTest::newRow("367 characters on 1366 × 768 at 125 %, Windows's frame")
        << 367 << QSize(1366, 768) << 125 << windows_frame;
}

void TestScreenFit::long_path_is_shortened() {
    QFETCH(int, length);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(QMargins, frame);
    use_frame(frame);
    QVERIFY(set_screens({{QString(), QRect(QPoint(), size), scale}}));
    const QString short_project = write_project(folders->work.filePath(u"Bane"_s));
    QVERIFY(!short_project.isEmpty());
    const QString long_project = path_of_length(folders->work.path(), length);
    QCOMPARE(QDir::toNativeSeparators(long_project).size(), length);
    if (write_project(long_project).isEmpty())
        QSKIP("this file system takes no folder with a path of this length");

    TestWindow window;
    QVERIFY(window.on_screen());
    QWidget &root = *window.app.root;
    const QLabel *label = window.app.dir_label;
    window.choose(short_project);
    const QString short_path = QDir::toNativeSeparators(short_project);
    QCOMPARE(label->text(), short_path);
    QCOMPARE(label->toolTip(), short_path);
    const QSize short_size = root.size();

    // Against the right edge of the work area, where the window can grow only
    // by moving to the left.
    const QRect area = root.screen()->availableGeometry();
    root.move(root.pos() + QPoint(area.right() - outer_frame(root).right(),
                                  area.top() - outer_frame(root).top()));
    window.choose(long_project);
    const QString whole = QDir::toNativeSeparators(long_project);
    const QStringList ends = label->text().split(u'…');
    QCOMPARE(ends.size(), 2);
    QVERIFY2(!ends[0].isEmpty() && whole.startsWith(ends[0]), qPrintable(label->text()));
    QVERIFY2(!ends[1].isEmpty() && whole.endsWith(ends[1]), qPrintable(label->text()));
    QCOMPARE(label->toolTip(), whole);
    QCOMPARE(label->accessibleDescription(), whole);
    QCOMPARE(window.app.current_project_dir, long_project);
    QCOMPARE(read_bytes(folders->appdata.path() + u"/Tavrik/last_dir.txt"_s),
             long_project.toUtf8());
    check_fits(window.app);
    if (QTest::currentTestFailed())
        return;

    QTest::mouseClick(window.app.de_button, Qt::LeftButton);
    QVERIFY(label->text().contains(u'…'));
    QCOMPARE(label->toolTip(), whole);
    check_fits(window.app);
    if (QTest::currentTestFailed())
        return;

    QTest::mouseClick(window.app.da_button, Qt::LeftButton);
    window.choose(short_project);
    QCOMPARE(label->text(), short_path);
    QCOMPARE(label->toolTip(), short_path);
    QCOMPARE(label->accessibleDescription(), short_path);
    QCOMPARE(root.size(), short_size);
}

void TestScreenFit::follows_changes_of_its_screen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("new_size");
    QTest::addColumn<int>("new_scale");
    QTest::newRow("scale rises to 150 %") << QSize(1920, 1080) << 100 << QSize(1920, 1080) << 150;
    QTest::newRow("scale rises to 200 %") << QSize(2560, 1440) << 100 << QSize(2560, 1440) << 200;
    QTest::newRow("screen shrinks to 1366 × 768")
        << QSize(1920, 1080) << 100 << QSize(1366, 768) << 100;
}

void TestScreenFit::follows_changes_of_its_screen() {
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(QSize, new_size);
    QFETCH(int, new_scale);
    QVERIFY(set_screens({{QString(), QRect(QPoint(), size), scale}}));
    const QString project = write_project(folders->work.filePath(u"Bane"_s));
    QVERIFY(!project.isEmpty());
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project);
    check_fits(window.app);
    const int rows = rows_shown_whole(window.app.lists.left_tree);

    QVERIFY(set_screens({{QString(), QRect(QPoint(), new_size), new_scale}}));
    check_fits(window.app);
    QVERIFY(rows_shown_whole(window.app.lists.left_tree) < rows);

    QVERIFY(set_screens({{QString(), QRect(QPoint(), size), scale}}));
    check_fits(window.app);
    QCOMPARE(rows_shown_whole(window.app.lists.left_tree), rows);
}

void TestScreenFit::follows_window_to_another_screen() {
    const ScreenSpec large{QString(), QRect(0, 0, 1920, 1080), 100};
    const ScreenSpec small{u"B"_s, QRect(1920, 0, 1366, 768), 100};
    QVERIFY(set_screens({large, small}));
    const QString project = write_project(folders->work.filePath(u"Bane"_s));
    QVERIFY(!project.isEmpty());
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project);
    QWidget &root = *window.app.root;
    QCOMPARE(root.screen(), QGuiApplication::primaryScreen());
    check_fits(window.app);
    const QTreeView *left = window.app.lists.left_tree;
    const int large_rows = rows_shown_whole(left);

    root.move(screen_named(small.name)->availableGeometry().topLeft());
    QTRY_COMPARE(root.screen(), screen_named(small.name));
    // The window is fitted to its new screen once the platform has moved it there.
    QTRY_VERIFY(lies_inside_its_screen(root));
    check_fits(window.app);
    const int small_rows = rows_shown_whole(left);
    QVERIFY(small_rows < large_rows);

    // The window follows the changes of the screen it is on now.
    QVERIFY(set_screens({large, {small.name, QRect(1920, 0, 1920, 1080), 100}}));
    check_fits(window.app);
    QCOMPARE(rows_shown_whole(left), large_rows);
    QVERIFY(set_screens({large, small}));
    check_fits(window.app);
    QCOMPARE(rows_shown_whole(left), small_rows);

    root.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QTRY_COMPARE(root.screen(), QGuiApplication::primaryScreen());
    QTRY_COMPARE(rows_shown_whole(left), large_rows);
    check_fits(window.app);
    QCOMPARE(rows_shown_whole(left), large_rows);
}

void TestScreenFit::shown_window_lies_inside_its_screen_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("the platform's frame") << 100 << QMargins();
    QTest::newRow("Windows's frame") << 100 << windows_frame;
    QTest::newRow("Windows's frame at 125 %") << 125 << windows_frame;
}

void TestScreenFit::shown_window_lies_inside_its_screen() {
    QFETCH(int, scale);
    QFETCH(QMargins, frame);
    use_frame(frame);
    QVERIFY(set_screens({{QString(), QRect(0, 0, 1920, 1080), scale}}));
    TestWindow window;
    QVERIFY(window.on_screen());
    QWidget &root = *window.app.root;
    // Where a platform puts a new window, as Windows may, partly below the work area.
    root.hide();
    const QRect area = root.screen()->availableGeometry();
    root.move(area.bottomRight() - QPoint(100, 100));
    root.show();
    QVERIFY(window.on_screen());
    check_inside_screen(window.app);
}

void TestScreenFit::maximized_window_shows_every_widget() {
    // The smallest screen the window fits, where the lists narrow and the title
    // moves aside in the longest language.
    QVERIFY(set_screens({{QString(), QRect(0, 0, 1366, 768), 150}}));
    const QString project = write_project(folders->work.filePath(u"Bane"_s));
    QVERIFY(!project.isEmpty());
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project);
    QWidget &root = *window.app.root;
    root.showMaximized();
    QTRY_VERIFY(root.isMaximized());
    // The platform sizes a maximized window; its contents must fit that size.
    for (QAbstractButton *language : {window.app.de_button, window.app.da_button}) {
        check_widgets_inside_screen(window.app);
        if (QTest::currentTestFailed())
            return;
        check_rows(window.app);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(language, Qt::LeftButton);
    }
}

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
