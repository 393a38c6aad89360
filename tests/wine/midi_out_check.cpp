// A test program for the Windows build, run under Wine by check-midi-out.sh: the MIDI
// sequencer's own calls (PlatformMidi*) with its real thread and clock, first on the
// system's MIDI output (under Wine there is none, so every piece is refused as the
// engine expects), then on a recording output: a piece played once ends and posts its
// end, a looping piece goes on until it is closed, a paused piece holds its place.
// It builds only the sequencer, the MIDI file reader, the engine's threads (on the
// POSIX thread calls the cross compiler's runtime has) and the stand-ins at the end.
#include "platform/platform_disk.h"
#include "platform/platform_midi.h"
#include "platform/platform_mixer.h"
#include "platform/platform_window.h"
#include "sound/midi_bytes.h"
#include "sound/midi_out_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

int failures = 0;

void Check(bool passed, const char* what)
{
    std::printf("%s - %s\n", passed ? "ok" : "not ok", what);
    if (!passed) ++failures;
}

// Waits for `done` to hold, up to five seconds (far beyond what the pieces take).
bool WaitFor(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

size_t CountSent(uint32_t mask, uint32_t value)
{
    return Recorded([&](MidiOutRecorder& r) {
        return size_t(std::count_if(r.sent.begin(), r.sent.end(), [&](const SentMidi& s) { return (s.message & mask) == value; }));
    });
}

std::string WritePiece(const std::filesystem::path& folder)
{
    // A tenth of a second: 96 ticks of 480 a quarter at 120 beats a minute.
    const MidiBytes piece = Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Note(60, 96), EndOfTrack(0)}))});
    const std::string path = (folder / "piece.mid").string();
    std::ofstream(path, std::ios::binary) << AsString(piece);
    std::ofstream((folder / "noise.mid").string(), std::ios::binary) << "RIFF....WAVE";
    return path;
}

void CheckSystemOutput(const std::filesystem::path& folder, const std::string& piece)
{
    PlatformMidiPrepare();
    MidiOpenProblem problem = MidiOpenProblem::None;
    const int device = PlatformMidiOpen(piece, problem);
    if (device > 0) {
        std::printf("# the system has a MIDI output: the piece plays on it for a moment\n");
        Check(PlatformMidiPlay(device, true), "the system's output plays a piece");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        PlatformMidiClose(device);
    } else {
        Check(problem == MidiOpenProblem::NoAudioOutput, "no MIDI output: the open is refused as NoAudioOutput");
    }
    Check(PlatformMidiOpen((folder / "missing.mid").string(), problem) == -1 && problem == MidiOpenProblem::Unreadable,
          "a missing file is Unreadable");
    Check(PlatformMidiOpen((folder / "noise.mid").string(), problem) == -1 && problem == MidiOpenProblem::NotMidi,
          "a file of no MIDI is NotMidi");
    const int refused = device > 0 ? device : 1;
    Check(!PlatformMidiPlay(refused, false) && !PlatformMidiSetPaused(refused, true) &&
              !PlatformMidiSetVolume(refused, -1000) && !PlatformMidiSeek(refused, 0) &&
              PlatformMidiPosition(refused) == -1 && PlatformMidiLength(refused) == -1,
          "a device not open answers false and -1");
    PlatformMidiShutdown();
}

void CheckPlayedOnce(const std::string& piece)
{
    MidiOpenProblem problem = MidiOpenProblem::None;
    const int device = PlatformMidiOpen(piece, problem);
    Check(device > 0 && PlatformMidiPlay(device, false), "a piece opens and plays once");
    Check(WaitFor([&] { return Recorded([](MidiOutRecorder& r) { return !r.ends.empty(); }); }), "its end comes");
    Check(Recorded([&](MidiOutRecorder& r) { return r.ends == std::vector<int>{device}; }), "the end names the device");
    Check(CountSent(0xFFFFFF, 0x643C90) == 1 && CountSent(0xFFFFFF, 0x3C80) == 1, "its note starts and stops once");
    Check(PlatformMidiPosition(device) == 100 && PlatformMidiLength(device) == 100, "it stays at its end, 100 ms");
    PlatformMidiClose(device);
}

void CheckLoopAndPause(const std::string& piece)
{
    MidiOpenProblem problem = MidiOpenProblem::None;
    const int device = PlatformMidiOpen(piece, problem);
    Check(device > 0 && PlatformMidiPlay(device, true), "a piece opens and loops");
    Check(WaitFor([] { return CountSent(0xFFFFFF, 0x643C90) >= 3; }), "its note comes again and again");
    const size_t cutBefore = CountSent(0xFFF0, 0x78B0); // All Sound Off, as the open's silence sent it too
    Check(PlatformMidiSetPaused(device, true), "it pauses");
    Check(CountSent(0xFFF0, 0x78B0) == cutBefore + 16, "the pause cuts every channel's sound");
    const long long held = PlatformMidiPosition(device);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Check(PlatformMidiPosition(device) == held, "a paused piece holds its position");
    Check(PlatformMidiSetPaused(device, false), "it goes on");
    const int resets = Recorded([](MidiOutRecorder& r) { return r.resets; });
    PlatformMidiClose(device);
    const size_t sent = Recorded([](MidiOutRecorder& r) { return r.sent.size(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Check(Recorded([&](MidiOutRecorder& r) { return r.resets == resets + 1 && r.sent.size() == sent && r.ends.empty(); }),
          "closed, it falls silent, sends nothing more and never ends");
}

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvex-midi-out-check";
    std::filesystem::create_directories(folder);
    const std::string piece = WritePiece(folder);
    CheckSystemOutput(folder, piece);
    ReplaceMidiOutCalls(RecorderCalls());
    CheckPlayedOnce(piece);
    ClearRecorder();
    CheckLoopAndPause(piece);
    PlatformMidiShutdown();
    Check(Recorded([](MidiOutRecorder& r) { return r.closes == 1; }), "shut down, the output is closed");
    std::filesystem::remove_all(folder);
    std::printf("%s\n", failures == 0 ? "all passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}

// Stand-ins for the engine around the sequencer, which this program does not build:
// files read whole, a mixer at full music volume, and no message queue (the recording
// output takes the ends of its pieces itself).
void PlatformPostMusicEnd(int) {}

double PlatformMixerGroupGain(MixerGroup) { return 1.0; }

namespace {

std::vector<std::string> openFiles;

} // namespace

int PlatformOpenForReading(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return -1;
    openFiles.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return int(openFiles.size() - 1);
}

long long PlatformDescriptorSize(int descriptor) { return (long long)openFiles.at(size_t(descriptor)).size(); }

long long PlatformReadAt(int descriptor, void* buffer, size_t count, long long position)
{
    const std::string& bytes = openFiles.at(size_t(descriptor));
    const size_t start = std::min(size_t(position), bytes.size());
    const size_t length = std::min(count, bytes.size() - start);
    std::copy_n(bytes.data() + start, length, static_cast<char*>(buffer));
    return (long long)length;
}

int PlatformCloseDescriptor(int descriptor)
{
    openFiles.at(size_t(descriptor)).clear();
    return 0;
}
