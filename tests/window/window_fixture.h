#pragma once

// The window tests' fixture as the tests of tests/windows include it by this name;
// everything it offers lives in the shared test support.

#include "danish_texts.h"
#include "demo_ids.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"
