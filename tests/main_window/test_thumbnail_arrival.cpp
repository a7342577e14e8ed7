// A load puts its rows in at once and the thumbnails after them, as the lists'
// pool makes them: what the lists show meanwhile, what the user may do meanwhile,
// and the thumbnails a later load takes over instead of reading them again.

#include "list_load.h"
#include "list_reading.h"
#include "picture_thumbnail.h"
#include "test_window.h"
#include "vehicle_fixtures.h"
#include "vehicle_lists.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the thumbnail reader: counts its calls, notes the pictures it
// was asked for, holds each of the first `held` until opened, and with `permits`
// set lets only that many more calls through. It stamps the picture by its path and
// gives a small image of the colour `tint` had when the call began, or, without a
// tint, of a colour of the picture's own, from its name.
struct HeldReader {
    QImage read(const QString &path, FileStamp &stamp) {
        stamp = file_stamp(path);
        QMutexLocker lock(&mutex);
        const bool holds = ++calls <= held;
        asked.append(QFileInfo(path).completeBaseName());
        const QColor colour = tint.isValid() ? tint : colour_of(path);
        while (holds && !open)
            opened.wait(&mutex);
        while (permits == 0)
            opened.wait(&mutex);
        if (permits > 0)
            --permits;
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    void open_all() {
        QMutexLocker lock(&mutex);
        open = true;
        opened.wakeAll();
    }

    int call_count() {
        QMutexLocker lock(&mutex);
        return calls;
    }

    void permit(int more) {
        QMutexLocker lock(&mutex);
        permits += more;
        opened.wakeAll();
    }

    QStringList asked_for() {
        QMutexLocker lock(&mutex);
        return asked;
    }

    void set_tint(QColor colour) {
        QMutexLocker lock(&mutex);
        tint = colour;
    }

    static QColor colour_of(const QString &path) {
        return QColor::fromHsv(int(qHash(QFileInfo(path).fileName()) % 360), 200, 200);
    }

    QMutex mutex;
    QWaitCondition opened;
    bool open = false;
    int calls = 0;
    int held = std::numeric_limits<int>::max();
    int permits = -1; // no limit
    QStringList asked;
    QColor tint;
};

QImage argb(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage placeholder() {
    return argb(placeholder_image(thumbnail_box));
}

QImage filled(QColor colour) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    return argb(image);
}

// "<prefix>1" to "<prefix><count>" with this code, each with its picture "<id>.png".
QList<QByteArray> vehicles(const QString &prefix, int count, const QString &code) {
    QList<QByteArray> lines;
    for (int i = 1; i <= count; ++i) {
        const QString id = prefix + QString::number(i);
        lines.append(vehicle_line(id, code, id + u".png"_s));
    }
    return lines;
}

// Has the lists read their pictures as the program does, counting the reads.
void count_reads(App &app, std::atomic<int> &reads) {
    app.lists.loading.read_thumbnail_file = [&reads](const QString &path, FileStamp &stamp) {
        ++reads;
        return read_thumbnail(path, thumbnail_box, &stamp);
    };
}

// Has the lists read their pictures through `reader`.
void read_through(App &app, HeldReader &reader) {
    app.lists.loading.read_thumbnail_file = [&reader](const QString &path, FileStamp &stamp) {
        return reader.read(path, stamp);
    };
}

// Every row of both lists, by vehicle ID: the image of its ID column.
QHash<QString, QImage> shown_icons(const App &app) {
    QHash<QString, QImage> icons;
    for (const QTreeView *tree : {app.lists.left_tree, app.lists.right_tree}) {
        for (const QString &id : row_ids(tree))
            icons.insert(id, row_look(tree, id).icon);
    }
    return icons;
}

// Gives every picture of the project a later modification time, so that no
// thumbnail kept of it stands any more.
bool touch_pictures(const QString &project) {
    const QDir pictures(project + u"/Lokbilder"_s);
    for (const QString &name : pictures.entryList(QDir::Files)) {
        QFile file(pictures.filePath(name));
        const QDateTime later = QFileInfo(file).lastModified().addSecs(60);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(later, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// Every row identifier of both lists.
QStringList shown_row_ids(const App &app) {
    QStringList ids;
    for (const QTreeView *tree : {app.lists.left_tree, app.lists.right_tree}) {
        for (int row = 0; row < tree->model()->rowCount(); ++row)
            ids.append(tree->model()->index(row, 0).data(row_id_role).toString());
    }
    return ids;
}

// Both lists hold `rows` rows, and each shows, and keeps in image_cache, the
// thumbnail HeldReader makes of its own picture.
void check_own_thumbnails(const App &app, int rows) {
    const QHash<QString, QImage> shown = shown_icons(app);
    QCOMPARE(shown.size(), rows);
    for (auto icon = shown.cbegin(); icon != shown.cend(); ++icon)
        QCOMPARE(icon.value(), filled(HeldReader::colour_of(icon.key() + u".png"_s)));
    for (const QString &id : shown_row_ids(app)) {
        const QString vehicle = id.section(u"::"_s, -1);
        QCOMPARE(cached_thumbnail(app, id), filled(HeldReader::colour_of(vehicle + u".png"_s)));
    }
}

// Takes `look` at every paint of the widget.
struct PaintWatcher : QObject {
    PaintWatcher(QWidget *widget, std::function<QImage()> look) : look(std::move(look)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            last = look();
        return false;
    }
    std::function<QImage()> look;
    QImage last;
};

} // namespace

class TestThumbnailArrival : public QObject {
    Q_OBJECT

private slots:
    void init();

    void rows_come_first_with_the_placeholder();
    void thumbnails_ahead_of_their_rows_are_shown();
    void old_rows_go_once_the_next_load_is_in();
    void rows_on_screen_after_a_sort_come_next();
    void actions_during_a_load_data();
    void actions_during_a_load();
    void new_choice_drops_the_old_load();
    void closing_waits_only_for_thumbnails_under_way();
    void closing_before_the_rows_are_in();
    void view_mode_click_back_reads_no_picture_again();
    void kept_thumbnails_are_those_of_the_last_two_loads();
    void a_load_keeps_the_thumbnails_it_found_kept();
    void a_picture_that_could_not_be_read_is_read_again();

private:
    // A project of 30 locomotives on the layout, 30 in the display case and 5
    // wagons, each with a picture of its own, in the given sub-folder.
    QString write_project(const QString &name = u"Bane"_s);
    // Starts the load of the chosen project without waiting for it, then waits
    // until its rows are in.
    static void choose_and_wait_for_rows(TestWindow &window, const QString &project);

    std::unique_ptr<TestFolders> folders;
};

void TestThumbnailArrival::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

QString TestThumbnailArrival::write_project(const QString &name) {
    const QString project = folders->work.filePath(name);
    const QList<QByteArray> lines =
        vehicles(u"L"_s, 30, u"0"_s) + vehicles(u"D"_s, 30, u"1"_s) + vehicles(u"W"_s, 5, u"2"_s);
    if (!write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s, lines))
        return {};
    for (const QByteArray &line : lines) {
        const QString picture = QString::fromLatin1(line.split('\t').value(19));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(HeldReader::colour_of(picture));
        if (!write_picture(project, picture, image))
            return {};
    }
    return project;
}

void TestThumbnailArrival::choose_and_wait_for_rows(TestWindow &window, const QString &project) {
    window.next_answer = project;
    QTest::mouseClick(window.app.choose_button, Qt::LeftButton);
    QTRY_VERIFY(!window.app.lists.loading.rows_pending);
}

void TestThumbnailArrival::rows_come_first_with_the_placeholder() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    TestWindow window;
    read_through(window.app, reader);
    choose_and_wait_for_rows(window, project);

    QCOMPARE(row_ids(window.app.lists.left_tree).size(), 30);
    QCOMPARE(row_ids(window.app.lists.right_tree).size(), 30);
    QCOMPARE(shown_count(window.app.lists.left_count_label), 30);
    QVERIFY(!load_finished(window.app.lists.loading));
    const QHash<QString, QImage> before = shown_icons(window.app);
    for (auto icon = before.cbegin(); icon != before.cend(); ++icon)
        QCOMPARE(icon.value(), placeholder());
    for (const QString &id : shown_row_ids(window.app))
        QCOMPARE(cached_thumbnail(window.app, id), placeholder());

    // The list is painted again with the thumbnails of the rows on screen.
    QTreeView *left = window.app.lists.left_tree;
    const QString top_row = row_ids(left).constFirst();
    PaintWatcher painted(left->viewport(), [&] { return row_look(left, top_row).icon; });
    reader.open_all();
    QTRY_VERIFY(load_finished(window.app.lists.loading));
    check_own_thumbnails(window.app, 60);
    QTRY_COMPARE(painted.last, filled(HeldReader::colour_of(top_row + u".png"_s)));
}

// The thumbnails are made from the moment the files are read, while the rows are
// still being given theirs over several turns: a thumbnail that comes before its
// row is in must be the one that row shows.
void TestThumbnailArrival::thumbnails_ahead_of_their_rows_are_shown() {
    const QString project = folders->work.filePath(u"Gross"_s);
    const QList<QByteArray> lines = vehicles(u"L"_s, 3000, u"0"_s) + vehicles(u"D"_s, 3000, u"1"_s);
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s, lines));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (const QByteArray &line : lines)
        QVERIFY(write_picture(project, QString::fromLatin1(line.split('\t').value(19)), image));
    HeldReader reader;
    reader.held = 0;
    TestWindow window;
    read_through(window.app, reader);
    window.next_answer = project;
    QTest::mouseClick(window.app.choose_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(load_finished(window.app.lists.loading), 60000);

    check_own_thumbnails(window.app, 6000);
}

// The rows a load replaces, and their thumbnails, wait until the new rows and
// thumbnails are in, then go.
void TestThumbnailArrival::old_rows_go_once_the_next_load_is_in() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    TestWindow window;
    App &app = window.app;
    read_through(app, reader);
    reader.open_all();
    window.choose(project);
    QVERIFY(app.lists.loading.old_rows.empty());

    reader.held = reader.call_count() + 1;
    reader.open = false;
    // A failed check below must not leave a decoding thread held for ever.
    const auto open_at_return = qScopeGuard([&reader] { reader.open_all(); });
    QTest::mouseClick(app.radio_car, Qt::LeftButton);
    QTRY_VERIFY(!app.lists.loading.rows_pending);
    QCOMPARE(row_ids(app.lists.left_tree).size() + row_ids(app.lists.right_tree).size(), 5);
    QCOMPARE(app.lists.loading.old_rows.size(), std::size_t(60));
    QCOMPARE(app.lists.loading.old_thumbnails.size(), 60);
    reader.open_all();
    QTRY_VERIFY(load_finished(app.lists.loading));
    QTRY_VERIFY(app.lists.loading.old_rows.empty());
    QTRY_VERIFY(app.lists.loading.old_thumbnails.isEmpty());
}

// With one thread making thumbnails, one at a time: once a thumbnail has arrived,
// the next job handed out is that of the top row on screen, wherever a sort has
// put it, not the next one in load order.
void TestThumbnailArrival::rows_on_screen_after_a_sort_come_next() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    reader.held = 0;
    reader.permits = 0;
    TestWindow window;
    QVERIFY(window.on_screen());
    App &app = window.app;
    app.lists.loading.threads.decoding.setMaxThreadCount(1);
    read_through(app, reader);
    choose_and_wait_for_rows(window, project);
    QTreeView *left = app.lists.left_tree;
    click_heading(left, 0);
    click_heading(left, 0);
    QCOMPARE(row_ids(left).constFirst(), u"L9"_s);

    // The first job, in load order the layout list's first row; its arrival puts
    // the rows on screen first. The second was handed out before it arrived.
    reader.permit(1);
    QTRY_COMPARE(row_look(left, u"L1"_s).icon, filled(HeldReader::colour_of(u"L1.png"_s)));
    reader.permit(1);
    QTRY_COMPARE(reader.asked_for().size(), 3);
    QCOMPARE(reader.asked_for(), (QStringList{u"L1"_s, u"D1"_s, u"L9"_s}));
    reader.permit(1000);
    QTRY_VERIFY(load_finished(app.lists.loading));
    check_own_thumbnails(app, 60);
}

void TestThumbnailArrival::actions_during_a_load_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("move to the display case") << u"move"_s;
    QTest::newRow("sort descending by ID") << u"sort"_s;
    QTest::newRow("language switch") << u"language"_s;
}

// Whatever the user does while the thumbnails are being made, each lands on its
// own row, wherever the row stands by then.
void TestThumbnailArrival::actions_during_a_load() {
    QFETCH(QString, action);
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    TestWindow window;
    QVERIFY(window.on_screen());
    App &app = window.app;
    read_through(app, reader);
    choose_and_wait_for_rows(window, project);

    QTreeView *left = app.lists.left_tree;
    if (action == u"move") {
        ctrl_click_rows(left, {u"L2"_s, u"L25"_s});
        click_and_move(app, app.btn_right);
        QCOMPARE(row_ids(app.lists.right_tree).mid(30), (QStringList{u"L2"_s, u"L25"_s}));
    } else if (action == u"sort") {
        click_heading(left, 0);
        click_heading(left, 0);
        QCOMPARE(row_ids(left).constFirst(), u"L9"_s);
    } else {
        QTest::mouseClick(app.en_button, Qt::LeftButton);
        QCOMPARE(app.current_lang, u"en"_s);
    }
    QVERIFY(!load_finished(app.lists.loading));

    reader.open_all();
    QTRY_VERIFY(load_finished(app.lists.loading));
    const QHash<QString, QImage> icons = shown_icons(app);
    QCOMPARE(icons.size(), 60);
    for (auto icon = icons.cbegin(); icon != icons.cend(); ++icon)
        QCOMPARE(icon.value(), filled(HeldReader::colour_of(icon.key() + u".png"_s)));
}

// The same project chosen again, its pictures changed, while a thumbnail of its
// first load is still being made: the rows have the same identifiers, and that
// thumbnail, which comes after all of the second load's, reaches none of them.
void TestThumbnailArrival::new_choice_drops_the_old_load() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    reader.held = 1;
    TestWindow window;
    App &app = window.app;
    read_through(app, reader);
    reader.set_tint(Qt::red);
    choose_and_wait_for_rows(window, project);
    QTRY_COMPARE(reader.call_count(), 60);

    reader.set_tint(Qt::blue);
    QVERIFY(touch_pictures(project));
    choose_and_wait_for_rows(window, project);
    QTRY_VERIFY(load_finished(app.lists.loading));
    reader.open_all();
    app.lists.loading.threads.decoding.waitForDone();
    QCoreApplication::processEvents();

    const QHash<QString, QImage> icons = shown_icons(app);
    QCOMPARE(icons.size(), 60);
    for (auto icon = icons.cbegin(); icon != icons.cend(); ++icon)
        QCOMPARE(icon.value(), filled(Qt::blue));
    for (const QString &id : shown_row_ids(app))
        QCOMPARE(cached_thumbnail(app, id), filled(Qt::blue));
}

// Closing the window while every pool thread is making a thumbnail: it waits for
// those, begins no other, and nothing reaches the lists after.
void TestThumbnailArrival::closing_waits_only_for_thumbnails_under_way() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    auto window = std::make_unique<TestWindow>();
    read_through(window->app, reader);
    const int threads = window->app.lists.loading.threads.decoding.maxThreadCount();
    QVERIFY(threads < 60);
    choose_and_wait_for_rows(*window, project);
    QTRY_COMPARE(reader.call_count(), threads);

    std::atomic<bool> closing{false};
    std::thread opener([&] {
        while (!closing)
            std::this_thread::yield();
        // Lets the window's destruction reach its wait first.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        reader.open_all();
    });
    closing = true;
    window.reset();
    opener.join();
    QCOMPARE(reader.call_count(), threads);
    QCoreApplication::processEvents();
}

// Closing the window straight after a choice, while the files are read and the
// rows of the load before wait to be deleted: the read is waited for, its rows
// never made, no thumbnail begun.
void TestThumbnailArrival::closing_before_the_rows_are_in() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    HeldReader reader;
    reader.open_all();
    auto window = std::make_unique<TestWindow>();
    window->choose(project);
    QCOMPARE(row_ids(window->app.lists.left_tree).size(), 30);
    read_through(window->app, reader);
    window->next_answer = project;
    QTest::mouseClick(window->app.choose_button, Qt::LeftButton);
    QVERIFY(window->app.lists.loading.rows_pending);
    window.reset();
    QCoreApplication::processEvents();
    QCOMPARE(reader.call_count(), 0);
}

// Back in a view shown before, every thumbnail is the one made then: no picture
// is read again but the one that changed in between, and the row of one that went
// shows the placeholder.
void TestThumbnailArrival::view_mode_click_back_reads_no_picture_again() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    std::atomic<int> reads{0};
    TestWindow window;
    App &app = window.app;
    count_reads(app, reads);
    window.choose(project);
    QCOMPARE(reads.load(), 60);
    const QHash<QString, QImage> first = shown_icons(app);
    QImage l1(20, 10, QImage::Format_RGB32);
    l1.fill(HeldReader::colour_of(u"L1.png"_s));
    QCOMPARE(first.value(u"L1"_s), argb(l1));

    click_and_load(app, app.radio_car);
    QCOMPARE(reads.load(), 65);
    QImage changed(30, 30, QImage::Format_RGB32);
    changed.fill(Qt::black);
    QVERIFY(write_picture(project, u"L7.png"_s, changed));
    QVERIFY(QFile::remove(project + u"/Lokbilder/L8.png"_s));

    click_and_load(app, app.radio_loco);
    QCOMPARE(reads.load(), 66);
    QHash<QString, QImage> expected = first;
    expected.insert(u"L7"_s, argb(changed));
    expected.insert(u"L8"_s, placeholder());
    QCOMPARE(shown_icons(app), expected);
}

void TestThumbnailArrival::kept_thumbnails_are_those_of_the_last_two_loads() {
    QStringList projects;
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s}) {
        projects.append(write_project(name));
        QVERIFY(!projects.constLast().isEmpty());
    }
    TestWindow window;
    const auto kept_in = [&window](const QString &project) {
        int kept = 0;
        for (const QString &path : window.app.lists.loading.kept_thumbnails.keys())
            kept += QDir::cleanPath(path).startsWith(project + u'/');
        return kept;
    };
    for (const QString &project : projects)
        window.choose(project);
    QCOMPARE(kept_in(projects[0]), 0);
    QCOMPARE(kept_in(projects[1]), 60);
    QCOMPARE(kept_in(projects[2]), 60);
}

// The kept thumbnails a load finds stay kept with it, even where the lists' table of
// them changed while the files were read.
void TestThumbnailArrival::a_load_keeps_the_thumbnails_it_found_kept() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    std::atomic<int> reads{0};
    TestWindow window;
    App &app = window.app;
    count_reads(app, reads);
    window.choose(project);
    const QHash<QString, QImage> first = shown_icons(app);
    click_and_load(app, app.radio_car);
    QCOMPARE(reads.load(), 65);

    QTest::mouseClick(app.radio_loco, Qt::LeftButton);
    app.lists.loading.kept_thumbnails.clear();
    QVERIFY(wait_for_load(app));
    QCOMPARE(reads.load(), 65);
    QCOMPARE(shown_icons(app), first);
    QCOMPARE(app.lists.loading.kept_thumbnails.size(), 65);
}

// As a picture that another program holds open on Windows: the next load tries it
// again, though the file looks the same.
void TestThumbnailArrival::a_picture_that_could_not_be_read_is_read_again() {
    const QString project = write_project();
    QVERIFY(!project.isEmpty());
    std::atomic<int> reads{0};
    std::atomic<bool> l3_held{true};
    TestWindow window;
    App &app = window.app;
    app.lists.loading.read_thumbnail_file = [&](const QString &path, FileStamp &stamp) {
        ++reads;
        if (l3_held && QFileInfo(path).completeBaseName() == u"L3"_s) {
            stamp = {};
            return QImage();
        }
        return read_thumbnail(path, thumbnail_box, &stamp);
    };
    window.choose(project);
    QCOMPARE(shown_icons(app).value(u"L3"_s), placeholder());
    click_and_load(app, app.radio_car);

    l3_held = false;
    click_and_load(app, app.radio_loco);
    QCOMPARE(reads.load(), 66);
    QImage l3(20, 10, QImage::Format_RGB32);
    l3.fill(HeldReader::colour_of(u"L3.png"_s));
    QCOMPARE(shown_icons(app).value(u"L3"_s), argb(l3));
}

QTEST_MAIN(TestThumbnailArrival)
#include "test_thumbnail_arrival.moc"
