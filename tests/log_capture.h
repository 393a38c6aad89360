// Collects the log's lines in memory while a test runs, so that the test names whole
// lines (without time stamps or line ends) instead of searching the log file.
#pragma once

#include "core/log.h"

#include <gmock/gmock.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    LogCapture()
    {
        SetLogLineSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { SetLogLineSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// The lines hold every one of `expected`, in that order, other lines allowed between.
MATCHER_P(ContainsLinesInOrder, expected, "contains these lines in this order: " + testing::PrintToString(expected))
{
    size_t next = 0;
    for (const std::string& line : arg) {
        if (next < expected.size() && line == expected[next]) ++next;
    }
    return next == expected.size();
}

// Prints the captured lines in a failed check's message.
inline std::ostream& operator<<(std::ostream& out, const LogCapture& capture)
{
    for (const std::string& line : capture.lines()) out << line << '\n';
    return out;
}
