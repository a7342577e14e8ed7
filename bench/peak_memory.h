#pragma once

#include <optional>

// The most memory this process has held in RAM so far, in megabytes, where the
// system tells it (VmHWM of /proc/self/status on Linux); nothing elsewhere.
std::optional<double> peak_rss_mb();
