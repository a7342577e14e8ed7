/*
 * Spells out the Danish strings as literals with only the row counts filled in; the limit of 250
 * is fixed text here and does not follow a changed limit.
 */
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

QString layout_full_notice(int moved, int stayed) {
    return u"Anlæg er fuldt\nAnlæg kan højst rumme 250 køretøjer.\n\nValgte rækker flyttet: %1. "
           u"Ikke flyttet og stadig valgt: %2."_s.arg(moved)
               .arg(stayed);
}
