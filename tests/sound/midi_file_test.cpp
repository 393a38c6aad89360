// The MIDI file reader: tempo maps and time bases give the lengths the files state, and
// damaged files are refused or cut back to the part before the damage.
#include "platform/midi/midi_file.h"
#include "sound/midi_bytes.h"

#include <gtest/gtest.h>

namespace {

// 480 ticks per quarter: one second at 120 beats a minute, then half a second at 240.
MidiBytes TwoTempoSong()
{
    // The case below expects three events: the note track's program change, note-on and note-off.
    // The tempo and end-of-track metas are not counted. Tick 1920 is 960 ticks at 500000 µs a
    // quarter (1.0 s) plus 960 at 250000 (0.5 s).
    return Concat({Header(1, 2, 480), Chunk("MTrk", Concat({Tempo(0, 500000), Tempo(960, 250000), EndOfTrack(960)})),
                   Chunk("MTrk", Concat({Note(60, 1920), EndOfTrack(0)}))});
}

// Puts the song in a RIFF RMID wrapper. A two-byte INFO chunk before the data chunk must be
// skipped to find the song. Lengths are little-endian, and only their two low bytes are filled, so
// this serves songs under 65536 bytes.
MidiBytes Riff(const MidiBytes& midi)
{
    const MidiBytes data = Concat({{'d', 'a', 't', 'a'}, {uint8_t(midi.size()), uint8_t(midi.size() >> 8), 0, 0}, midi});
    const uint32_t size = uint32_t(data.size() + 4);
    return Concat({{'R', 'I', 'F', 'F', uint8_t(size), uint8_t(size >> 8), 0, 0, 'R', 'M', 'I', 'D'},
                   {'I', 'N', 'F', 'O', 2, 0, 0, 0, 'x', 'y'}, data});
}

// `events` counts the channel and system-exclusive events the reader keeps. `damaged` is the
// reader's flag for a file it cut back but still accepted.
struct LengthCase {
    const char* name;
    MidiBytes file;
    int64_t endTick;
    double seconds;
    size_t events;
    bool damaged;
};

class MidiFileLength : public testing::TestWithParam<LengthCase> {};

TEST_P(MidiFileLength, ReadsEventsAndLength)
{
    const LengthCase& test = GetParam();
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    ASSERT_TRUE(ReadMidiFile(test.file, song, problem)) << int(problem);
    EXPECT_EQ(song.endTick, test.endTick);
    // Checks the tempo-map conversion of the last tick, not just the tick count.
    EXPECT_NEAR(MidiTickSeconds(song, song.endTick), test.seconds, 1e-9);
    EXPECT_EQ(song.events.size(), test.events);
    EXPECT_EQ(song.damaged, test.damaged);
}

// One 480-tick note at 480 ticks a quarter and the default tempo: 0.5 s and three events.
const MidiBytes kValidTrack = Chunk("MTrk", Concat({Note(64, 480), EndOfTrack(0)}));

// DefaultTempo has no tempo event: 192 + 96 = 288 ticks is three quarters, and 1.5 s means 500000
// µs a quarter. ZeroTempoIgnored keeps that default, so 960 ticks give 1.0 s. In
// TrackLengthPastEnd the fourth event is the dangling note-on, and its trailing 960-tick delta
// adds no length because no event follows it. RunningStatusAtStartOfSecondTrack and
// EndlessDeltaInSecondTrack keep the first track and only mark the file damaged.
// FewerTracksThanStated is not damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiFileLength,
    testing::Values(
        LengthCase{"TempoChange", TwoTempoSong(), 1920, 1.5, 3, false},
        LengthCase{"RiffWrapped", Riff(TwoTempoSong()), 1920, 1.5, 3, false},
        // SMPTE: 25 frames of 40 ticks each second.
        LengthCase{"SmpteTime", Concat({Header(0, 1, 0xE728), Chunk("MTrk", Concat({Note(60, 1500), EndOfTrack(0)}))}), 1500,
                   1.5, 3, false},
        LengthCase{"DefaultTempo", Concat({Header(0, 1, 96), Chunk("MTrk", Concat({Note(60, 192), EndOfTrack(96)}))}), 288,
                   1.5, 3, false},
        LengthCase{"ZeroTempoIgnored",
                   Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Tempo(0, 0), Note(60, 960), EndOfTrack(0)}))}), 960, 1.0,
                   3, false},
        LengthCase{"RunningStatus",
                   Concat({Header(0, 1, 480),
                           Chunk("MTrk", Concat({Event(0, {0x90, 60, 100}), Event(0, {62, 100}), Event(480, {60, 0}),
                                                 Event(0, {62, 0}), EndOfTrack(0)}))}),
                   480, 0.5, 4, false},
        LengthCase{"UnknownChunkSkipped", Concat({Header(0, 1, 480), Chunk("XFIH", {1, 2, 3}), kValidTrack}), 480, 0.5, 3,
                   false},
        // The stated track length runs past the end of the file: the notes before the
        // cut play, the cut note has no end.
        LengthCase{"TrackLengthPastEnd",
                   Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Note(60, 480), Event(0, {0x90, 62, 100}), Delta(960)}),
                                                    4000)}),
                   480, 0.5, 4, true},
        LengthCase{"MissingEndOfTrack", Concat({Header(0, 1, 480), Chunk("MTrk", Note(60, 960))}), 960, 1.0, 3, true},
        LengthCase{"FewerTracksThanStated", Concat({Header(1, 4, 480), kValidTrack}), 480, 0.5, 3, false},
        LengthCase{"RunningStatusAtStartOfSecondTrack",
                   Concat({Header(1, 2, 480), kValidTrack, Chunk("MTrk", Concat({Event(0, {60, 100}), EndOfTrack(0)}))}), 480,
                   0.5, 3, true},
        LengthCase{"EndlessDeltaInSecondTrack",
                   Concat({Header(1, 2, 480), kValidTrack, Chunk("MTrk", MidiBytes(64, 0xFF))}), 480, 0.5, 3, true},
        LengthCase{"MetaPastEndOfTrack",
                   Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Note(60, 480), Event(0, {0xFF, 0x01, 100, 'a'})}))}), 480,
                   0.5, 3, true},
        LengthCase{"DataByteAsStatusValue",
                   Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Note(60, 480), Event(0, {0x90, 0x90, 1})}))}), 480, 0.5,
                   3, true}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

// Holds only a name and bytes, because every refusal is checked the same way.
struct RefusedCase {
    const char* name;
    MidiBytes file;
};

class MidiFileRefused : public testing::TestWithParam<RefusedCase> {};

// The reader must both return false and name a reason.
TEST_P(MidiFileRefused, IsRefused)
{
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    EXPECT_FALSE(ReadMidiFile(GetParam().file, song, problem));
    EXPECT_NE(problem, MidiReadProblem::None);
}

// The same running status accepted in a second track above is refused in a first track. A track
// holding only its end is refused. LongerThanADay uses 0xFFFFFF µs a quarter at one tick a quarter
// and ends after 0x0FFFFFFF ticks. ZeroSmpteTicks keeps the SMPTE frame byte of SmpteTime but
// gives zero ticks a frame. HeaderLengthPastEnd states a header far longer than the file.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiFileRefused,
    testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"WrongTag", Concat({Chunk("MThx", {0, 0, 0, 1, 1, 0xE0}), kValidTrack})},
                    RefusedCase{"ShortHeader", Concat({Chunk("MThd", {0, 0, 0, 1, 1}), kValidTrack})},
                    RefusedCase{"HeaderCutOff", MidiBytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}},
                    RefusedCase{"HeaderLengthPastEnd", Concat({Chunk("MThd", {0, 0, 0, 1, 1, 0xE0}, 0x7FFFFFFF), kValidTrack})},
                    RefusedCase{"UnknownFormat", Concat({Header(3, 1, 480), kValidTrack})},
                    RefusedCase{"NoTracks", Concat({Header(0, 0, 480), kValidTrack})},
                    RefusedCase{"ZeroDivision", Concat({Header(0, 1, 0), kValidTrack})},
                    RefusedCase{"ZeroSmpteTicks", Concat({Header(0, 1, 0xE700), kValidTrack})},
                    RefusedCase{"NoTrackChunk", Header(0, 1, 480)},
                    RefusedCase{"RunningStatusAtStart",
                                Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Event(0, {60, 100}), Event(480, {60, 0}),
                                                                                 EndOfTrack(0)}))})},
                    RefusedCase{"EndlessDelta", Concat({Header(0, 1, 480), Chunk("MTrk", MidiBytes(4096, 0x80))})},
                    RefusedCase{"NothingBeforeEnd", Concat({Header(0, 1, 480), Chunk("MTrk", EndOfTrack(0))})},
                    // 2^28 quarters of 16.7 seconds each.
                    RefusedCase{"LongerThanADay", Concat({Header(0, 1, 1), Chunk("MTrk", Concat({Tempo(0, 0xFFFFFF),
                                                                                                EndOfTrack(0x0FFFFFFF)}))})},
                    RefusedCase{"RiffWithoutData", MidiBytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'R', 'M', 'I', 'D'}},
                    RefusedCase{"WaveFile", MidiBytes{'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The F0 message carries a length of 5 whose last byte is F7. The reader keeps only the four bytes
// between its framing, in sysexData, and points at them with sysexLength. Four events are
// expected: the F0 message and the note's three. The F7 packet that follows therefore adds neither
// an event nor bytes.
TEST(MidiFile, KeepsSystemExclusiveBodiesWithoutTheirFraming)
{
    const MidiBytes file = Concat(
        {Header(0, 1, 480),
         Chunk("MTrk", Concat({Event(0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), Event(0, {0xF7, 2, 1, 2}), Note(60, 480),
                               EndOfTrack(0)}))});
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    ASSERT_TRUE(ReadMidiFile(file, song, problem));
    ASSERT_EQ(song.events.size(), 4u);
    EXPECT_EQ(song.events[0].status, 0xF0);
    EXPECT_EQ(song.events[0].sysexLength, 4u);
    EXPECT_EQ(song.sysexData, (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
}

// At 48000 frames a second, the program change and note-on fall at frame 0. The note-off at tick
// 1920 falls 1.5 s in, 72000 frames. The song's end lands on the same frame.
TEST(MidiFile, PlacesEventsOnSampleFramesThroughTheTempoMap)
{
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    ASSERT_TRUE(ReadMidiFile(TwoTempoSong(), song, problem));
    const MidiFrameTimes times = MidiSongFrameTimes(song, 48000);
    EXPECT_EQ(times.eventFrames, (std::vector<int64_t>{0, 0, 72000}));
    EXPECT_EQ(times.endFrame, 72000);
}

} // namespace
