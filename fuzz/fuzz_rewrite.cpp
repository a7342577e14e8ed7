// libFuzzer target: the location-code rewrite, on arbitrary content, ID and code.

#include "rewrite_properties.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Static because libFuzzer calls this function many times in one process: every input shares
    // one folder and one path.
    static const QTemporaryDir scratch;
    static const QString scratch_file = scratch.filePath(u"WDVehicles_Stat_1.dat"_s);
    const QString failure = rewrite_property_failure(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), scratch_file);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "rewrite property failed: %s\n", qPrintable(failure));
        // The abort is what makes libFuzzer report the input, so the message goes out first.
        std::abort();
    }
    return 0;
}
