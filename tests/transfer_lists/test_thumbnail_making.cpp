// How seldom the pool that makes a load's thumbnails wakes the window's thread:
// once for the results that come until it has taken them all, and once more for
// the last job, which it must not leave waiting.

#include "thumbnail_making.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <atomic>

class TestThumbnailMaking : public QObject {
    Q_OBJECT

private slots:
    void asks_once_until_taken_and_for_the_last_job();
};

void TestThumbnailMaking::asks_once_until_taken_and_for_the_last_job() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto work = std::make_shared<ThumbnailWork>();
    for (int i = 0; i < 4; ++i) {
        const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("picture") > 0);
        work->jobs.push_back({QString::number(i), path, std::nullopt});
    }
    QSemaphore permits;
    work->read = [&permits](const QString &path, FileStamp &stamp) {
        stamp = file_stamp(path);
        permits.acquire();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    };
    std::atomic<int> asked{0};
    work->results_waiting = [&asked] { ++asked; };
    QThreadPool pool;
    start_thumbnail_work(pool, work, 1);

    bool more = true;
    permits.release(1);
    QTRY_COMPARE(asked.load(), 1);
    QCOMPARE(take_results(*work, 10, more).size(), std::size_t(1));
    QVERIFY(!more);
    QVERIFY(!all_made(*work));

    // Taken all, the next result asks again; the one after it does not, the last does.
    permits.release(3);
    QVERIFY(pool.waitForDone(5000));
    QCOMPARE(asked.load(), 3);
    QVERIFY(all_made(*work));
    QCOMPARE(take_results(*work, 10, more).size(), std::size_t(3));
    QVERIFY(!more);
}

QTEST_GUILESS_MAIN(TestThumbnailMaking)
#include "test_thumbnail_making.moc"
