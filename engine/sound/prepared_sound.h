// Sounds decoded ahead of their load (PrepareSoundFile): the file's bytes and its PCM,
// decoded on a worker thread.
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
int DecodeSoundImage(const void* image, int size, DecodedSound& decoded);

class PreparedSound : public PreparedFile {
public:
    bool Read(const std::string& path) override;
    void Decode() override;

    TrackedBlock image;
    long long size = 0;
    bool decoded = false;
    DecodedSound sound;
};

// Sound start-up: starts making the MIDI synthesiser when the program asked for it.
void StartPreparedSynthesizer();

// The sound prepared for `path` when it was decoded whole; else null
// (the load then reads and decodes the file itself).
std::unique_ptr<PreparedSound> TakePreparedSound(const std::string& path);
