/*
 * Builds vehicle files in a project folder, reads files and list rows back, and runs the program's
 * window without a user. Lines from vehicle_line go through write_vehicle_file into the Vehicles
 * folder, and TestWindow then starts the program and picks that project with choose. Since
 * start-up takes its settings folder from APPDATA, a test calls use_appdata before it creates a
 * TestWindow.
 */
#include "window_fixture.h"

#include "demo_vehicles.h"
#include "start_up.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

QString no_project_text() {
    return u"Du skal vælge stien til det aktive WDP projekt"_s;
}

QString left_count_text(int rows) {
    return QString::number(rows) + u" rækker – Maksimalt 250 stk."_s;
}

QString right_count_text(int rows) {
    return QString::number(rows) + u" rækker"_s;
}

void use_appdata(const QString &dir) {
    qputenv("APPDATA", QFile::encodeName(dir));
}

// Fills fields 0 to 20 with distinct text, so a changed or shifted field shows up. Id E10 with
// code 0 begins "E10", "f1-E10", "0", "f3-E10", parted by tabs.
QByteArray vehicle_line(const QString &id, const QString &code, const QString &picture) {
    QStringList fields;
    for (int i = 0; i <= 20; ++i)
        fields.append(QStringLiteral("f%1-%2").arg(i).arg(id));
    fields[0] = id;
    fields[2] = code;
    fields[19] = picture;
    return fields.join(u'\t').toLatin1();
}

bool write_vehicle_file(const QString &project, const QString &name,
                        const QList<QByteArray> &lines) {
    // mkpath also creates the project folder itself and succeeds when the folders already exist.
    if (!QDir(project).mkpath(QStringLiteral("Vehicles")))
        return false;
    QByteArray content = QByteArrayLiteral("Fahrzeuge\tTest\r\n");
    for (const QByteArray &line : lines)
        content += line + QByteArrayLiteral("\r\n");
    return write_bytes(project + QStringLiteral("/Vehicles/") + name, content);
}

QString vehicle_file_path(const QString &project, const QString &name) {
    return QDir::toNativeSeparators(project + QStringLiteral("/Vehicles/") + name);
}

bool write_bytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray read_bytes(const QString &path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

QStringList demo_ids_with_code(const DemoOptions &options, const QString &code) {
    QStringList ids;
    for (const DemoVehicle &vehicle : make_demo_vehicles(options)) {
        if (vehicle.fields.value(2) == code)
            ids.append(vehicle.fields.value(0));
    }
    return ids;
}

QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

QStringList id_texts(const QTreeWidget *tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

QStringList indented(const QStringList &ids) {
    QStringList texts;
    for (const QString &id : ids)
        texts.append(QStringLiteral("   ") + id);
    return texts;
}

TestWindow::TestWindow() {
    // The lambda holds this, so a TestWindow must outlive the use of its app.
    app.ask_folder = [this](QWidget *, const QString &title) {
        asked_titles.append(title);
        return next_answer;
    };
    start_up(app);
    app.root->show();
}

void TestWindow::choose(const QString &folder) {
    // Set before the click, because mouseClick delivers the event before it returns.
    next_answer = folder;
    QTest::mouseClick(app.choose_button, Qt::LeftButton);
}
