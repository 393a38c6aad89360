// Pictures: texture splitting, handles, loading from files, the restore after a lost
// device, the formats of a 16-bit screen, draw targets, the start-up log and pacing.
#include "core/run_state.h"
#include "core/main_window.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include "graphics/screen_mode.h"
#include "graphics_test_support.h"
#include "platform/platform_clock.h"

#include <filesystem>

namespace {

using namespace gfxtest;

TEST(SplitTextureSizesTest, CutsLengthsIntoPowerOfTwoTextures)
{
    struct Case {
        int length, limit;
        std::vector<int> pieces;
    };
    // Every expected piece is a power of two from 8 up to the limit, and together the pieces cover
    // the length. For example, 641 becomes 512 + 128 + 8 = 648, and 300 under a 256 limit becomes
    // 256 + 32 + 16 = 304. Lengths 600 and 897 instead come back as one 1024 piece.
    const Case cases[] = {
        {1, 2048, {8}}, {8, 2048, {8}}, {9, 2048, {16}}, {100, 2048, {128}}, {480, 2048, {512}},
        {600, 2048, {1024}}, {640, 2048, {512, 128}}, {641, 2048, {512, 128, 8}}, {700, 2048, {512, 128, 64}},
        {896, 2048, {512, 256, 128}}, {897, 2048, {1024}}, {1025, 2048, {1024, 8}}, {2049, 2048, {2048, 8}},
        {480, 256, {256, 128, 64, 32}}, {640, 256, {256, 256, 128}}, {300, 256, {256, 32, 16}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTextureSizes(c.length, c.limit, 640, false), c.pieces) << c.length;
    // With the last argument true, the length comes back as a single piece of exactly 300.
    EXPECT_EQ(SplitTextureSizes(300, 2048, 640, true), std::vector<int>{300});
}

class PictureTest : public GraphicsTest {};

TEST_F(PictureTest, HandlesNameLivePicturesAndScreens)
{
    Start(32);
    int width = 0, height = 0;
    // Handle -2 names the 640 x 480 screen. The width * 1000 + height form checks both sizes in
    // one comparison.
    EXPECT_EQ(GetPictureSize(-2, &width, &height), 0);
    EXPECT_EQ(width * 1000 + height, 640480);
    // Handle -4 is also accepted, with a null width pointer; -3 is refused.
    EXPECT_EQ(GetPictureSize(-4, nullptr, &height), 0);
    EXPECT_EQ(GetPictureSize(-3, &width, &height), -1);
    const int first = MakePicture(10, 20, false, [](int, int) { return 0xFFFFFFFFu; });
    ASSERT_NE(first, -1);
    EXPECT_EQ(GetPictureSize(first, &width, &height), 0);
    EXPECT_EQ(width * 1000 + height, 10020);
    EXPECT_EQ(DeletePicture(first), 0);
    const int second = MakePicture(4, 4, false, [](int, int) { return 0xFFFFFFFFu; });
    // The low 15 bits hold the slot, so the new picture takes the one just freed, and the old
    // handle must fail in every call below.
    EXPECT_EQ(second & 0x7FFF, first & 0x7FFF) << "the slot is reused";
    EXPECT_EQ(GetPictureSize(first, &width, &height), -1) << "with another check code";
    EXPECT_EQ(DrawPicture(0, 0, first, 1), -1);
    EXPECT_EQ(DrawPictureRegion(0, 0, 0, 0, 2, 2, first, 1, 1), -1);
    EXPECT_EQ(SetDrawTarget(second), -1) << "a loaded picture is not drawable";
}

TEST_F(PictureTest, LoadsFilesKeyingBlackAndLogsMissingOnes)
{
    Start(32);
    // A 6 x 5 checkerboard that is black where x + y is even and 0x4080C0 elsewhere.
    WriteBmp24(folder.file("sprite.bmp"), 6, 5, [](int x, int y) { return (x + y) % 2 ? 0xFF4080C0u : 0xFF000000u; });
    // A bare name is looked up in the test folder. A missing file returns -1 and logs a line
    // naming it.
    EXPECT_EQ(LoadPictureFile("missing.png", 0), -1);
    EXPECT_THAT(log.lines(), testing::Contains("グラフィックファイル missing.png がありません"));
    WriteWholeFile(folder.file("broken.png"), "not an image");
    EXPECT_EQ(LoadPictureFile("broken.png", 0), -1);
    // The transparent colour is set before the sprite is loaded.
    SetTransparentColor(0, 0, 0);
    const int sprite = LoadPictureFile("sprite.bmp", 0);
    ASSERT_NE(sprite, -1);
    DrawRectangle(0, 0, 640, 480, GetColorCode(10, 20, 30), 1);
    DrawPicture(100, 100, sprite, 1);
    const std::vector<uint32_t> pixels = ReadBack();
    // Pixel (100, 100) is sprite texel (0, 0), which is black and keyed out, so the 10, 20, 30
    // background shows. Pixel (101, 100) is texel (1, 0), drawn as 0x4080C0.
    EXPECT_EQ(pixels[size_t(100 * 640 + 100)], 0x0A141Eu);
    EXPECT_EQ(pixels[size_t(100 * 640 + 101)], 0x4080C0u);
}

TEST_F(PictureTest, EveryPictureDrawsItsPixelsAgainAfterTheDeviceIsLost)
{
    // The limit is set before Start, so the 300-pixel width must be split into several textures.
    DeviceLimitTextureSize(256);
    Start(32);
    auto pattern = [](int x, int y) { return Exact555(uint32_t(x * 3 + y * 7)); };
    WriteBmp24(folder.file("wide.bmp"), 300, 97, pattern);
    WriteBmp24(folder.file("gone.bmp"), 8, 8, pattern);
    const int wide = LoadPictureFile("wide.bmp", 0);
    const int gone = LoadPictureFile("gone.bmp", 0);
    const int alpha = MakePicture(8, 8, true, [](int x, int) { return x < 4 ? 0x00000000u : 0xFF00FF00u; });
    ASSERT_NE(wide, -1);
    auto drawFrame = [&] {
        ClearTargetScreen();
        DrawPicture(3, 5, wide, 1);
        DrawPicture(400, 400, gone, 0);
        DrawPicture(500, 400, alpha, 1);
        DrawRectangle(600, 0, 640, 10, GetColorCode(255, 0, 0), 1);
        return ReadBack();
    };
    const std::vector<uint32_t> before = drawFrame();
    int wrong = 0;
    // Compares the 300 x 97 block drawn at (3, 5) with the pattern, ignoring the top byte.
    for (int y = 0; y < 97; ++y)
        for (int x = 0; x < 300; ++x) wrong += before[size_t((5 + y) * 640 + 3 + x)] != (pattern(x, y) & 0xFFFFFFu);
    EXPECT_EQ(wrong, 0) << "tiles 256 + 32 + 16 show every pixel once";

    // gone.bmp is deleted before the device is lost, so the restore cannot reload it.
    std::filesystem::remove(folder.file("gone.bmp"));
    ReleaseLostDevice();
    EXPECT_EQ(PresentFrame(), -1) << "a lost device cannot present";
    // Activation brings the device back; the next frame must then match the one drawn before.
    HandleActivation(1);
    ASSERT_FALSE(GraphicsDeviceLost());
    const std::vector<uint32_t> after = drawFrame();
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        // i / 640 is the row and i % 640 the column. The 8 x 8 square at (400, 400) is where
        // gone.bmp was drawn.
        const bool goneArea = i / 640 >= 400 && i / 640 < 408 && i % 640 >= 400 && i % 640 < 408;
        if (!goneArea) changed += after[i] != before[i];
    }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(after[size_t(400 * 640 + 400)], 0u) << "a picture whose file vanished stays blank";
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "グラフィックを復帰します", "ファイル:" + folder.file("gone.bmp") + " がロードできませんでした",
                                 "グラフィックの復帰が完了しました"}))
        << log;
}

TEST_F(PictureTest, SixteenBitScreenStoresR5G6B5Colours)
{
    Start(16);
    EXPECT_EQ(DeviceBackBufferFormat(), D3DFMT_R5G6B5);
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "画面のフォーマットは D3DFMT_R5G6B5 です",
                                 "アルファテスト用 16bit カラーフォーマットは K_D3DFMT_A1R5G5B5 です"}))
        << log;
    // In R5G6B5, red fills the top 5 bits, so full red is 0xF800.
    EXPECT_EQ(GetColorCode(255, 0, 0), 0xF800u);
    const uint32_t codes[] = {GetColorCode(200, 10, 10), GetColorCode(1, 255, 128), 0x1234u};
    // Colour codes are written as given, so the raw 0x1234 must read back unchanged.
    for (int i = 0; i < 3; ++i) DrawRectangle(i * 10, 0, i * 10 + 10, 10, codes[i], 1);
    // A keyed 5-5-5 texel widens its green to six bits by repeating the top bit.
    const int picture = MakePicture(8, 8, false, [](int, int) { return 0xFF08F8F8u; });
    DrawPicture(100, 0, picture, 1);
    const std::vector<uint32_t> pixels = ReadBack();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels[size_t(i * 10)], codes[i]);
    // 0xFF08F8F8 has red 0x08, green 0xF8 and blue 0xF8, which are 1, 31 and 31 in 5 bits. Green
    // 31 becomes 63 in six bits, giving 1 << 11 | 63 << 5 | 31.
    EXPECT_EQ(pixels[100], uint32_t(1 << 11 | 63 << 5 | 31));
}

TEST_F(PictureTest, WithoutR5G6B5TheSixteenBitScreenIsX1R5G5B5)
{
    // Withdrawing R5G6B5 before Start makes the 16-bit setup choose X1R5G5B5.
    DeviceWithdrawFormat(D3DFMT_R5G6B5);
    Start(16);
    DeviceWithdrawFormat(0);
    EXPECT_EQ(DeviceBackBufferFormat(), D3DFMT_X1R5G5B5);
    EXPECT_THAT(log.lines(), testing::Contains("画面のフォーマットは D3DFMT_X1R5G5B5 です")) << log;
    DrawRectangle(0, 0, 10, 10, GetColorCode(255, 0, 0), 1);
    const int picture = MakePicture(8, 8, false, [](int, int) { return 0xFF08F8F8u; });
    DrawPicture(100, 0, picture, 1);
    const std::vector<uint32_t> pixels = ReadBack();
    // The unused top bit reads back set; red fills bits 10..14.
    EXPECT_EQ(pixels[0] & 0x7FFFu, 0x7C00u);
    // The same texel keeps 5-bit channels here: 1 at bit 10, and 31 for both green and blue.
    EXPECT_EQ(pixels[100] & 0x7FFFu, uint32_t(1 << 10 | 31 << 5 | 31));
}

TEST_F(PictureTest, DrawablePictureIsADrawTargetAndKeepsTheNarrowedArea)
{
    Start(32);
    const int canvas = CreateDrawablePicture(64, 32);
    ASSERT_NE(canvas, -1);
    SetClipArea(0, 0, 320, 240);
    // The canvas differs in size from the screen, so switching to it drops the 320 x 240 area set
    // just before.
    EXPECT_EQ(SetDrawTarget(canvas), 0);
    DrawRectangle(0, 0, 64, 32, GetColorCode(0, 0, 255), 1);
    DrawRectangle(0, 0, 8, 8, GetColorCode(255, 255, 0), 1);
    EXPECT_EQ(SetDrawTarget(-2), 0);
    EXPECT_EQ(CurrentDrawSettings().areaRight, 640) << "another size resets the area";
    SetClipArea(0, 0, 320, 240);
    EXPECT_EQ(SetDrawTarget(-2), 0);
    EXPECT_EQ(CurrentDrawSettings().areaRight, 320) << "the same size keeps it";
    SetClipArea(0, 0, 640, 480);
    // The canvas is drawn at (200, 100). Its yellow 8 x 8 corner lands there, and its last pixel
    // (63, 31) lands at (263, 131). Pixel (264, 132) lies just past it.
    DrawPicture(200, 100, canvas, 0);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(pixels[size_t(100 * 640 + 200)], 0xFFFF00u);
    EXPECT_EQ(pixels[size_t(131 * 640 + 263)], 0x0000FFu);
    EXPECT_EQ(pixels[size_t(132 * 640 + 264)], 0u);
}

TEST_F(PictureTest, PresentFollowsTheRefreshRateEvenWhenSwapsDoNotWait)
{
    Start(32);
    // The first present happens before the counter is read, so the timed span starts right after a
    // frame.
    EXPECT_EQ(PresentFrame(), 0);
    const uint64_t start = PlatformCounter();
    for (int i = 0; i < 30; ++i) PresentFrame();
    const double seconds = double(PlatformCounter() - start) / double(PlatformCounterFrequency());
    // Taking at least 0.45 seconds for 30 frames caps the rate at about 66 per second, even if the
    // swap returns at once.
    EXPECT_GE(seconds, 0.45);
    // Once the end flag is raised, presenting fails.
    RaiseEndFlag();
    EXPECT_EQ(PresentFrame(), -1);
}

} // namespace
