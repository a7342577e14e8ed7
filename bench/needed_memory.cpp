/*
 * Estimates what the lists' data takes by walking through it and adding up sizes, without asking
 * the system. Thumbnails and texts can be shared between several holders, so each is known by an
 * identity, the pixmap's cache key or the address of the characters, and is added only the first
 * time it is met.
 */
#include "needed_memory.h"

#include "vehicle_lists.h"

#include <QSet>
#include <QTreeView>

namespace {

constexpr double megabyte = 1024 * 1024;
constexpr double allocator_bytes = 16;

// Counts each text's memory once, however many texts share it.
struct TextCounter {
    QSet<const void *> counted;
    double bytes = 0;

    void count(const QString &text) {
        // A text without memory of its own (empty, or a literal) has no capacity.
        const void *memory = text.constData();
        if (text.capacity() == 0 || counted.contains(memory))
            return;
        counted.insert(memory);
        // Capacity counts UTF-16 units of 2 bytes, so a capacity of 10 adds 20 bytes, plus the
        // array header and the allocator's share.
        bytes += double(text.capacity()) * 2 + sizeof(QArrayData) + allocator_bytes;
    }
};

} // namespace

double thumbnail_mb(const VehicleLists &lists) {
    QSet<qint64> counted;
    double bytes = 0;
    const auto count = [&](const QPixmap &thumbnail) {
        if (thumbnail.isNull() || counted.contains(thumbnail.cacheKey()))
            return;
        counted.insert(thumbnail.cacheKey());
        // Depth is in bits per pixel: 100 x 50 at 32 bits makes 20000 bytes.
        bytes += double(thumbnail.width()) * thumbnail.height() * thumbnail.depth() / 8;
    };
    for (const QPixmap &thumbnail : lists.loading.image_cache)
        count(thumbnail);
    for (const KeptThumbnail &kept : lists.loading.kept_thumbnails)
        count(kept.thumbnail);
    return bytes / megabyte;
}

RowsMemory records_and_rows_mb(const VehicleLists &lists) {
    TextCounter texts;
    texts.bytes = double(lists.all_rows.size()) * sizeof(VehicleRecord);
    for (const VehicleRecord &record : lists.all_rows) {
        for (const QString *text : {&record.file, &record.id, &record.description, &record.standort,
                                    &record.litra, &record.address, &record.brand, &record.picture})
            texts.count(*text);
    }
    RowsMemory memory;
    memory.records_mb = texts.bytes / megabyte;
    // Only the sum starts again; the set of counted texts stays. A text that a row shares with its
    // record is thus part of records_mb and not added again to rows_mb, which makes the order of
    // the two passes matter.
    texts.bytes = 0;
    for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        const VehicleListModel &rows = list_rows(tree);
        texts.bytes +=
            double(rows.size()) * (sizeof(VehicleRow) + allocator_bytes + sizeof(RowPointer));
        for (int position = 0; position < rows.size(); ++position) {
            const VehicleRow &row = rows.row(position);
            for (const QString &text : row.texts)
                texts.count(text);
            texts.count(row.key.file);
            texts.count(row.key.id);
        }
    }
    memory.rows_mb = texts.bytes / megabyte;
    return memory;
}
