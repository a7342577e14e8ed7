// The properties that the fuzz targets check, on the seed corpus of fuzz/ and on
// every input that a fuzz run ever found failing (fuzz_failures/): an ordinary
// test, so that every build checks them without a fuzzer.

#include "reader_properties.h"
#include "rewrite_properties.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every file of the target's seed corpus and of its failures, as rows.
void add_input_rows(const QString &target) {
    QTest::addColumn<QString>("path");
    const QString corpus = QStringLiteral(FUZZ_CORPUS_DIR) + u'/' + target;
    QVERIFY2(QFileInfo(corpus).isDir(), qPrintable(corpus));
    const QList<std::pair<QString, QString>> dirs = {
        {u"seed"_s, corpus}, {u"failure"_s, QStringLiteral(FUZZ_FAILURES_DIR) + u'/' + target}};
    for (const auto &[kind, dir] : dirs) {
        QDirIterator it(dir, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::addRow("%s %s", qPrintable(kind), qPrintable(QFileInfo(path).fileName()))
                << path;
        }
    }
}

} // namespace

class TestFuzzFixtures : public QObject {
    Q_OBJECT

private slots:
    void rewrite_properties_hold_data();
    void rewrite_properties_hold();
    void reader_properties_hold_data();
    void reader_properties_hold();
};

void TestFuzzFixtures::rewrite_properties_hold_data() {
    add_input_rows(u"rewrite"_s);
}

void TestFuzzFixtures::rewrite_properties_hold() {
    QFETCH(QString, path);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(
        rewrite_property_failure(input.readAll(), scratch.filePath(u"WDVehicles_Stat_1.dat"_s)),
        QString());
}

void TestFuzzFixtures::reader_properties_hold_data() {
    add_input_rows(u"reader"_s);
}

void TestFuzzFixtures::reader_properties_hold() {
    QFETCH(QString, path);

    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(reader_property_failure(input.readAll()), QString());
}

QTEST_GUILESS_MAIN(TestFuzzFixtures)
#include "test_fuzz_fixtures.moc"
