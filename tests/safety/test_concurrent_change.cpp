// Another program (the host itself) changes a vehicle file while a move has read
// it and not yet replaced it. The seam of safe_replace_seam.h plays that program
// at the last moment before the replacement: a move must then fail and write
// nothing, so that the other program's change survives.

#include "fault_names.h"
#include "file_bytes.h"
#include "safe_replace.h"
#include "safe_replace_seam.h"
#include "safety_fixture.h"
#include "vehicle_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class TestConcurrentChange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void change_before_replace_data();
    void change_before_replace();
    void file_removed_after_its_read_stays_removed();

private:
    QString file() const { return dir->filePath(sample_name); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestConcurrentChange::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestConcurrentChange::cleanup() {
    set_before_unchanged_check({});
    dir.reset();
}

void TestConcurrentChange::change_before_replace_data() {
    QTest::addColumn<bool>("removes");        // the other program removes the file
    QTest::addColumn<QByteArray>("written");  // else, what it writes into it
    QTest::addColumn<FileFault>("fault");     // what the move reports; none when it may go ahead
    QTest::addColumn<QByteArray>("expected"); // the file afterwards; empty when gone

    const QByteArray other_code = sample_file(2);
    QTest::newRow("sets another code") << false << other_code << FileFault::changed << other_code;
    const QByteArray appended = sample_file(0) + "9\tNeu\t0\r\n";
    QTest::newRow("adds a vehicle") << false << appended << FileFault::changed << appended;
    const QByteArray shortened = sample_file(0).chopped(2);
    QTest::newRow("drops the last line end")
        << false << shortened << FileFault::changed << shortened;
    QTest::newRow("empties the file")
        << false << QByteArray() << FileFault::changed << QByteArray();
    QTest::newRow("removes the file") << true << QByteArray() << FileFault::missing << QByteArray();
    // Saving the same bytes again loses nothing: the move goes ahead.
    QTest::newRow("writes the same bytes")
        << false << sample_file(0) << FileFault::none << sample_file(1);
}

void TestConcurrentChange::change_before_replace() {
    QFETCH(bool, removes);
    QFETCH(QByteArray, written);
    QFETCH(FileFault, fault);
    QFETCH(QByteArray, expected);

    QVERIFY(write_bytes(file(), sample_file(0)));
    QStringList hook_paths;
    set_before_unchanged_check([&](const QString &path) {
        hook_paths.append(path);
        if (removes)
            QFile::remove(path);
        else
            write_bytes(path, written);
    });

    QCOMPARE(update_row_file(RowKey{file(), sample_id}, 1).fault, fault);
    QCOMPARE(hook_paths, QStringList{file()});
    if (removes) {
        QVERIFY(!QFileInfo::exists(file()));
        QCOMPARE(entries(dir->path()), QStringList());
    } else {
        QCOMPARE(read_bytes(file()), expected);
        QCOMPARE(entries(dir->path()), QStringList{sample_name});
    }
}

// Removed after its read, before the replacement begins (the test above removes
// it at the replacement's last look): a replacement that made the file again
// would bring back what the other program removed.
void TestConcurrentChange::file_removed_after_its_read_stays_removed() {
    const QByteArray read = sample_file(0);
    QCOMPARE(replace_file_if_unchanged(file(), read, sample_file(1)).fault, FileFault::missing);
    QCOMPARE(entries(dir->path()), QStringList());
}

QTEST_GUILESS_MAIN(TestConcurrentChange)
#include "test_concurrent_change.moc"
