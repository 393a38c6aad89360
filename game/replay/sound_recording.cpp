// The WAV file is written as 16-bit stereo PCM at the engine's output rate; its
// header is written with zero sizes first and completed when the recording closes.
#include "replay/sound_recording.h"

#include <korvex/sound.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 60;

std::FILE* recording = nullptr;
uint32_t recorded_bytes = 0;
long long recorded_frames = 0;  // output frames pulled so far
long long recorded_time = 0;    // play time covered, in 1/60000 s

constexpr size_t kWavHeaderBytes = 44;
using WavHeaderBytes = std::array<uint8_t, kWavHeaderBytes>;

// Writes `value` in `size` little-endian bytes at `at`; returns the place after them.
size_t PutLittleEndian(WavHeaderBytes* bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) (*bytes)[at++] = uint8_t(value >> (8 * i));
    return at;
}

size_t PutTag(WavHeaderBytes* bytes, size_t at, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) (*bytes)[at++] = uint8_t(tag[i]);
    return at;
}

// The 44-byte header of a 16-bit stereo PCM WAV file holding `dataBytes` of samples.
WavHeaderBytes WavHeader(int sampleRate, uint32_t dataBytes)
{
    WavHeaderBytes header{};
    size_t at = PutTag(&header, 0, "RIFF");
    at = PutLittleEndian(&header, at, 36 + dataBytes, 4);
    at = PutTag(&header, at, "WAVE");
    at = PutTag(&header, at, "fmt ");
    at = PutLittleEndian(&header, at, 16, 4);
    at = PutLittleEndian(&header, at, 1, 2);
    at = PutLittleEndian(&header, at, 2, 2);
    at = PutLittleEndian(&header, at, uint32_t(sampleRate), 4);
    at = PutLittleEndian(&header, at, uint32_t(sampleRate) * 4, 4);
    at = PutLittleEndian(&header, at, 4, 2);
    at = PutLittleEndian(&header, at, 16, 2);
    at = PutTag(&header, at, "data");
    PutLittleEndian(&header, at, dataBytes, 4);
    return header;
}

// Pulls the mix up to the play time reached, so rounding never drifts.
void RecordUpTo(long long time)
{
    recorded_time = time;
    const int rate = SoundOutputSampleRate();
    if (recording == nullptr || rate <= 0) return;
    const long long target = time * rate / (kFramesPerSecond * 1000);
    if (target <= recorded_frames) return;
    std::vector<int16_t> frames(size_t(2 * (target - recorded_frames)));
    if (PullSoundOutput(frames.data(), int(target - recorded_frames)) < 0) frames.assign(frames.size(), 0);
    recorded_bytes += uint32_t(std::fwrite(frames.data(), sizeof(int16_t), frames.size(), recording) * 2);
    recorded_frames = target;
}

} // namespace

int OpenSoundRecording(const std::string& path)
{
    recording = std::fopen(path.c_str(), "wb");
    if (recording == nullptr) return -1;
    const WavHeaderBytes header = WavHeader(0, 0);
    std::fwrite(header.data(), 1, header.size(), recording);
    SetSoundOutputPulled(1);
    return 0;
}

bool SoundRecordingOpen() { return recording != nullptr; }

void RecordFrameSound() { RecordUpTo(recorded_time + 1000); }

void RecordWaitSound(int milliseconds) { RecordUpTo(recorded_time + kFramesPerSecond * (long long)milliseconds); }

void CloseSoundRecording()
{
    if (recording == nullptr) return;
    const WavHeaderBytes header = WavHeader(SoundOutputSampleRate(), recorded_bytes);
    std::fseek(recording, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), recording);
    std::fclose(recording);
    recording = nullptr;
}
