// The calling thread's last error, in plain English (GetLastErrorText). A public call
// that fails sets it on its way out; ReportError also writes it to the log, for the
// failures a game maker should see without asking.
#pragma once

#include "core/format_check.h"

// Sets the thread's error text, printf-style; returns -1 so a failing call can return it.
int SetLastErrorText(const char* format, ...) KORVEX_FORMAT_CHECK(1, 2);
// SetLastErrorText, and the same text as a log line; returns -1.
int ReportError(const char* format, ...) KORVEX_FORMAT_CHECK(1, 2);
