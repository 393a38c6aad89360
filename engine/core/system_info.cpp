// System information: processor count, operating system, processor features and
// speed, memory and the code page, written to the log and kept in one record.
#include "core/system_info.h"

#include <korvex/core.h>
#include "core/log.h"
#include "core/text_encoding.h"
#include "platform/platform_clock.h"
#include "platform/platform_system.h"

#include <cstdio>

namespace {

constexpr const char* kEngineVersion = "3.05f";
constexpr int kNewestOsVersionCode = 265;
constexpr uint32_t kClockMeasureMilliseconds = 100;

SystemInfo info;
// Set by LogProcessor; it reads false until WriteSystemInformation has run.
bool clockMeasurable = false;

// Each level needs every feature below it, and there is no level 2: a processor with CPUID but no
// MMX stops at 1, whatever else it reports.
int FeatureLevel(const CpuInfo& cpu)
{
    if (!cpu.hasCpuid) return 0;
    if (!cpu.hasMmx) return 1;
    if (!cpu.hasSse) return 3;
    if (!cpu.hasSse2) return 4;
    return 5;
}

// Cycles counted over 100 ms of the millisecond clock.
uint64_t MeasureCycleCounterHz()
{
    // Both counters are read back to back so the cycle count and the millisecond span start
    // together.
    const uint32_t start = PlatformMillisecondCounter();
    const uint64_t startCycles = PlatformCycleCounter();
    while (PlatformMillisecondCounter() - start < kClockMeasureMilliseconds) PlatformSleepMilliseconds(1);
    const uint64_t cycles = PlatformCycleCounter() - startCycles;
    const uint32_t elapsed = PlatformMillisecondCounter() - start;
    // Scales by the measured elapsed time, which can run past 100 ms: 250,000,000 cycles over 100
    // ms give 2,500,000,000 Hz. The guard keeps a zero reading from dividing by zero.
    return cycles * 1000u / (elapsed == 0 ? 1 : elapsed);
}

void LogOperatingSystem()
{
    const OsVersionInfo os = PlatformOsVersion();
    // The code is the fixed constant, not a value taken from os.
    info.osVersionCode = kNewestOsVersionCode;
    info.osDescription = os.name;
    LogWrite("ＯＳ  ");
    LogPrintf("%s ( Build %d %s )", os.name.c_str(), os.build, os.details.c_str());
}

void LogProcessor()
{
    const CpuInfo cpu = PlatformCpuInfo();
    info.cpuFeatureLevel = FeatureLevel(cpu);
    info.cpuHasTsc = cpu.hasTsc;
    info.cpuHasMmx = cpu.hasMmx;
    info.cpuHasSse = cpu.hasSse;
    info.cpuHasSse2 = cpu.hasSse2;
    info.cpuName = cpu.name;
    clockMeasurable = cpu.hasTsc && PlatformCycleCounter() != 0;
    // Reserved before the feature lines, so the clock line lands at this point of the dump when
    // LogCpuClock later fills it.
    if (clockMeasurable) LogReserveLine();
    switch (info.cpuFeatureLevel) {
    case 0: LogWrite("ＣＰＵＩＤ命令は使えません\n"); break;
    case 1: LogWrite("ＭＭＸは使えません\n"); break;
    default:
        LogWrite("ＭＭＸ命令を使用します\n");
        // Level 3 has MMX only; level 4 adds the SSE line and level 5 the SSE2 line as well.
        if (info.cpuFeatureLevel >= 4) LogWrite("ＳＳＥ命令が使用可能です\n");
        if (info.cpuFeatureLevel >= 5) LogWrite("ＳＳＥ２命令が使用可能です\n");
        break;
    }
    if (cpu.hasCpuid) {
        LogWrite("ＣＰＵベンダ：");
        LogWrite(cpu.vendor.c_str());
        LogWrite("\n");
        if (!cpu.name.empty()) LogPrintf("ＣＰＵ名：%s", cpu.name.c_str());
    }
}

} // namespace

const SystemInfo& CurrentSystemInfo() { return info; }

void WriteSystemInformation()
{
    LogWrite("システムの情報を出力します\n");
    LogIndent();
    LogPrintf("Korvex Ver%s", kEngineVersion);
    info.logicalProcessorCount = PlatformLogicalProcessorCount();
    LogPrintf("論理プロセッサの数 : %d", info.logicalProcessorCount);
    LogOperatingSystem();
    LogProcessor();
    LogUnindent();
}

bool CpuClockMeasurable() { return clockMeasurable; }

void MeasureCpuClock()
{
    info.cpuClockHz = MeasureCycleCounterHz();
    // Integer division drops the remainder: 2,499,999,999 Hz gives 2499 MHz.
    info.cpuClockMHz = int(info.cpuClockHz / 1000000u);
}

void LogCpuClock()
{
    char line[64];
    // Prints MHz over 1000 with two decimals, so 2499 MHz prints 2.50; before MeasureCpuClock
    // runs, the value is 0.
    std::snprintf(line, sizeof line, "ＣＰＵ動作速度：大体%.2fGHz\n", double(info.cpuClockMHz) / 1000.0);
    LogFillReservedLine(line);
}

void LogMemoryStatus()
{
    const MemoryInfo memory = PlatformMemoryInfo();
    info.totalPhysicalMemory = memory.totalPhysical;
    info.freePhysicalMemory = memory.availablePhysical;
    // Uses 1048576 bytes per megabyte.
    LogPrintf("メモリ総量:%.2fMB  空きメモリ領域:%.2fMB ", double(memory.totalPhysical) / 1048576.0,
              double(memory.availablePhysical) / 1048576.0);
}

void ChooseSystemCodePage()
{
    // Makes no platform query: the record is set to UTF-8 every time.
    info.systemCharSet = 1;
    info.systemCodePage = kCodePageUtf8;
}

void SetLogicalProcessorCount(int count) { info.logicalProcessorCount = count; }
