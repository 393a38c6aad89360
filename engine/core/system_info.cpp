// System information: processor count, operating system, processor features and
// speed, written to the log and kept in the engine's settings.
#include "core/system_info.h"

#include <korvex/core.h>
#include "core/engine_settings.h"
#include "core/log.h"
#include "platform/platform_clock.h"
#include "platform/platform_system.h"

namespace {

constexpr const char* kEngineVersion = "3.05f";
constexpr int kNewestOsVersionCode = 265;
constexpr uint32_t kClockMeasureMilliseconds = 100;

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
    const uint32_t start = PlatformMillisecondCounter();
    const uint64_t startCycles = PlatformCycleCounter();
    while (PlatformMillisecondCounter() - start < kClockMeasureMilliseconds) PlatformSleepMilliseconds(1);
    const uint64_t cycles = PlatformCycleCounter() - startCycles;
    const uint32_t elapsed = PlatformMillisecondCounter() - start;
    return cycles * 1000u / (elapsed == 0 ? 1 : elapsed);
}

void LogOperatingSystem(EngineSettings& engine)
{
    const OsVersionInfo os = PlatformOsVersion();
    engine.OsVersionCode = kNewestOsVersionCode;
    engine.osDescription = os.name;
    LogWrite("ＯＳ  ");
    LogPrintf("%s ( Build %d %s )", os.name.c_str(), os.build, os.details.c_str());
}

void LogProcessor(EngineSettings& engine)
{
    const CpuInfo cpu = PlatformCpuInfo();
    engine.cpuFeatureLevel = FeatureLevel(cpu);
    engine.cpuHasTsc = cpu.hasTsc;
    engine.cpuHasMmx = cpu.hasMmx;
    engine.cpuHasSse = cpu.hasSse;
    engine.cpuHasSse2 = cpu.hasSse2;
    engine.cpuName = cpu.name;
    if (cpu.hasTsc && PlatformCycleCounter() != 0) {
        engine.cpuClockHz = MeasureCycleCounterHz();
        engine.cpuClockMHz = int(engine.cpuClockHz / 1000000u);
        LogPrintf("ＣＰＵ動作速度：大体%.2fGHz", double(engine.cpuClockMHz) / 1000.0);
    }
    switch (engine.cpuFeatureLevel) {
    case 0: LogWrite("ＣＰＵＩＤ命令は使えません\n"); break;
    case 1: LogWrite("ＭＭＸは使えません\n"); break;
    default:
        LogWrite("ＭＭＸ命令を使用します\n");
        if (engine.cpuFeatureLevel >= 4) LogWrite("ＳＳＥ命令が使用可能です\n");
        if (engine.cpuFeatureLevel >= 5) LogWrite("ＳＳＥ２命令が使用可能です\n");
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

void WriteSystemInformation()
{
    EngineSettings& engine = Engine();
    LogWrite("システムの情報を出力します\n");
    LogIndent();
    LogPrintf("Korvex Ver%s", kEngineVersion);
    engine.LogicalProcessorCount = PlatformLogicalProcessorCount();
    LogPrintf("論理プロセッサの数 : %d", engine.LogicalProcessorCount);
    LogOperatingSystem(engine);
    LogProcessor(engine);
    LogUnindent();
}
