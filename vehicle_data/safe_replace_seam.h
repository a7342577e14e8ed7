#pragma once

#include <functional>

class QString;

// Test seam, unset in the program: replace_file_if_unchanged calls the hook with
// the file's path once the new content is written to the temporary file, just
// before it compares the file with what was read, so that a test can play the
// other program that changes the file in between.
void set_before_unchanged_check(std::function<void(const QString &path)> hook);
