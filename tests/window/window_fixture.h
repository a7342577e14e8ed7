#pragma once

// What the window tests share: the real window with its folder dialog answered in
// advance, hand-written vehicle files and the texts the window shows.

#include "app_state.h"
#include "demo_project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;

// The prompt shown while no project is chosen.
QString no_project_text();

// The count labels' texts for `rows` rows.
QString left_count_text(int rows);
QString right_count_text(int rows);

// Points the settings at `dir`: the window must be built after this.
void use_appdata(const QString &dir);

// A vehicle line of 21 fields: field i is "f<i>-<id>", except the ID (0), the
// location code (2) and the picture name (19), so every column shows which field it took.
QByteArray vehicle_line(const QString &id, const QString &code, const QString &picture = {});

// Writes <project>/Vehicles/<name>: a header line, then `lines`, each ended by CR LF.
bool write_vehicle_file(const QString &project, const QString &name,
                        const QList<QByteArray> &lines);

// The path a row's file is known by: <project>\Vehicles\<name> in native form.
QString vehicle_file_path(const QString &project, const QString &name);

bool write_bytes(const QString &path, const QByteArray &bytes);
// The file's bytes, or "<unreadable>" when it cannot be read.
QByteArray read_bytes(const QString &path);

// The IDs of the vehicles a demo project with `options` gives location code `code`,
// straight from the generator rather than from the files.
QStringList demo_ids_with_code(const DemoOptions &options, const QString &code);

QStringList sorted(QStringList texts);

// The ID column's text of every row, top to bottom.
QStringList id_texts(const QTreeWidget *tree);
// The IDs of the vehicles a demo project with `options` gives location code `code`,
// straight from the generator rather than from the files.
QStringList demo_ids_with_code(const DemoOptions &options, const QString &code);

QStringList sorted(QStringList texts);

// The ID column's texts of rows showing these IDs: each ID after three spaces.
QStringList indented(const QStringList &ids);

// The real window, built and shown; its folder dialog gives `next_answer`.
struct TestWindow {
    TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // Clicks "choose project", the dialog answering `folder` (empty: cancelled).
    void choose(const QString &folder);

    App app;
    QString next_answer;
    QStringList asked_titles; // the dialog's title, once per time it was asked
};
