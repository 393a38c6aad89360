// The start-up timeline: per step its first start, last end, total time and number of
// runs, kept under a lock because the SoundFont is loaded on a worker thread.
#include "core/startup_timeline.h"

#include "core/log.h"
#include "platform/platform_clock.h"

#include <array>
#include <mutex>

namespace {

// Totals for one step over all its runs: firstBegin and lastEnd are raw counter ticks, and total
// adds each run's own length, so runs overlapping on two threads can sum to more than lastEnd
// minus firstBegin.
struct StepRecord {
    uint64_t firstBegin = 0;
    uint64_t lastEnd = 0;
    uint64_t total = 0;
    int runs = 0;
};

struct Timeline {
    std::mutex lock;
    bool recording = false;
    uint64_t origin = 0;
    std::array<StepRecord, size_t(StartupStep::Count)> steps{};
};

// Every access happens with lock held; WriteTimeline only runs inside EndStartupTimeline's lock.
Timeline timeline;

constexpr const char* kStepNames[] = {
    "system-info", "cpu-clock", "window", "input", "sound", "device", "refresh-wait",
    "font-system", "fonts", "sounds", "pictures", "soundfont", "first-present",
};
// Keeps the names in step with the enum, so a step added without a name fails to compile.
static_assert(std::size(kStepNames) == size_t(StartupStep::Count));

// Converts counter ticks to milliseconds: at a frequency of 10,000,000, 25,000 ticks give 2.5 ms.
double Milliseconds(uint64_t ticks) { return double(ticks) * 1000.0 / double(PlatformCounterFrequency()); }

void WriteTimeline()
{
    LogPrintf("start-up timeline: EngineStartup began at %.3f ms of the monotonic clock", Milliseconds(timeline.origin));
    LogWrite("\tstep            from ms    to ms  time ms  runs\n");
    for (size_t i = 0; i < timeline.steps.size(); ++i) {
        const StepRecord& step = timeline.steps[i];
        // Steps that never ran in this timeline get no line.
        if (step.runs == 0) continue;
        LogPrintf("\t%-13s %8.1f %8.1f %8.1f %5d", kStepNames[i], Milliseconds(step.firstBegin - timeline.origin),
                  Milliseconds(step.lastEnd - timeline.origin), Milliseconds(step.total), step.runs);
    }
}

} // namespace

StartupStepTimer::StartupStepTimer(StartupStep step) : step(step), begin(PlatformCounter()) {}

StartupStepTimer::~StartupStepTimer()
{
    // Read before taking the lock, so time spent waiting on another thread is not counted in this
    // run.
    const uint64_t end = PlatformCounter();
    std::lock_guard guard(timeline.lock);
    // Drops runs that end after recording stopped, and runs begun before the current timeline's
    // origin, such as one left over from an earlier start-up.
    if (!timeline.recording || begin < timeline.origin) return;
    StepRecord& record = timeline.steps[size_t(step)];
    if (record.runs == 0) record.firstBegin = begin;
    record.lastEnd = end;
    record.total += end - begin;
    ++record.runs;
}

void BeginStartupTimeline()
{
    std::lock_guard guard(timeline.lock);
    timeline.steps = {};
    timeline.origin = PlatformCounter();
    timeline.recording = true;
}

void EndStartupTimeline()
{
    std::lock_guard guard(timeline.lock);
    if (!timeline.recording) return;
    timeline.recording = false;
    if (LogDebugEnabled()) WriteTimeline();
}
