#pragma once

#include <functional>

class QString;

// Test seam, unset in the program: replace_file_if_unchanged calls the hook with
// the file's path once the new content is written to the temporary file, just
// before it compares the file with what was read, so that a test can play the
// other program that changes the file in between.
void set_before_unchanged_check(std::function<void(const QString &path)> hook);

// Test seam, unset in the program: on Windows, the replacement calls the hook with
// the file's path and the temporary file's just before it puts the temporary file
// in the file's place, so that a test can play the system that takes the file
// away and then fails to put the new one there.
void set_before_replace(std::function<void(const QString &path, const QString &temporary)> hook);
