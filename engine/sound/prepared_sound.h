// Sounds decoded ahead of their load (PrepareSoundFile): the file's bytes and its PCM,
// decoded on a worker thread with the decoder mask of the moment it was asked for.
#pragma once

#include "core/prepared_files.h"
#include "sound/pcm_decoder.h"

struct DecodedSound {
    PcmFormat format{};
    TrackedBlock pcm;
    int pcmSize = 0;
};

// Decodes a whole file image to PCM: 0; 1 when it lasts too long for a static sound
// (nothing decoded); -1 after logging why it cannot be decoded.
int DecodeSoundImage(const void* image, int size, int decoderMask, DecodedSound& decoded);

class PreparedSound : public PreparedFile {
public:
    explicit PreparedSound(int mask) : decoderMask(mask) {}
    bool Read(const std::string& path) override;
    void Decode() override;

    const int decoderMask;
    TrackedBlock image;
    long long size = 0;
    bool decoded = false;
    DecodedSound sound;
};

// Sound start-up: starts making the MIDI synthesiser when the program asked for it.
void StartPreparedSynthesizer();

// The sound prepared for `path` when it was decoded whole with `decoderMask`; else null
// (the load then reads and decodes the file itself).
std::unique_ptr<PreparedSound> TakePreparedSound(const std::string& path, int decoderMask);
