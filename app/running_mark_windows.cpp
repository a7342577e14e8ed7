#include "running_mark.h"

#include <windows.h>

void mark_running() {
    // The handle is never closed: Windows closes it as the process ends, and only
    // then may the installer touch the program's files. A mark that cannot be made
    // keeps nobody from running vitrine.
    CreateMutexW(nullptr, FALSE, L"" VITRINE_RUNNING_MARK);
}
