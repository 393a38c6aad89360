// The per-thread error text behind GetLastErrorText: one string a thread, replaced by
// each failure and kept until the next one or ClearLastErrorText.
#include "core/last_error.h"

#include "core/log.h"

#include <korvex/core.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Each thread keeps its own text, so a failure on one thread never overwrites another's.
thread_local std::string lastErrorText;

void FormatInto(std::string& text, const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    // A copy measures the length, since a vsnprintf pass consumes its va_list; a negative length
    // stores the bare format instead.
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        text = format;
        return;
    }
    text.assign(size_t(length), '\0');
    // The size+1 limit lets vsnprintf write its terminating null into the string's own terminator
    // slot.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
}

} // namespace

int SetLastErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatInto(lastErrorText, format, arguments);
    va_end(arguments);
    return -1;
}

int ReportError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatInto(lastErrorText, format, arguments);
    va_end(arguments);
    // The text is passed through "%s" so any percent signs it holds are not read as conversions.
    LogPrintf("%s", lastErrorText.c_str());
    return -1;
}

const char* GetLastErrorText()
{
    return lastErrorText.c_str();
}

void ClearLastErrorText()
{
    lastErrorText.clear();
}
