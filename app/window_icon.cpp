/*
 * Gathers each PNG found in the :/icon resource folder into one QIcon.
 */
#include "window_icon.h"

#include <QDir>

QIcon vitrine_icon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icon"));
    for (const QString &name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}
