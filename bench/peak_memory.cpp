#include "peak_memory.h"

#include <QByteArray>
#include <QFile>

std::optional<double> peak_rss_mb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report a size of 0, so they are read line by line.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith("VmHWM:"))
            continue;
        bool ok = false;
        const double kilobytes = line.mid(6).replace("kB", "").trimmed().toDouble(&ok);
        return ok ? std::optional<double>(kilobytes / 1024) : std::nullopt;
    }
    return std::nullopt;
}
