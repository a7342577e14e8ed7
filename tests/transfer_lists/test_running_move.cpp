// A move while it writes its files, on its own thread: the window holds what could
// change the files or the lists, shows the progress of a move that lasts, stops
// after the file being written when cancelled, and lets a file being written
// finish when the window goes away.

#include "file_bytes.h"
#include "list_reading.h"
#include "moving.h"
#include "safe_replace_seam.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Holds each file's replacement, on the move's thread, until the test lets it go.
struct FileGate {
    QSemaphore entered;
    QSemaphore go;

    FileGate() {
        set_before_unchanged_check([this](const QString &) {
            entered.release();
            go.acquire();
        });
    }
    ~FileGate() {
        go.release(1000);
        set_before_unchanged_check({});
    }
    // Waits until `files` files have reached their replacement.
    bool reached(int files) {
        return QTest::qWaitFor([&] { return entered.available() >= files; }, 10000);
    }
};

} // namespace

class TestRunningMove : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cancel_stops_after_the_file_being_written();
    void window_holds_its_controls_meanwhile();
    void closed_window_lets_the_file_being_written_finish();

private:
    // Four files of two locomotives each on the layout, 11 and 12 in file 1, 21 and
    // 22 in file 2 and so on, all selected in the layout list of the window, which
    // shows them in that order.
    void load_four_files(TestWindow &w);
    QByteArray file_bytes(int file, const QString &code) const;

    std::unique_ptr<TestFolders> folders;
};

void TestRunningMove::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

QByteArray TestRunningMove::file_bytes(int file, const QString &code) const {
    return hand_file_content(numbered_vehicles(10 * file + 1, 2, code));
}

void TestRunningMove::load_four_files(TestWindow &w) {
    QVERIFY(w.on_screen());
    for (int file = 1; file <= 4; ++file)
        QVERIFY(write_hand_file(folders->work.path(), file, file_bytes(file, u"0"_s)));
    w.choose(folders->work.path());
    // In the order of the IDs, whatever the order the folder lists its files in.
    click_heading(w.app.lists.left_tree, 0);
    w.app.lists.left_tree->selectAll();
    QCOMPARE(selected_ids(w.app.lists.left_tree).size(), 8);
}

void TestRunningMove::cancel_stops_after_the_file_being_written() {
    TestWindow w;
    load_four_files(w);
    FileGate gate;

    QTest::mouseClick(w.app.btn_right, Qt::LeftButton);
    QVERIFY(gate.reached(1));
    QVERIFY(move_running(w.app.lists));
    // A move that lasts shows its progress.
    QTRY_VERIFY(w.app.move_progress && w.app.move_progress->isVisible());
    QCOMPARE(w.app.move_progress->labelText(), u"Flytter 0 af 8 køretøjer …"_s);
    auto *cancel = w.app.move_progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), u"Annuller"_s);
    QTest::mouseClick(cancel, Qt::LeftButton);
    gate.go.release(1000);
    QVERIFY(wait_for_move(w.app));

    const QString project = folders->work.path();
    QCOMPARE(read_bytes(hand_file_path(project, 1)), file_bytes(1, u"1"_s));
    for (int file = 2; file <= 4; ++file)
        QCOMPARE(read_bytes(hand_file_path(project, file)), file_bytes(file, u"0"_s));
    QCOMPARE(gate.entered.available(), 1);
    QCOMPARE(row_ids(w.app.lists.right_tree), (QStringList{u"11"_s, u"12"_s}));
    const QStringList stayed = {u"21"_s, u"22"_s, u"31"_s, u"32"_s, u"41"_s, u"42"_s};
    QCOMPARE(row_ids(w.app.lists.left_tree), stayed);
    QCOMPARE(selected_ids(w.app.lists.left_tree), stayed);
    QVERIFY(!w.app.move_progress);
    QCOMPARE(w.notices, QStringList{});
}

void TestRunningMove::window_holds_its_controls_meanwhile() {
    TestWindow w;
    load_four_files(w);
    FileGate gate;
    QWidget *const held[] = {w.app.btn_right, w.app.btn_left,     w.app.radio_loco,
                             w.app.radio_car, w.app.da_button,    w.app.en_button,
                             w.app.de_button, w.app.choose_button};

    QTest::mouseClick(w.app.btn_right, Qt::LeftButton);
    QVERIFY(gate.reached(1));
    for (QWidget *widget : held)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    for (QTreeView *tree : {w.app.lists.left_tree, w.app.lists.right_tree})
        QVERIFY(!tree->header()->sectionsClickable());
    // A view-mode click, a language switch and a heading click change nothing.
    QTest::mouseClick(w.app.radio_car, Qt::LeftButton);
    QTest::mouseClick(w.app.en_button, Qt::LeftButton);
    click_heading(w.app.lists.left_tree, 0);
    gate.go.release(1000);
    QVERIFY(wait_for_move(w.app));

    for (QWidget *widget : held)
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(w.app.radio_loco->isChecked());
    QCOMPARE(w.app.lists.view_mode, ViewMode::locos);
    QCOMPARE(w.app.current_lang, u"da"_s);
    QCOMPARE(row_ids(w.app.lists.right_tree),
             (QStringList{u"11"_s, u"12"_s, u"21"_s, u"22"_s, u"31"_s, u"32"_s, u"41"_s, u"42"_s}));
    QCOMPARE(read_bytes(hand_file_path(folders->work.path(), 4)), file_bytes(4, u"1"_s));
}

void TestRunningMove::closed_window_lets_the_file_being_written_finish() {
    auto w = std::make_unique<TestWindow>();
    load_four_files(*w);
    std::atomic<int> reached{0};
    set_before_unchanged_check([&reached](const QString &) {
        ++reached;
        QThread::msleep(300);
    });
    const auto cleanup = qScopeGuard([] { set_before_unchanged_check({}); });

    QTest::mouseClick(w->app.btn_right, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&reached] { return reached > 0; }, 10000));
    w->app.root->close();
    w.reset();

    const QString project = folders->work.path();
    QCOMPARE(reached.load(), 1);
    QCOMPARE(read_bytes(hand_file_path(project, 1)), file_bytes(1, u"1"_s));
    for (int file = 2; file <= 4; ++file)
        QCOMPARE(read_bytes(hand_file_path(project, file)), file_bytes(file, u"0"_s));
    // Nothing half replaced: no temporary file beside the vehicle files.
    QCOMPARE(QDir(QFileInfo(hand_file_path(project, 1)).path()).entryList(QDir::Files).size(), 4);
}

QTEST_MAIN(TestRunningMove)
#include "test_running_move.moc"
