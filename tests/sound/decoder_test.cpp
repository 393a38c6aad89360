// The decoder chain against the codec libraries decoding the same files alone,
// sample for sample; MP3 frame-walk details; seeking.
#include "sound_fixture.h"

#include "core/byte_source.h"
#include "sound/pcm_decoder.h"

#include <mpg123.h>
#include <sndfile.h>

#include <cstring>

namespace {

using Samples = std::vector<int16_t>;

// Reference decode through libsndfile. It sizes the vector from the header as frames × channels,
// then trims it to the frames sf_readf_short actually delivered times channels, so a file that
// holds less than its header states gives only what was read.
Samples ReadWithSndfile(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    Samples samples(size_t(info.frames * info.channels));
    samples.resize(size_t(sf_readf_short(file, samples.data(), info.frames) * info.channels));
    sf_close(file);
    return samples;
}

// Reference decode through mpg123. mpg123_format_none clears every accepted output format before
// one is allowed, so the output is always signed 16-bit stereo at 44100 Hz. Gapless mode is on, so
// the result is the length the stream encodes, not the raw frame count.
Samples ReadWithMpg123(const std::string& path)
{
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open(handle, path.c_str());
    Samples samples;
    unsigned char buffer[8192];
    size_t done = 0;
    int result;
    // Each call's bytes are appended before its result is tested, so the final call that ends the
    // loop still contributes its tail. The int16_t pointers turn `done` bytes into done / 2
    // samples.
    do {
        result = mpg123_read(handle, buffer, sizeof buffer, &done);
        samples.insert(samples.end(), reinterpret_cast<int16_t*>(buffer), reinterpret_cast<int16_t*>(buffer + done));
    } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
    mpg123_delete(handle);
    return samples;
}

// Opens a decoder over a file image in memory for the life of the object.
class ImageDecoder {
public:
    // image_ is declared first, so it already holds the moved file before source_ points at its
    // bytes, and it is destroyed last. opened_ is true only when OpenPcmDecoder returns 0. `mask`
    // passes through untouched; the tests use it to keep chosen decoders from being tried.
    explicit ImageDecoder(std::string image, int mask = 0) : image_(std::move(image))
    {
        source_ = MemoryByteSource(image_.data(), image_.size());
        opened_ = OpenPcmDecoder(source_, decoder_, mask) == 0;
    }
    // Runs whether or not opening succeeded. It closes the decoder before the byte source it reads
    // from.
    ~ImageDecoder()
    {
        ClosePcmDecoder(decoder_);
        source_.close(source_.user);
    }
    bool opened() const { return opened_; }
    PcmDecoder& decoder() { return decoder_; }
    // ReadPcm takes and returns byte counts. Here that is 2000 bytes a call, and got / 2 samples
    // are appended. The first result of zero or below ends the read, so an error and the end of
    // data look the same.
    Samples ReadAll()
    {
        Samples samples;
        int16_t buffer[1000];
        for (int got; (got = ReadPcm(decoder_, buffer, sizeof buffer)) > 0;)
            samples.insert(samples.end(), buffer, buffer + got / 2);
        return samples;
    }

private:
    std::string image_;
    ByteSource source_{};
    PcmDecoder decoder_;
    bool opened_ = false;
};

// `kind` is the value the decoder must report, showing which path of the chain took the file.
struct LibraryCase {
    const char* file;
    Samples (*reference)(const std::string&);
    int kind;
};

class DecoderMatchesLibrary : public testing::TestWithParam<LibraryCase> {};

TEST_P(DecoderMatchesLibrary, SampleForSample)
{
    const LibraryCase& c = GetParam();
    const std::string path = SoundFixture(c.file);
    ImageDecoder decoder(ReadWholeFile(path));
    ASSERT_TRUE(decoder.opened());
    EXPECT_EQ(decoder.decoder().kind, c.kind);
    // The total is taken before any reading, so it is the figure known at open time.
    const long long total = GetPcmTotalBytes(decoder.decoder());
    const Samples decoded = decoder.ReadAll();
    const Samples expected = c.reference(path);
    // Without this guard, a reference that decoded next to nothing could make the equality below
    // pass trivially.
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(decoded, expected);
    // The stated total may exceed what came out but never fall short of it. decoded.size() samples
    // are twice as many bytes.
    EXPECT_GE(total, (long long)decoded.size() * 2);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecoderMatchesLibrary,
    testing::Values(LibraryCase{"pcm16_mono.wav", ReadWithSndfile, kDecodeFromSource},
                    LibraryCase{"ima_adpcm.wav", ReadWithSndfile, kDecodeConverter},
                    LibraryCase{"ms_adpcm.wav", ReadWithSndfile, kDecodeConverter},
                    LibraryCase{"ulaw.wav", ReadWithSndfile, kDecodeConverter},
                    LibraryCase{"alaw.wav", ReadWithSndfile, kDecodeConverter},
                    LibraryCase{"tone.ogg", ReadWithVorbisfile, kDecodeOgg},
                    LibraryCase{"tone.mp3", ReadWithMpg123, kDecodeConverter}));

// 44100 × 4 bytes is one second of 16-bit stereo: two channels of two bytes each. ReadAll returns
// samples, so the same second is 88200 of them.
TEST(Mp3Decoder, GaplessLengthIsTheEncodedSecondExactly)
{
    ImageDecoder decoder(ReadWholeFile(SoundFixture("tone.mp3")));
    ASSERT_TRUE(decoder.opened());
    EXPECT_EQ(GetPcmTotalBytes(decoder.decoder()), 44100 * 4);
    EXPECT_EQ(decoder.ReadAll().size(), 44100u * 2);
}

// The ten-byte header states a five-byte body, and a ten-byte footer starting "3DI" follows the
// five 'x' bytes. The audio therefore starts at 25, which the test below checks as 20 + 5: header
// and footer, then body.
std::string Id3v24WithFooter()
{
    std::string tag = "ID3";
    tag += std::string("\x04\x00\x10\x00\x00\x00\x05", 7);
    return tag + std::string(5, 'x') + "3DI" + std::string(7, '\0');
}

// A 128-byte block that starts with "TAG". The test below requires that it adds no samples.
std::string Id3v1Trailer() { return "TAG" + std::string(125, '\xFF'); }

TEST(Mp3Decoder, Id3HeaderAndTrailerAreSkipped)
{
    const std::string mp3 = ReadWholeFile(SoundFixture("tone.mp3"));
    const Samples plain = ImageDecoder(mp3).ReadAll();
    ImageDecoder tagged(Id3v24WithFooter() + mp3 + Id3v1Trailer());
    ASSERT_TRUE(tagged.opened());
    EXPECT_EQ(tagged.decoder().dataOffset, 20 + 5);
    EXPECT_EQ(tagged.ReadAll(), plain);
}

// With kMaskMp3 the MP3 still opens, but the decoder reports kDecodeInMemory instead of the
// converter kind seen without a mask. Masking both WAV kinds leaves nothing that accepts a PCM
// WAV, so that open fails.
TEST(Mp3Decoder, MaskedDecodersAreSkipped)
{
    ImageDecoder whole(ReadWholeFile(SoundFixture("tone.mp3")), kMaskMp3);
    ASSERT_TRUE(whole.opened());
    EXPECT_EQ(whole.decoder().kind, kDecodeInMemory);
    ImageDecoder none(ReadWholeFile(SoundFixture("pcm16_mono.wav")), kMaskWavPcm | kMaskWavCompressed);
    EXPECT_FALSE(none.opened());
}

class DecoderSeek : public testing::TestWithParam<const char*> {};

// `buffer` is 200 samples, so each ReadPcm asks for 400 bytes. The first read moves off the start.
// The seeks then jump forward, back, further forward and to frame 0. After each seek a full 400
// bytes must come back and equal the straight decode from sample frame × channels, so every
// fixture needs at least 4000 × channels + 200 samples.
TEST_P(DecoderSeek, BackwardAndForwardSeeksGiveTheStraightDecode)
{
    const std::string image = ReadWholeFile(SoundFixture(GetParam()));
    const Samples straight = ImageDecoder(image).ReadAll();
    ImageDecoder decoder(image);
    PcmDecoder& pcm = decoder.decoder();
    const int channels = pcm.format.channels;
    int16_t buffer[200];
    ReadPcm(pcm, buffer, sizeof buffer);
    for (long long frame : {3000LL, 50LL, 4000LL, 0LL}) {
        SeekPcmSample(pcm, frame);
        ASSERT_EQ(ReadPcm(pcm, buffer, sizeof buffer), int(sizeof buffer)) << frame;
        EXPECT_TRUE(std::equal(buffer, buffer + 200, straight.begin() + frame * channels)) << frame;
    }
}

// One file for each decoder path: plain PCM, block-coded ADPCM, Ogg and MP3.
INSTANTIATE_TEST_SUITE_P(Kinds, DecoderSeek,
                         testing::Values("pcm16_mono.wav", "ima_adpcm.wav", "tone.ogg", "tone.mp3"));

// The fixture is mono 16-bit, so position / 2 is the frame count. Seeking 7 frames back is 14
// bytes, which leaves even atEnd set. Seeking 8 frames back is 16 bytes, which clears it. A move
// of fewer than 16 bytes is ignored, and 16 or more takes effect.
TEST(DecoderSeek, WithinSixteenBytesNothingChangesNotEvenTheEnd)
{
    ImageDecoder decoder(ReadWholeFile(SoundFixture("pcm16_mono.wav")));
    PcmDecoder& pcm = decoder.decoder();
    decoder.ReadAll();
    ASSERT_EQ(pcm.atEnd, 1);
    const long long lastFrame = pcm.position / 2;
    SeekPcmSample(pcm, lastFrame - 7);
    EXPECT_EQ(pcm.atEnd, 1);
    SeekPcmSample(pcm, lastFrame - 8);
    EXPECT_EQ(pcm.atEnd, 0);
}

} // namespace
