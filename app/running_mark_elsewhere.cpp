#include "running_mark.h"

// Outside Windows vitrine is installed by the system's package tools, or not at
// all, and nothing asks whether it runs.
void mark_running() {}
