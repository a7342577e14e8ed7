/*
 * Reads one field of /proc/self/status and turns it from kilobytes into megabytes; where that file
 * cannot be opened, the result is nothing.
 */
#include "peak_memory.h"

#include <QByteArray>
#include <QFile>

namespace {

std::optional<double> status_mb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report a size of 0, so they are read line by line.
    const QByteArray name = QByteArray(field) + ':';
    // An empty line marks the end of the file, as a blank line would still hold its '\n'.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith(name))
            continue;
        bool ok = false;
        // "VmRSS:   20480 kB" leaves "20480", which gives 20 MB.
        const double kilobytes = line.mid(name.size()).replace("kB", "").trimmed().toDouble(&ok);
        return ok ? std::optional<double>(kilobytes / 1024) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> peak_rss_mb() {
    return status_mb("VmHWM");
}

std::optional<double> rss_mb() {
    return status_mb("VmRSS");
}
