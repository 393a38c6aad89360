// System information: the one-time dump written to the log at start-up, the memory
// status logged when the main window is made, and the system code page. This file
// alone writes the record; the rest of the engine reads it.
#pragma once

#include <cstdint>
#include <string>

struct SystemInfo {
    int osVersionCode = 0;
    int logicalProcessorCount = 1;
    int cpuFeatureLevel = 0; // 0 no CPUID, 1 CPUID, 3 MMX, 4 MMX and SSE, 5 MMX, SSE and SSE2
    int cpuHasTsc = 0;
    int cpuHasMmx = 0;
    int cpuHasSse = 0;
    int cpuHasSse2 = 0;
    uint64_t cpuClockHz = 0;
    int cpuClockMHz = 0;
    std::string cpuName;
    std::string osDescription;
    uint64_t totalPhysicalMemory = 0;
    uint64_t freePhysicalMemory = 0;
    int systemCharSet = 0;
    int systemCodePage = 65001; // UTF-8 until a double-byte code page is chosen
};

const SystemInfo& CurrentSystemInfo();
// Writes the system dump. With a cycle counter, the dump's line of the processor's
// clock is reserved in the log (LogReserveLine), for start-up to measure the clock
// (100 ms) beside its other steps and then fill the line.
void WriteSystemInformation();
bool CpuClockMeasurable();
void MeasureCpuClock();
void LogCpuClock();
void LogMemoryStatus();
void ChooseSystemCodePage();
// Sound refills run on a thread of their own when there is more than one processor;
// tests and benchmarks pick the way they measure.
void SetLogicalProcessorCount(int count);
