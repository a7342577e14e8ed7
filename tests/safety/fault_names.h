#pragma once

#include "file_outcome.h"

#include <QByteArray>

// A fault by the name the code gives it, so that a failed test and rewrite_once
// say which fault they met: "changed", "access_denied" …
QByteArray fault_name(FileFault fault);

// QtTest prints a fault in a failed comparison through this, found by argument-
// dependent lookup; without it a fault shows as a bare number.
char *toString(FileFault fault);
