#pragma once

#include <optional>

// The memory this process holds in RAM, in megabytes, where the system tells it
// (/proc/self/status on Linux); nothing elsewhere.

// The most it has held so far (VmHWM).
std::optional<double> peak_rss_mb();

// What it holds now (VmRSS).
std::optional<double> rss_mb();
