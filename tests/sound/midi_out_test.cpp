// The sequencer that plays MIDI through the system's MIDI output on Windows, stepped
// here through a recording output with the clock the test sets: events at their times,
// a piece played once ending and posting its end, a loop without end, pause, seek,
// the volume on every channel's volume controller, and the files and outputs it refuses.
#include "platform/winmm/midi_out_sequencer.h"
#include "sound/midi_bytes.h"
#include "sound/midi_out_recorder.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using Timed = std::pair<int64_t, uint32_t>;

// 480 ticks a quarter at 120 beats a minute: a quarter is 500000 microseconds.
const MidiBytes kOneNote = Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Note(60, 480), EndOfTrack(0)}))});

// A program and a loud channel volume, then two notes of half a second each.
const MidiBytes kTwoNotes = Concat(
    {Header(0, 1, 480), Chunk("MTrk", Concat({Event(0, {0xC0, 5}), Event(0, {0xB0, 7, 127}), Event(0, {0x90, 60, 100}),
                                              Event(480, {0x80, 60, 0}), Event(0, {0x90, 62, 100}),
                                              Event(480, {0x80, 62, 0}), EndOfTrack(0)}))});

// The recorder is one static shared by every test, so SetUp empties it first.
class MidiOutTest : public testing::Test {
protected:
    void SetUp() override { ClearRecorder(); }

    // Opens `bytes` as a file; the device id.
    int OpenPiece(const MidiBytes& bytes)
    {
        // OpenPiece sends messages while opening, and ForgetSent drops them, so tests see only
        // what playback sends.
        const std::string path = folder_.file("piece.mid");
        WriteWholeFile(path, AsString(bytes));
        MidiOpenProblem problem = MidiOpenProblem::None;
        const int device = sequencer_.Open(path, problem);
        EXPECT_EQ(problem, MidiOpenProblem::None);
        ForgetSent();
        return device;
    }

    static void ForgetSent()
    {
        Recorded([](MidiOutRecorder& r) { r.sent.clear(); });
    }

    // Calls Service at every time it asks for, from `from` to `until`, as the
    // sequencer's thread does.
    void RunUntil(int64_t from, int64_t until)
    {
        // The recorder's clock is set before each Service, so every message sent is stamped with
        // that time. Each deadline must move forward or the loop would spin. Deadlines are clamped
        // to `until`, so the last call lands on it exactly.
        int64_t now = from;
        while (true) {
            Recorder().now = now;
            const int64_t next = sequencer_.Service(now);
            if (now >= until || next == MidiOutSequencer::kNoDeadline) return;
            ASSERT_GT(next, now);
            now = std::min(next, until);
        }
    }

    // The short messages whose status is one of `kinds` (0x80 note off, ...), with their times.
    static std::vector<Timed> SentOfKinds(std::initializer_list<uint32_t> kinds)
    {
        // Only the status's high nibble is compared, so any channel matches. System-exclusive
        // entries hold message 0 and match none of the kinds used here. For example, 0x643C90 &
        // 0xF0 is 0x90.
        std::vector<Timed> found;
        for (const SentMidi& sent : Recorder().sent) {
            if (std::find(kinds.begin(), kinds.end(), sent.message & 0xF0) != kinds.end())
                found.emplace_back(sent.time, sent.message);
        }
        return found;
    }

    // The last value each channel's volume controller was sent.
    static std::vector<int> ChannelVolumes()
    {
        // Short messages pack status, then first data byte, then second from the low byte up.
        // Masking with 0xFFF0 keeps controller 7 on any channel: 0x7F07B0 sets channel 0 to 127. A
        // channel never sent stays -1.
        std::vector<int> volumes(16, -1);
        for (const SentMidi& sent : Recorder().sent) {
            if ((sent.message & 0xFFF0) == 0x07B0) volumes[sent.message & 0x0F] = int(sent.message >> 16);
        }
        return volumes;
    }

    TemporaryFolder folder_;
    // The sequencer sends everything through the recorder, never to a real output.
    MidiOutSequencer sequencer_{RecorderCalls()};
};

TEST_F(MidiOutTest, PieceSentOnceEndsAndPostsItsEnd)
{
    // The first piece opened gets id 1.
    const int device = OpenPiece(kOneNote);
    ASSERT_EQ(device, 1);
    ASSERT_TRUE(sequencer_.Play(device, false, 1000));
    RunUntil(1000, 2000000);
    // Events go out one unit after the Play time. The note-off comes 500000 later, which is one
    // 480-tick quarter of 500000 µs, so the clock counts microseconds. 0x643C90 is a note-on of
    // key 0x3C at velocity 0x64.
    EXPECT_EQ(SentOfKinds({0x80, 0x90, 0xC0}), (std::vector<Timed>{{1001, 0xC0}, {1001, 0x643C90}, {501001, 0x3C80}}));
    EXPECT_EQ(Recorder().ends, (std::vector<int>{1}));
    // Every channel's pedals and notes are let go at the end.
    EXPECT_EQ(SentOfKinds({0xB0}).size(), 48u);
    // Position and Length are in milliseconds. After the end, no deadline remains and Seek is
    // refused.
    EXPECT_EQ(sequencer_.Position(device, 2000000), 500);
    EXPECT_EQ(sequencer_.Length(device), 500);
    EXPECT_EQ(sequencer_.Service(2000001), MidiOutSequencer::kNoDeadline);
    EXPECT_FALSE(sequencer_.Seek(device, 100, 2000001));
}

// Each pass lasts 500000 µs. The note-off and the next note-on share a time, so there is no gap.
// Position 199 is (1200000 − 1000) / 1000 = 1199 ms into a 500 ms loop.
TEST_F(MidiOutTest, LoopingPieceStartsAgainAtItsEndWithoutEnding)
{
    const int device = OpenPiece(kOneNote);
    ASSERT_TRUE(sequencer_.Play(device, true, 1000));
    RunUntil(1000, 1200000);
    EXPECT_EQ(SentOfKinds({0x80, 0x90}), (std::vector<Timed>{{1001, 0x643C90},
                                                             {501001, 0x3C80},
                                                             {501001, 0x643C90},
                                                             {1001001, 0x3C80},
                                                             {1001001, 0x643C90}}));
    EXPECT_TRUE(Recorder().ends.empty());
    EXPECT_EQ(sequencer_.Position(device, 1200000), 199);
}

TEST_F(MidiOutTest, PauseCutsTheSoundAndHoldsThePosition)
{
    const int device = OpenPiece(kOneNote);
    ASSERT_TRUE(sequencer_.Play(device, true, 1000));
    RunUntil(1000, 251001);
    ForgetSent();
    // Pausing sends controller 0x78 to channels 0 through F, with nothing before or after. While
    // paused, Service has no deadline, and the position stays at (251001 − 1000) / 1000 = 250 ms.
    ASSERT_TRUE(sequencer_.SetPaused(device, true, 251001));
    const std::vector<Timed> cut = SentOfKinds({0xB0});
    ASSERT_EQ(cut.size(), 16u);
    EXPECT_EQ(cut.front().second, 0x78B0u);
    EXPECT_EQ(cut.back().second, 0x78BFu);
    EXPECT_EQ(sequencer_.Service(800000), MidiOutSequencer::kNoDeadline);
    EXPECT_EQ(sequencer_.Position(device, 800000), 250);
    // The 250 ms still left plays from the resume time, so the note-off and the loop's next
    // note-on come at 901001 + 250000.
    ASSERT_TRUE(sequencer_.SetPaused(device, false, 901001));
    RunUntil(901001, 1200000);
    EXPECT_EQ(SentOfKinds({0x80, 0x90}), (std::vector<Timed>{{1151001, 0x3C80}, {1151001, 0x643C90}}));
}

TEST_F(MidiOutTest, SeekSendsTheControllersBeforeItAndPlaysTheNotesAfter)
{
    const int device = OpenPiece(kTwoNotes);
    ASSERT_TRUE(sequencer_.Play(device, false, 1000));
    RunUntil(1000, 100000);
    ForgetSent();
    // A seek resets the output as the open did. It then sends 15 defaults on each of 16 channels,
    // followed by the piece's program and channel volume found before 600 ms. The note-on before
    // that point is not resent.
    ASSERT_TRUE(sequencer_.Seek(device, 600, 100000));
    EXPECT_EQ(Recorder().resets, 2); // the open's and the seek's
    // The defaults of every channel, then the piece's program and volume, and no note.
    const std::vector<Timed> sent = SentOfKinds({0x80, 0x90, 0xB0, 0xC0});
    ASSERT_EQ(sent.size(), 16u * 15u + 2u);
    EXPECT_EQ(sent[sent.size() - 2].second, 0x05C0u);
    EXPECT_EQ(sent.back().second, 0x7F07B0u);
    EXPECT_EQ(sequencer_.Position(device, 100000), 600);
    ForgetSent();
    // The remaining 400 ms plays from the seek time, so the only note message is the note-off of
    // key 62 (0x3E). After it the piece ends and posts its id.
    RunUntil(100000, 600000);
    EXPECT_EQ(SentOfKinds({0x80, 0x90}), (std::vector<Timed>{{500001, 0x3E80}}));
    EXPECT_EQ(Recorder().ends, (std::vector<int>{device}));
}

// One volume setting and the controller values it must produce.
struct VolumeCase {
    const char* name;
    int attenuation;  // the piece's volume, hundredths of a decibel
    double musicGain; // the player's music volume as an amplitude factor
    int defaultVolume; // what a channel at the default 100 is sent
    int loudVolume;    // what the piece's 127 on channel 0 is sent
};

class MidiOutVolume : public MidiOutTest, public testing::WithParamInterface<VolumeCase> {};

// The gain and attenuation are both set before Play, and one Service at time 0 sends every
// channel's volume.
TEST_P(MidiOutVolume, ScalesEveryChannelsVolumeController)
{
    const VolumeCase& test = GetParam();
    const int device = OpenPiece(kTwoNotes);
    Recorder().musicGain = test.musicGain;
    ASSERT_TRUE(sequencer_.SetVolume(device, test.attenuation));
    ASSERT_TRUE(sequencer_.Play(device, true, 0));
    RunUntil(0, 1);
    std::vector<int> expected(16, test.defaultVolume);
    expected[0] = test.loudVolume;
    EXPECT_EQ(ChannelVolumes(), expected);
}

// The expected values match value × √(amplitude), rounded. For example, −2000 is 0.1 amplitude and
// √0.1 ≈ 0.316, so 100 → 32 and 127 → 40. MusicAtHalf uses √0.25 = 0.5, so 100 → 50 and 127 → 64.
// At Full no default volume is sent at all (−1), only the piece's own 127.
INSTANTIATE_TEST_SUITE_P(Volumes, MidiOutVolume,
                         testing::Values(VolumeCase{"Full", 0, 1.0, -1, 127},
                                         VolumeCase{"TwentyDecibelsDown", -2000, 1.0, 32, 40},
                                         VolumeCase{"SixDecibelsDown", -600, 1.0, 71, 90},
                                         VolumeCase{"MusicAtHalf", 0, 0.25, 50, 64},
                                         VolumeCase{"Both", -2000, 0.25, 16, 20},
                                         VolumeCase{"Silent", -10000, 1.0, 0, 0}),
                         [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

// The one-note piece sends no volume controller, so every channel sits at the default 100. Within
// kLongestWait after the player's gain drops to 0.25, all 16 channels are resent as 50, with no
// call from the test.
TEST_F(MidiOutTest, PlayersMusicVolumeIsFollowedWhilePlaying)
{
    const int device = OpenPiece(kOneNote);
    ASSERT_TRUE(sequencer_.Play(device, true, 0));
    RunUntil(0, 100000);
    ForgetSent();
    Recorder().musicGain = 0.25;
    RunUntil(100000, 100000 + MidiOutSequencer::kLongestWait);
    EXPECT_EQ(ChannelVolumes(), std::vector<int>(16, 50));
}

// The piece's system-exclusive message is sent with its F0 and F7 framing back on. It is followed
// at once by all 16 channel volumes scaled for −2000 (0x20 = 32), on channels 0 through F, in
// sent[1] to sent[16].
TEST_F(MidiOutTest, DeviceResetMessageGetsTheScaledVolumesBack)
{
    const MidiBytes file = Concat(
        {Header(0, 1, 480), Chunk("MTrk", Concat({Event(0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), Note(60, 480),
                                                  EndOfTrack(0)}))});
    const int device = OpenPiece(file);
    ASSERT_TRUE(sequencer_.SetVolume(device, -2000));
    ForgetSent();
    ASSERT_TRUE(sequencer_.Play(device, false, 0));
    RunUntil(0, 1);
    const std::vector<SentMidi>& sent = Recorder().sent;
    ASSERT_GE(sent.size(), 17u);
    EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(sent[1].message, 0x2007B0u);
    EXPECT_EQ(sent[16].message, 0x2007BFu);
}

TEST_F(MidiOutTest, SilenceReturnsEveryChannelToItsDefaults)
{
    // A sink used alone, with no piece open.
    MidiOutSink sink(RecorderCalls());
    sink.Silence();
    // One reset and 15 messages on each channel. Channel 0's list ends with program 0 and
    // controller 7 set to 100, the default that the volume cases scale.
    EXPECT_EQ(Recorder().resets, 1);
    ASSERT_EQ(Recorder().sent.size(), 16u * 15u);
    std::vector<uint32_t> firstChannel;
    for (size_t i = 0; i < 15; ++i) firstChannel.push_back(Recorder().sent[i].message);
    EXPECT_EQ(firstChannel, (std::vector<uint32_t>{0x78B0, 0x79B0, 0x00B0, 0x20B0, 0x400AB0, 0x285BB0, 0x5DB0, 0x65B0,
                                                   0x64B0, 0x0206B0, 0x26B0, 0x7F65B0, 0x7F64B0, 0xC0, 0x6407B0}));
}

// Ids count up with each open. Opening the second piece makes the first id unknown: Play fails,
// and Position and Length give −1. Closing that stale id sends no reset, while closing the current
// one sends one. A second Shutdown closes the output no further time.
TEST_F(MidiOutTest, OpeningAnotherPieceClosesTheFirst)
{
    const int first = OpenPiece(kOneNote);
    const int second = OpenPiece(kOneNote);
    EXPECT_EQ(second, first + 1);
    EXPECT_FALSE(sequencer_.Play(first, false, 0));
    EXPECT_EQ(sequencer_.Position(first, 0), -1);
    EXPECT_EQ(sequencer_.Length(first), -1);
    const int resets = Recorder().resets;
    sequencer_.Close(first);
    EXPECT_EQ(Recorder().resets, resets);
    sequencer_.Close(second);
    EXPECT_EQ(Recorder().resets, resets + 1);
    EXPECT_FALSE(sequencer_.Play(second, false, 0));
    sequencer_.Shutdown();
    sequencer_.Shutdown();
    EXPECT_EQ(Recorder().closes, 1);
}

// `problem` is the reason Open must report.
struct RefusedCase {
    const char* name;
    std::string contents; // empty: no file at all
    bool outputOpens;
    MidiOpenProblem problem;
};

class MidiOutRefused : public MidiOutTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(MidiOutRefused, OpenFailsWithTheReason)
{
    const RefusedCase& test = GetParam();
    const std::string path = folder_.file("refused.mid");
    // When contents is empty no file is written, so opening finds no file.
    if (!test.contents.empty()) WriteWholeFile(path, test.contents);
    Recorder().opens = test.outputOpens;
    MidiOpenProblem problem = MidiOpenProblem::None;
    EXPECT_EQ(sequencer_.Open(path, problem), -1);
    EXPECT_EQ(problem, test.problem);
    // No id was handed out, so id 1 must not play, and a refused open sends nothing.
    EXPECT_FALSE(sequencer_.Play(1, false, 0));
    EXPECT_TRUE(Recorder().sent.empty());
}

// NoMidiOutput is a valid file refused only because the recorder reports that the output will not
// open.
INSTANTIATE_TEST_SUITE_P(Refused, MidiOutRefused,
                         testing::Values(RefusedCase{"NoFile", "", true, MidiOpenProblem::Unreadable},
                                         RefusedCase{"NotMidi", "RIFF....WAVE", true, MidiOpenProblem::NotMidi},
                                         RefusedCase{"NoMidiOutput", AsString(kOneNote), false,
                                                     MidiOpenProblem::NoAudioOutput}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
