// Reading a MIDI file whole through the platform's file calls and parsing it.
#include "platform/midi/midi_song_file.h"

#include "platform/platform_disk.h"

#include <vector>

namespace {

// Fills `bytes` with the whole file in one read from offset 0; false when the file cannot be
// opened, its size is negative, or fewer bytes than that size come back.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int descriptor = PlatformOpenForReading(path);
    if (descriptor < 0) return false;
    const long long size = PlatformDescriptorSize(descriptor);
    bool read = size >= 0;
    if (read) {
        bytes.resize(size_t(size));
        read = PlatformReadAt(descriptor, bytes.data(), bytes.size(), 0) == size;
    }
    PlatformCloseDescriptor(descriptor);
    return read;
}

} // namespace

MidiOpenProblem ReadMidiSongFile(const std::string& path, MidiSong& song)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return MidiOpenProblem::Unreadable;
    MidiReadProblem problem = MidiReadProblem::None;
    if (ReadMidiFile(bytes, song, problem)) return MidiOpenProblem::None;
    // Only TooLong survives from the parser's reasons; any other parse failure reads as NotMidi.
    return problem == MidiReadProblem::TooLong ? MidiOpenProblem::TooLong : MidiOpenProblem::NotMidi;
}
