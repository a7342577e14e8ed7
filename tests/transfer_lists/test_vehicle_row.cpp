// A row hands the list the texts and identifiers it was made with, and what is
// set on it later, telling the list of every change.

#include "vehicle_row.h"

#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Makes a VehicleRow, an item for a QTreeWidget, and checks what it answers for each column and
// role, first alone and then inside a tree. make_row gives all tests the same row, with an icon
// from filled_icon. The later changes come from a data table, and each must be readable from the
// row and from the tree's model and be announced by one signal.
QIcon filled_icon(QColor colour) {
    QPixmap pixmap(4, 4);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The caller owns the row: one test holds it in a unique_ptr, the other gives it to a tree, which
// deletes its items.
VehicleRow *make_row() {
    return new VehicleRow(u"C:/P/Vehicles/Lok.dat::7"_s, {u"C:/P/Vehicles/Lok.dat"_s, u"7"_s},
                          {u"   7"_s, u"Damplok"_s, u"E 10"_s, u"3"_s, u"Fleischer"_s},
                          QSize(120, 36), filled_icon(Qt::gray));
}

} // namespace

class TestVehicleRow : public QObject {
    Q_OBJECT

private slots:
    void shows_what_it_was_made_with();
    void shows_what_is_set_later_data();
    void shows_what_is_set_later();
};

void TestVehicleRow::shows_what_it_was_made_with() {
    std::unique_ptr<VehicleRow> row(make_row());
    QCOMPARE(row->text(0), u"   7"_s);
    QCOMPARE(row->text(1), u"Damplok"_s);
    QCOMPARE(row->text(4), u"Fleischer"_s);
    // Five texts fill columns 0 to 4; a column past them gives an empty string.
    QCOMPARE(row->text(5), QString());
    QCOMPARE(row->data(0, row_id_role).toString(), u"C:/P/Vehicles/Lok.dat::7"_s);
    QCOMPARE(row->data(0, row_file_role).toString(), u"C:/P/Vehicles/Lok.dat"_s);
    QCOMPARE(row->data(0, row_vehicle_id_role).toString(), u"7"_s);
    QVERIFY(!row->data(1, row_id_role).isValid());
    QCOMPARE(row->sizeHint(0), QSize(120, 36));
    // Only column 0 carries the size; the others give the invalid default QSize.
    QCOMPARE(row->sizeHint(1), QSize());
    QCOMPARE(row->icon(0).pixmap(4).toImage().pixelColor(0, 0), QColor(Qt::gray));
}

// The rows cover texts, an identifier, the size and a role that the row was not made with.
void TestVehicleRow::shows_what_is_set_later_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("ID text") << 0 << int(Qt::DisplayRole) << QVariant(u"   8"_s);
    QTest::newRow("data cell") << 3 << int(Qt::EditRole) << QVariant(u"12"_s);
    QTest::newRow("identifier") << 0 << int(row_id_role) << QVariant(u"C:/Q::8"_s);
    QTest::newRow("size") << 0 << int(Qt::SizeHintRole) << QVariant(QSize(100, 40));
    QTest::newRow("tool tip, held by the item") << 2 << int(Qt::ToolTipRole) << QVariant(u"Tip"_s);
}

void TestVehicleRow::shows_what_is_set_later() {
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QTreeWidget tree;
    tree.setColumnCount(5);
    VehicleRow *row = make_row();
    tree.addTopLevelItem(row);
    // The item must be in the tree before this, since it reports changes through the tree's model;
    // a spy made now also misses the insertion's own signals.
    QSignalSpy changes(tree.model(), &QAbstractItemModel::dataChanged);

    row->setData(column, role, value);
    QCOMPARE(row->data(column, role), value);
    // The same value is asked for through the model, the way a view gets it.
    QCOMPARE(tree.model()->data(tree.model()->index(0, column), role), value);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.constFirst().at(0).toModelIndex().column(), column);
}

QTEST_MAIN(TestVehicleRow)
#include "test_vehicle_row.moc"
