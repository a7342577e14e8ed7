// A list's rows as its view reads them, and the view's hold on a row while the
// rows are put in another order or move between lists.

#include "vehicle_list_model.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Builds rows by hand, puts them in a VehicleListModel and reads back, through the model's roles,
// flags and signals, what a view would get. make_rows turns a list of IDs into rows and ids_of
// turns a model back into IDs, so a test can compare a whole order at once. The reorder test runs
// once per data row with a tree view attached; the move test takes a row out of one model and
// gives it to another. The icons are pixmaps, which need the GUI application that QTEST_MAIN
// makes.
RowPointer make_row(const QString &id) {
    auto row = std::make_unique<VehicleRow>();
    // The first text is padded and the fourth is the bare ID, so a test can tell the shown text "
    // 7" from the ID "7".
    row->texts = {u"   "_s + id, u"Lok "_s + id, u"E "_s + id, id, u"Fleischer"_s};
    row->key = {u"C:/P/Vehicles/Lok.dat"_s, id};
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::gray);
    row->thumbnail = QIcon(pixmap);
    return row;
}

std::vector<RowPointer> make_rows(const QStringList &ids) {
    std::vector<RowPointer> rows;
    for (const QString &id : ids)
        rows.push_back(make_row(id));
    return rows;
}

// Reads through index() and data() as a view does, at column 0, where the model keeps a row's
// identifiers.
QStringList ids_of(const VehicleListModel &model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(row_vehicle_id_role).toString());
    return ids;
}

} // namespace

class TestVehicleListModel : public QObject {
    Q_OBJECT

private slots:
    void hands_the_view_each_cell();
    void reorder_data();
    void reorder();
    void a_row_moves_with_its_values();
};

void TestVehicleListModel::hands_the_view_each_cell() {
    VehicleListModel model;
    model.append(make_rows({u"7"_s}));
    model.setHeaderData(1, Qt::Horizontal, u"Beskrivelse"_s);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), int(row_text_count));
    const QModelIndex id_cell = model.index(0, 0);
    QCOMPARE(id_cell.data().toString(), u"   7"_s);
    QCOMPARE(model.index(0, 4).data().toString(), u"Fleischer"_s);
    // make_row sets only the key; the identifier is its file and its ID joined by "::".
    QCOMPARE(id_cell.data(row_id_role).toString(), u"C:/P/Vehicles/Lok.dat::7"_s);
    QCOMPARE(id_cell.data(row_file_role).toString(), u"C:/P/Vehicles/Lok.dat"_s);
    QCOMPARE(id_cell.data(Qt::SizeHintRole).toSize(), QSize(id_column_width, row_height));
    // QIcon has no comparison operator, so one pixel of the drawn icon stands for the whole.
    QCOMPARE(id_cell.data(Qt::DecorationRole).value<QIcon>().pixmap(4).toImage().pixelColor(0, 0),
             QColor(Qt::gray));
    // The icon and the identifiers belong to column 0; another column answers with an invalid
    // QVariant.
    QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.index(0, 1).data(row_id_role).isValid());
    QVERIFY(model.flags(id_cell) & Qt::ItemNeverHasChildren);
    QVERIFY(!(model.flags(id_cell) & Qt::ItemIsDragEnabled));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Beskrivelse"_s);
    QVERIFY(!model.setHeaderData(1, Qt::Horizontal, u"x"_s, Qt::ToolTipRole));
    // The call goes through the base class, where hasChildren is public; being virtual, it still
    // gives this model's own answer.
    QVERIFY(!static_cast<QAbstractItemModel &>(model).hasChildren(id_cell));
}

// order[i] is the old row that goes to new row i. In "rotated", {1, 2, 3, 0} puts old row 1, "b",
// at row 0. The reversed order is its own inverse, so only the rotated one would show the mapping
// read the wrong way round.
void TestVehicleListModel::reorder_data() {
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("current_after");
    // The current row is the second one, "b".
    QTest::newRow("reversed") << QList<int>{3, 2, 1, 0} << QStringList{"d", "c", "b", "a"} << 2;
    QTest::newRow("unchanged") << QList<int>{0, 1, 2, 3} << QStringList{"a", "b", "c", "d"} << 1;
    QTest::newRow("rotated") << QList<int>{1, 2, 3, 0} << QStringList{"b", "c", "d", "a"} << 0;
}

void TestVehicleListModel::reorder() {
    QFETCH(QList<int>, order);
    QFETCH(QStringList, ids);
    QFETCH(int, current_after);
    VehicleListModel model;
    QTreeView view;
    view.setModel(&model);
    model.append(make_rows({u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    view.setCurrentIndex(model.index(1, 2));
    // Made after the append, so that it counts only what reorder emits: one signal, even for the
    // unchanged order.
    QSignalSpy layout_changes(&model, &QAbstractItemModel::layoutChanged);

    model.reorder(std::vector<int>(order.begin(), order.end()));
    QCOMPARE(ids_of(model), ids);
    QCOMPARE(layout_changes.size(), 1);
    // The view holds its current cell as a persistent index, which follows "b" only if reorder
    // moves the persistent indexes too.
    QCOMPARE(view.currentIndex().row(), current_after);
    QCOMPARE(view.currentIndex().column(), 2);
    QCOMPARE(view.currentIndex().siblingAtColumn(0).data(row_vehicle_id_role).toString(), u"b"_s);
}

void TestVehicleListModel::a_row_moves_with_its_values() {
    VehicleListModel from;
    VehicleListModel to;
    from.append(make_rows({u"a"_s, u"b"_s, u"c"_s}));
    to.append(make_rows({u"x"_s}));
    QSignalSpy removed(&from, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&to, &QAbstractItemModel::rowsInserted);
    // The address is kept to show that the very same row object arrives in the other list, not a
    // copy.
    const VehicleRow *b = &from.row(1);

    std::vector<RowPointer> moving;
    moving.push_back(from.take(1));
    to.append(std::move(moving));
    QCOMPARE(ids_of(from), (QStringList{u"a"_s, u"c"_s}));
    QCOMPARE(ids_of(to), (QStringList{u"x"_s, u"b"_s}));
    QCOMPARE(&to.row(1), b);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.constFirst().at(1).toInt(), 1);
    QCOMPARE(inserted.size(), 1);
    // The arguments are parent, first and last row: "x" holds row 0, so the one appended row is
    // first and last at 1.
    QCOMPARE(inserted.constFirst().at(1).toInt(), 1);
    QCOMPARE(inserted.constFirst().at(2).toInt(), 1);

    const std::vector<RowPointer> all = from.take_all();
    QCOMPARE(all.size(), std::size_t(2));
    QCOMPARE(from.rowCount(), 0);
}

QTEST_MAIN(TestVehicleListModel)
#include "test_vehicle_list_model.moc"
