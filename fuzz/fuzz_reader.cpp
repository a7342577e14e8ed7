// libFuzzer target: reading the vehicle lines of arbitrary file content.

#include "reader_properties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString failure = reader_property_failure(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "reader property failed: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
