#include "vehicle_files.h"

#include "cp1252.h"
#include "project_layout.h"
#include "safe_replace.h"
#include "vehicle_lines.h"

#include <QDir>
#include <QFile>

namespace {

std::optional<QByteArray> read_whole_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() passes over a read error that follows a partial read; a rewrite of
    // what was only partly read would cut the file short.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

} // namespace

QList<VehicleRecord> read_vehicle_files(const QString &data_dir) {
    const QStringList names = QDir(data_dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Unsorted);
    QList<VehicleRecord> records;
    for (const QString &name : names) {
        if (!is_vehicle_file_name(name))
            continue;
        const QString path = join_path(data_dir, name);
        const std::optional<QByteArray> content = read_whole_file(path);
        if (!content)
            continue;
        for (QStringList &cols : parse_vehicle_lines(*content))
            records.append(VehicleRecord{path, std::move(cols)});
    }
    return records;
}

bool update_row_file(const RowKey &row, int new_standort) {
    if (new_standort < standort::loco_layout || new_standort > standort::wagon_vitrine)
        return false;
    const std::optional<QByteArray> id = encode_cp1252(row.id);
    if (!id || id->isEmpty())
        return false;
    const std::optional<QByteArray> content = read_whole_file(row.file);
    if (!content)
        return false;
    const std::optional<QByteArray> rewritten = rewrite_location_code(*content, *id, new_standort);
    if (!rewritten)
        return false;
    if (*rewritten == *content)
        return true;
    return replace_file_if_unchanged(row.file, *content, *rewritten);
}
