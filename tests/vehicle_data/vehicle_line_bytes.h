#pragma once

// Vehicle lines written as bytes, for the tests of the reader and the rewrite.

#include "vehicle_lines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <initializer_list>

// Fields 3 to 19, and 3 to 20, of a vehicle line, each after its TAB: three
// leading fields and `tail` make a line of 21 fields.
inline const QByteArray tail_to_19 =
    QByteArrayLiteral("\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19");
inline const QByteArray tail = tail_to_19 + QByteArrayLiteral("\t20");

inline QByteArray with_tail(QByteArrayView head, QByteArrayView rest = tail) {
    QByteArray line = head.toByteArray();
    line += rest;
    return line;
}

inline QByteArray cat(std::initializer_list<QByteArrayView> parts) {
    QByteArray all;
    for (QByteArrayView part : parts)
        all += part;
    return all;
}

// What a record keeps of a line written as with_tail(head), with head holding
// the ID, the description and the location code, each field as a text:
// file, ID, description, code, then fields 3, 5, 8 and 19.
inline QStringList kept(const QStringList &head, const QString &file = {}) {
    return {file,
            head.value(0),
            head.value(1),
            head.value(2),
            QStringLiteral("3"),
            QStringLiteral("5"),
            QStringLiteral("8"),
            QStringLiteral("19")};
}

// The same of a record, for comparing with kept().
inline QStringList kept_of(const VehicleRecord &record) {
    return {record.file,  record.id,      record.description, record.standort,
            record.litra, record.address, record.brand,       record.picture};
}

inline QList<QStringList> kept_of(const QList<VehicleRecord> &records) {
    QList<QStringList> all;
    for (const VehicleRecord &record : records)
        all.append(kept_of(record));
    return all;
}

// A vehicle line of 21 fields: ID, description, location code and the tail.
inline QByteArray line_bytes(QByteArrayView id, QByteArrayView description, QByteArrayView code) {
    return cat({id, "\t", description, "\t", code, tail});
}
