// The pictures of a demo project: one seed always writes the same files, and the
// photo kind's are JPEGs of a photograph's size and detail, not flat drawings.

#include "demo_project.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Used both to write the project and as the number of pictures expected from it.
constexpr int vehicles = 8;

// The picture files of a demo project written into `folder`, by name.
QMap<QString, QByteArray> written_pictures(const QString &folder, const QString &pictures,
                                           quint32 seed) {
    // Stays empty when the project cannot be written, and lacks a file that cannot be opened;
    // callers must check its size before comparing, as two empty maps are equal.
    QMap<QString, QByteArray> files;
    if (!write_demo_project(folder, {vehicles, 2, pictures, seed}))
        return files;
    const QDir picture_dir(folder + u"/Lokbilder"_s);
    for (const QString &name : picture_dir.entryList(QDir::Files)) {
        QFile file(picture_dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

} // namespace

class TestDemoPictures : public QObject {
    Q_OBJECT

private slots:
    void one_seed_writes_the_same_pictures_data();
    void one_seed_writes_the_same_pictures();
    void photos_are_large_and_detailed();
};

void TestDemoPictures::one_seed_writes_the_same_pictures_data() {
    QTest::addColumn<QString>("pictures");
    QTest::newRow("photo") << u"photo"_s;
    QTest::newRow("jpeg") << u"jpeg"_s;
    QTest::newRow("mixed") << u"mixed"_s;
}

void TestDemoPictures::one_seed_writes_the_same_pictures() {
    QFETCH(QString, pictures);
    QTemporaryDir first;
    QTemporaryDir again;
    QTemporaryDir other_seed;
    // Each run gets a folder of its own, so no run can pick up pictures left by another.
    const QMap<QString, QByteArray> written = written_pictures(first.path(), pictures, 7);
    QVERIFY(!written.isEmpty());
    QCOMPARE(written_pictures(again.path(), pictures, 7), written);
    const QMap<QString, QByteArray> other = written_pictures(other_seed.path(), pictures, 8);
    QVERIFY(!other.isEmpty());
    QVERIFY(other != written);
}

void TestDemoPictures::photos_are_large_and_detailed() {
    QTemporaryDir photo_dir;
    QTemporaryDir drawing_dir;
    const QMap<QString, QByteArray> photos = written_pictures(photo_dir.path(), u"photo"_s, 1);
    const QMap<QString, QByteArray> drawings = written_pictures(drawing_dir.path(), u"jpeg"_s, 1);
    // One picture for each vehicle. The same seed must also give both kinds the same names, or
    // drawings.value() below would return an empty array and the comparison with it would pass for
    // nothing.
    QCOMPARE(photos.size(), vehicles);
    QCOMPARE(photos.keys(), drawings.keys());
    for (auto photo = photos.cbegin(); photo != photos.cend(); ++photo) {
        // Both bounds are exclusive. A photo of 70,000 bytes, for example, passes here, and passes
        // the next check if its drawing has at most 23,333 bytes.
        QVERIFY2(photo.value().size() > 60'000 && photo.value().size() < 95'000,
                 qPrintable(photo.key() % u": "_s % QString::number(photo.value().size())));
        // The same vehicle drawn flat makes a fraction of the bytes.
        QVERIFY(photo.value().size() > 3 * drawings.value(photo.key()).size());
        // Bytes that cannot be decoded give a null image, whose size of 0 × 0 fails the
        // comparison.
        QImage image = QImage::fromData(photo.value(), "JPEG");
        QCOMPARE(image.size(), QSize(640, 480));
    }
}

QTEST_MAIN(TestDemoPictures)
#include "test_demo_pictures.moc"
