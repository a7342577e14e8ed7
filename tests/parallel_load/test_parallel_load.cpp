// The load makes thumbnails on the lists' thread pool, as the rows are made. Whatever
// the number of threads, once the load has finished it must give the very lists
// that adding one record after another with insert_row gives: the same rows in the same order,
// with the same texts, identifiers and thumbnail pixels, also for pictures that are missing,
// broken or claim a size no memory would hold.

#include "app_state.h"
#include "demo_project.h"
#include "load_rows.h"
#include "picture_thumbnail.h"
#include "start_up.h"
#include "test_window.h"
#include "vehicle_lists.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QtEndian>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a row of a list shows and holds.
struct ListRow {
    QString id;
    QString file;
    QString vehicle_id;
    QStringList texts;
    QImage icon;
    QImage thumbnail; // the row's entry of image_cache
};

QList<ListRow> rows_of(const VehicleLists &lists, const QTreeView *tree) {
    QList<ListRow> rows;
    for (int i = 0; i < tree->model()->rowCount(); ++i) {
        const QModelIndex cell = tree->model()->index(i, 0);
        ListRow row;
        row.id = cell.data(row_id_role).toString();
        row.file = cell.data(row_file_role).toString();
        row.vehicle_id = cell.data(row_vehicle_id_role).toString();
        for (int column = 0; column < tree->model()->columnCount(); ++column)
            row.texts.append(cell.siblingAtColumn(column).data().toString());
        row.icon = cell.data(Qt::DecorationRole).value<QIcon>().pixmap(thumbnail_box).toImage();
        row.thumbnail = lists.loading.image_cache.value(row.id).toImage();
        rows.append(row);
    }
    return rows;
}

struct BothLists {
    QList<ListRow> left;
    QList<ListRow> right;
};

BothLists rows_of(const VehicleLists &lists) {
    return {rows_of(lists, lists.left_tree), rows_of(lists, lists.right_tree)};
}

// Appends the record's row to the list that `standort` and the view mode choose,
// if any, with its thumbnail read at once.
void insert_row(VehicleLists &lists, const VehicleRecord &row, const QString &standort) {
    const std::optional<Side> side = side_of(lists.view_mode, standort);
    if (!side)
        return;
    const RowKey key{row.file, row.id};
    const QString id = row_id(key);
    // Two lines with one ID in one file share an identifier: as in a load, the
    // first one shown stands for both.
    if (lists.loading.image_cache.contains(id))
        return;
    const QImage image = vehicle_thumbnail(lists.lokbilder_dir, row.picture);
    const QPixmap thumbnail = image.isNull() ? placeholder_thumbnail() : QPixmap::fromImage(image);
    lists.loading.image_cache.insert(id, thumbnail);
    list_rows(tree_of(lists, *side)).append(make_row(key, row, QIcon(thumbnail)));
}

// The lists insert_row builds from the loaded records, one after another on this
// thread: the load as it was before it used the thread pool.
BothLists rows_one_by_one(const VehicleLists &loaded) {
    QTreeView left_tree;
    QTreeView right_tree;
    QLabel left_count;
    QLabel right_count;
    VehicleLists lists;
    lists.left_tree = &left_tree;
    lists.right_tree = &right_tree;
    for (QTreeView *tree : {&left_tree, &right_tree})
        tree->setModel(new VehicleListModel(tree));
    lists.left_count_label = &left_count;
    lists.right_count_label = &right_count;
    lists.view_mode = loaded.view_mode;
    lists.data_dir = loaded.data_dir;
    lists.lokbilder_dir = loaded.lokbilder_dir;
    lists.all_rows = loaded.all_rows;
    for (const VehicleRecord &record : std::as_const(lists.all_rows))
        insert_row(lists, record, record.standort);
    return rows_of(lists);
}

void compare_rows(const QList<ListRow> &actual, const QList<ListRow> &expected) {
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].id, expected[i].id);
        QCOMPARE(actual[i].file, expected[i].file);
        QCOMPARE(actual[i].vehicle_id, expected[i].vehicle_id);
        QCOMPARE(actual[i].texts, expected[i].texts);
        QCOMPARE(actual[i].icon, expected[i].icon);
        QCOMPARE(actual[i].thumbnail, expected[i].thumbnail);
    }
}

void compare_lists(const BothLists &actual, const BothLists &expected) {
    compare_rows(actual.left, expected.left);
    if (QTest::currentTestFailed())
        return;
    compare_rows(actual.right, expected.right);
}

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray png_chunk(QByteArrayView type, QByteArrayView data) {
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    const QByteArray body = type.toByteArray() + data.toByteArray();
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(body), crc.data());
    return chunk + body + crc;
}

// A valid PNG signature and header for a `size` RGB picture, then a few bytes of
// image data and the end: readers see the size, and only decoding can fail.
QByteArray png_claiming(QSize size) {
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + png_chunk("IHDR", header) +
           png_chunk("IDAT", QByteArrayLiteral("\x78\x9c\x01\x00\x00\xff\xff")) +
           png_chunk("IEND", {});
}

bool write_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QSize huge_size{30000, 30000};

} // namespace

class TestParallelLoad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_matches_one_thread_data();
    void load_matches_one_thread();
    void huge_picture_is_not_decoded();

private:
    // The demo project with every kind of picture, some missing, and beside them
    // a truncated JPEG, a file of noise and a PNG whose header claims 30000 × 30000
    // pixels; one vehicle's ID comes twice in its file, on a line of its own.
    void write_project();
    void load_project();
    void use_threads(int threads);
    QString picture(const QString &name) const;

    std::unique_ptr<QTemporaryDir> settings;
    std::unique_ptr<QTemporaryDir> project;
    std::unique_ptr<App> app;
};

void TestParallelLoad::init() {
    settings = std::make_unique<QTemporaryDir>();
    project = std::make_unique<QTemporaryDir>();
    QVERIFY(settings->isValid() && project->isValid());
    write_project();
    qputenv("APPDATA", QFile::encodeName(settings->path()));
    app = std::make_unique<App>();
    app->ask_folder = [this](QWidget *, const QString &) { return project->path(); };
    start_up(*app);
    app->root->show();
    QVERIFY(QTest::qWaitForWindowExposed(app->root.get()));
}

void TestParallelLoad::cleanup() {
    app.reset();
    project.reset();
    settings.reset();
}

QString TestParallelLoad::picture(const QString &name) const {
    return project->filePath(u"Lokbilder/"_s + name);
}

void TestParallelLoad::write_project() {
    // One picture in ten is missing; with this seed vehicles 1001 to 1004 have theirs:
    // a large JPEG, a PNG, a small JPEG and a BMP.
    QVERIFY(write_demo_project(project->path(), DemoOptions{120, 3, u"mixed"_s, 1}));
    for (const QString &name : {u"1001.jpg"_s, u"1002.png"_s, u"1003.jpg"_s, u"1004.bmp"_s})
        QVERIFY2(QFile::exists(picture(name)), qPrintable(name));
    const QByteArray jpeg = read_file(picture(u"1001.jpg"_s));
    QVERIFY(jpeg.size() > 400);
    QVERIFY(write_file(picture(u"1001.jpg"_s), jpeg.left(400)));
    QVERIFY(write_file(picture(u"1002.png"_s), QByteArray(3000, '\x5a')));
    QVERIFY(write_file(picture(u"1003.jpg"_s), png_claiming(huge_size)));
    QCOMPARE(QImageReader(picture(u"1003.jpg"_s)).size(), huge_size);

    // Vehicle 1001 is the first line of the first file; its ID comes again at the end
    // with each other location code in turn, so that some view shows both lines.
    const QString file = project->filePath(u"Vehicles/WDVehicles_Stat_1.dat"_s);
    QByteArray content = read_file(file);
    const qsizetype start = content.indexOf("\n1001\t") + 1;
    QVERIFY(start > 0);
    const QByteArray line = content.mid(start, content.indexOf('\n', start) + 1 - start);
    const QList<QByteArray> fields = line.split('\t');
    for (const char code : {'0', '1', '2', '3'}) {
        QList<QByteArray> twin = fields;
        twin[2] = QByteArray(1, code);
        twin[19] = "1004.bmp";
        content += twin.join('\t');
    }
    QVERIFY(write_file(file, content));
}

void TestParallelLoad::load_project() {
    click_and_load(*app, app->choose_button);
}

void TestParallelLoad::use_threads(int threads) {
    app->lists.loading.threads.decoding.setMaxThreadCount(threads);
}

void TestParallelLoad::load_matches_one_thread_data() {
    QTest::addColumn<int>("view_mode");
    QTest::newRow("locomotives and cars") << 0;
    QTest::newRow("wagons and trailers") << 1;
}

void TestParallelLoad::load_matches_one_thread() {
    QFETCH(int, view_mode);
    QRadioButton *mode_button = view_mode == 0 ? app->radio_loco : app->radio_car;

    use_threads(8);
    load_project();
    click_and_load(*app, mode_button);
    QCOMPARE(int(app->lists.view_mode), view_mode);
    const BothLists parallel = rows_of(app->lists);
    QVERIFY(parallel.left.size() > 20);
    QVERIFY(parallel.right.size() > 20);

    compare_lists(parallel, rows_one_by_one(app->lists));
    if (QTest::currentTestFailed())
        return;

    use_threads(1);
    load_project();
    click_and_load(*app, mode_button);
    compare_lists(rows_of(app->lists), parallel);
}

void TestParallelLoad::huge_picture_is_not_decoded() {
    QVERIFY(read_thumbnail(picture(u"1003.jpg"_s)).isNull());

    use_threads(8);
    load_project();
    const QString file =
        QDir::toNativeSeparators(project->filePath(u"Vehicles/WDVehicles_Stat_3.dat"_s));
    const QString id = row_id({file, u"1003"_s});
    // The view that shows the vehicle depends on its location code.
    if (!app->lists.loading.image_cache.contains(id))
        click_and_load(*app, app->radio_car);
    QVERIFY(app->lists.loading.image_cache.contains(id));
    QCOMPARE(app->lists.loading.image_cache.value(id).toImage(), placeholder_image(thumbnail_box));
}

QTEST_MAIN(TestParallelLoad)
#include "test_parallel_load.moc"
