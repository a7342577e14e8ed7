// A damaged disk's unreadable spot, for test_fault_injection, which starts
// rewrite_once with this library preloaded (LD_PRELOAD): the file named by
// VITRINE_UNREADABLE_FILE cannot be read from byte VITRINE_UNREADABLE_AT on. A
// read from before that byte gets the bytes up to it, one from there on fails
// with EIO: every reading of the file gets its start and then an error, as on a
// disk with a bad sector. Linux only, like strace.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ReadFunction = ssize_t (*)(int, void *, size_t);

// Whether `fd` is open on the file, whatever name it was opened by.
bool is_damaged_file(int fd, const char *path) {
    struct stat damaged {};
    struct stat opened {};
    return ::stat(path, &damaged) == 0 && ::fstat(fd, &opened) == 0 &&
           damaged.st_dev == opened.st_dev && damaged.st_ino == opened.st_ino;
}

} // namespace

extern "C" ssize_t read(int fd, void *buffer, size_t count) {
    static const auto next_read = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    const char *path = std::getenv("VITRINE_UNREADABLE_FILE");
    const char *at = std::getenv("VITRINE_UNREADABLE_AT");
    if (path && at && is_damaged_file(fd, path)) {
        const off_t spot = std::strtoll(at, nullptr, 10);
        const off_t offset = ::lseek(fd, 0, SEEK_CUR);
        if (offset >= spot) {
            errno = EIO;
            return -1;
        }
        count = std::min<size_t>(count, size_t(spot - offset));
    }
    return next_read(fd, buffer, count);
}
