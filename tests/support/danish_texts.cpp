#include "danish_texts.h"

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
