// The WAV file is written as 16-bit stereo PCM at the engine's output rate; its
// header is written with zero sizes first and completed when the recording closes.
#include "replay/sound_recording.h"

#include <korvex/sound.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 60;

std::FILE* recording = nullptr;
uint32_t recorded_bytes = 0;
long long recorded_frames = 0;  // output frames pulled so far
long long recorded_time = 0;    // play time covered, in 1/60000 s

void PutLittleEndian(std::vector<uint8_t>* bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes->push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> WavHeader(int sampleRate, uint32_t dataBytes)
{
    std::vector<uint8_t> header;
    auto tag = [&](const char* text) { header.insert(header.end(), text, text + 4); };
    tag("RIFF");
    PutLittleEndian(&header, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(&header, 16, 4);
    PutLittleEndian(&header, 1, 2);
    PutLittleEndian(&header, 2, 2);
    PutLittleEndian(&header, uint32_t(sampleRate), 4);
    PutLittleEndian(&header, uint32_t(sampleRate) * 4, 4);
    PutLittleEndian(&header, 4, 2);
    PutLittleEndian(&header, 16, 2);
    tag("data");
    PutLittleEndian(&header, dataBytes, 4);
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
    const std::vector<uint8_t> header = WavHeader(0, 0);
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
    const std::vector<uint8_t> header = WavHeader(SoundOutputSampleRate(), recorded_bytes);
    std::fseek(recording, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), recording);
    std::fclose(recording);
    recording = nullptr;
}
