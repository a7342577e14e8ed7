#pragma once

// Vehicle lines written as bytes, for the tests of the reader and the rewrite.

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

// The decoded fields of a line written as with_tail(head).
inline QStringList cols(const QStringList &head) {
    QStringList all = head;
    for (int i = 3; i <= 20; ++i)
        all.append(QString::number(i));
    return all;
}
