// Fuzz target: the software mixer driven by a program read from the input. Each
// operation takes an opcode byte and its operands from the bytes that follow: buffers of
// any format and size (refused ones included), duplicates, writes and fills at any
// offset, play and stop, looping, cursors, volumes, pans, frequencies, guarded rings,
// and pulls of any length in between.
#include "platform/mixer/mixer_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kSlots = 8;
constexpr int kMaxBufferBytes = 1 << 16;
constexpr int kMaxPull = 8192;

class Program {
public:
    Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint32_t take(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
        return value;
    }
    int32_t takeInt() { return int32_t(take(4)); }
    // Up to `count` of the remaining bytes, as the PCM a write copies.
    const uint8_t* takeBytes(int count, int* got)
    {
        *got = int(std::min<size_t>(size_t(count), size_ - std::min(at_, size_)));
        const uint8_t* bytes = data_ + std::min(at_, size_);
        at_ += size_t(*got);
        return bytes;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The formats a decoder can hand over, and now and then any other.
MixerFormat TakeFormat(Program& program)
{
    const uint32_t choice = program.take(1);
    const int bitsTable[] = {8, 16, 24, 32};
    MixerFormat format{};
    format.channels = 1 + int(choice & 7);
    format.bitsPerSample = bitsTable[(choice >> 3) & 3];
    format.samplesPerSecond = int(program.take(3) % 200001);
    format.blockAlign = format.channels * format.bitsPerSample / 8;
    if ((choice & 0xE0) == 0xE0) {
        format.channels = int(int8_t(program.take(1)));
        format.bitsPerSample = int(program.take(1));
        format.blockAlign = int(int8_t(program.take(1)));
    }
    return format;
}

struct Slots {
    std::array<MixerBuffer*, kSlots> buffer{};
    MixerBuffer*& at(Program& program) { return buffer[program.take(1) % kSlots]; }
    ~Slots()
    {
        for (MixerBuffer* b : buffer) PlatformMixerReleaseBuffer(b);
    }
};

void Pull(Program& program)
{
    static std::vector<int16_t> out(size_t(2 * kMaxPull));
    PlatformMixerPull(out.data(), int(program.take(2) % (kMaxPull + 1)));
}

// One operation on a buffer that exists.
void Operate(Program& program, uint32_t opcode, MixerBuffer* buffer)
{
    switch (opcode) {
    case 3: {
        const int offset = program.takeInt();
        int got = 0;
        const uint8_t* bytes = program.takeBytes(int(program.take(2)), &got);
        PlatformMixerWriteBuffer(buffer, offset, bytes, got);
        break;
    }
    case 4: PlatformMixerFillBuffer(buffer, program.takeInt(), uint8_t(program.take(1)), program.takeInt()); break;
    case 5: PlatformMixerPlay(buffer, (program.take(1) & 1) != 0); break;
    case 6: PlatformMixerStopBuffer(buffer); break;
    case 7: PlatformMixerSetPlayPosition(buffer, program.takeInt()); break;
    case 8: PlatformMixerSetVolume(buffer, program.takeInt()); break;
    case 9: PlatformMixerSetPan(buffer, program.takeInt()); break;
    case 10: PlatformMixerSetFrequency(buffer, program.takeInt()); break;
    case 11: PlatformMixerSetPlayableBytes(buffer, program.takeInt()); break;
    case 12: PlatformMixerAddPlayableBytes(buffer, int(program.take(3))); break;
    default:
        PlatformMixerIsPlaying(buffer);
        PlatformMixerPlayPosition(buffer);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Program program(data, size);
    // The rate the output device took (before any buffer exists, as on a real start).
    const int outputRates[] = {8000, 22050, 44100, 48000, 96000, 192000};
    Mixer().sampleRate = outputRates[program.take(1) % 6];
    Slots slots;
    while (!program.done()) {
        const uint32_t opcode = program.take(1) % 15;
        if (opcode == 0) {
            MixerBuffer*& slot = slots.at(program);
            const MixerFormat format = TakeFormat(program);
            PlatformMixerReleaseBuffer(slot);
            slot = PlatformMixerCreateBuffer(format, int(program.take(3) % (kMaxBufferBytes + 1)));
        } else if (opcode == 1) {
            MixerBuffer* original = slots.at(program);
            MixerBuffer*& slot = slots.at(program);
            if (slot == original) continue;
            PlatformMixerReleaseBuffer(slot);
            slot = PlatformMixerDuplicateBuffer(original);
        } else if (opcode == 2) {
            MixerBuffer*& slot = slots.at(program);
            PlatformMixerReleaseBuffer(slot);
            slot = nullptr;
        } else if (opcode == 13) {
            Pull(program);
        } else if (MixerBuffer* buffer = slots.at(program); buffer != nullptr) {
            Operate(program, opcode, buffer);
        }
    }
    Pull(program);
    return 0;
}
