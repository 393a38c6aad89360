// Font handles: faces found for Japanese names, the cache laid out from the metrics,
// the table's limit, the default font, eviction and the rebuild after a lost device.
#include "core/main_window.h"
#include "graphics/device_setup.h"
#include "graphics/pictures.h"
#include "text_test_support.h"

#include <fstream>

namespace {

using namespace texttest;

struct LayoutCase {
    int size;
    int fontType;
    int cellSize, cellHeight, verticalOffset, capacity, cellsPerColumn;
};

TEST_F(TextTest, CacheLayoutFollowsTheCorrectedMetrics)
{
    // Capacity is cellsPerColumn squared. At size 25, 15 cells of 32 take 480 pixels and give 225.
    // At size 16, 21 cells of 24 take 504 and give 441. At size 32, 12 cells of 40 take 480 and
    // give 144. At sizes 16 and 25, types 1 and 3 give cells 2 rows higher than type 0.
    const LayoutCase cases[] = {
        {16, 0, 24, 18, 1, 441, 21}, {16, 1, 24, 20, 1, 441, 21}, {25, 0, 32, 28, 2, 225, 15},
        {25, 3, 32, 30, 2, 225, 15}, {32, 2, 40, 34, 2, 144, 12}, {200, 0, 216, 216, 15, 16, 4},
    };
    for (const LayoutCase& c : cases) {
        // Thickness 6 for every case. Only the size and font type vary.
        const int handle = CreateFontToHandle(nullptr, c.size, 6, c.fontType, -1, -1, 0, -1, -1);
        ASSERT_NE(handle, -1) << c.size;
        const FontData& font = Font(handle);
        EXPECT_EQ(font.cellSize, c.cellSize) << c.size;
        EXPECT_EQ(font.cellHeight, c.cellHeight) << c.size;
        EXPECT_EQ(font.verticalOffset, c.verticalOffset) << c.size;
        EXPECT_EQ(font.capacity, c.capacity) << c.size;
        EXPECT_EQ(font.cellsPerColumn, c.cellsPerColumn) << c.size;
        EXPECT_EQ(DeleteFontHandle(handle), 0);
    }
}

TEST_F(TextTest, GameFontIsAPlainBoldJapaneseGothic)
{
    // The same settings as the draw tests' game font.
    const int handle = CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1);
    ASSERT_NE(handle, -1);
    const FontData& font = Font(handle);
    EXPECT_EQ(font.fontType, 0);
    EXPECT_EQ(font.thickness, 7);
    // A null face name is stored as an empty string.
    EXPECT_STREQ(font.faceName, "");
    EXPECT_EQ(font.size, 25);
    EXPECT_EQ(GetFontSize(handle), 25);
    EXPECT_EQ(font.cellSize, 32);
    EXPECT_EQ(font.capacity, 225);
    EXPECT_EQ(font.textureWidth, 512);
    EXPECT_EQ(font.textureHeight, 512);
    EXPECT_EQ(PlatformGetTextMetrics(font.platformFont).height, 27) << "25 after the leading correction";
    PlatformGlyph glyph;
    ASSERT_TRUE(PlatformGetGlyph(font.platformFont, 0x653B, false, &glyph));
    // The same 26 the advance test steps between ideographs.
    EXPECT_EQ(glyph.advance, 26) << "weight 700 is emboldened";
}

TEST_F(TextTest, JapaneseFaceNamesFindAFaceWithJapaneseGlyphs)
{
    // Full-width and plain names, an empty name and null. Each must end on a face holding both
    // kana and an ideograph.
    const char* names[] = {"ＭＳ ゴシック", "", nullptr, "ＭＳ 明朝", "MS Gothic", "ＭＳ Ｐゴシック"};
    for (const char* name : names) {
        const int handle = CreateFontToHandle(name, 16, -1, -1, -1, -1, 0, -1, -1);
        ASSERT_NE(handle, -1) << (name ? name : "null");
        const PlatformFont* face = Font(handle).platformFont;
        EXPECT_TRUE(PlatformFontHasCharacter(face, 0x3042)) << PlatformFontFamily(face);
        EXPECT_TRUE(PlatformFontHasCharacter(face, 0x653B)) << PlatformFontFamily(face);
        // The name is kept as given, even when another face was opened for it.
        EXPECT_STREQ(Font(handle).faceName, name ? name : "");
        DeleteFontHandle(handle);
    }
}

TEST_F(TextTest, EdgeSizeAboveOneMakesAnEdgedFont)
{
    const int handle = CreateFontToHandle(nullptr, 16, -1, 0, -1, 2, 0, -1, -1);
    ASSERT_NE(handle, -1);
    // Type 0 with edge size 2 comes back as type 1.
    EXPECT_EQ(Font(handle).fontType, 1);
    EXPECT_NE(Font(handle).edgeScreen, -1);
    int width = 0, height = 0;
    GetPictureSize(Font(handle).drawScreen, &width, &height);
    EXPECT_EQ(width, 1024) << "glyph and edge planes side by side";
    EXPECT_EQ(height, 512);
}

TEST_F(TextTest, FortyFontsAtMostAndAFreedSlotIsTakenAgain)
{
    std::vector<int> handles;
    // Creates fonts until creation fails. The result is 39 because the default font holds one of
    // the 40 slots.
    for (int handle; (handle = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, 0, -1, -1)) != -1;) handles.push_back(handle);
    EXPECT_EQ(handles.size(), 39u) << "the default font holds one slot";
    EXPECT_THAT(log.lines(), testing::Contains("作成できるフォントハンドル数 40 の限界を超えました"));
    const int freed = handles[10];
    EXPECT_EQ(DeleteFontHandle(freed), 0);
    const int again = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, 0, -1, -1);
    ASSERT_NE(again, -1);
    // The low 16 bits name the slot, so the freed slot is taken again. The full handle differs, so
    // the stale handle stays invalid.
    EXPECT_EQ(again & 0xFFFF, freed & 0xFFFF);
    EXPECT_NE(again, freed) << "a new check code";
}

TEST_F(TextTest, InvalidHandlesAreRefused)
{
    const int font = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, 0, -1, -1);
    const int deleted = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, 0, -1, -1);
    DeleteFontHandle(deleted);
    const int picture = Font(font).drawScreen;
    // No slot (-1), zero, a deleted font, a picture handle, a slot past the table of 40 and a bit
    // set inside the slot bits. Each is refused by every call.
    for (int handle : {-1, 0, deleted, picture, font + 40, font | 0x8000}) {
        EXPECT_EQ(DeleteFontHandle(handle), -1) << handle;
        EXPECT_EQ(GetFontSize(handle), -1) << handle;
        EXPECT_EQ(DrawTextWithFont(0, 0, "A", kWhite, handle, 0), -1) << handle;
    }
    EXPECT_THAT(log.lines(), testing::Contains("フォントハンドル値が異常です"));
    // An empty or null text returns 0 before the handle is looked at, so even -1 passes.
    EXPECT_EQ(DrawTextWithFont(0, 0, "", kWhite, -1, 0), 0) << "an empty text draws nothing";
    EXPECT_EQ(DrawTextWithFont(0, 0, nullptr, kWhite, -1, 0), 0);
    // A formatted call with handle -1 still fails.
    EXPECT_EQ(DrawFormattedTextWithFont(0, 0, kWhite, -1, "%d", 1), -1);
}

TEST_F(TextTest, DefaultFontIsRebuiltOnceBeforeItsNextUseWhenItsSettingsChange)
{
    const int first = DefaultFontHandle();
    ASSERT_NE(first, -1);
    EXPECT_EQ(GetFontSize(first), 16);
    EXPECT_EQ(Font(first).thickness, 6);
    // Nothing changed, so the default font keeps its handle.
    EXPECT_EQ(EnsureDefaultFont(), 0);
    EXPECT_EQ(DefaultFontHandle(), first) << "nothing changed";
    const int firstCheckCode = Font(first).checkCode;
    EXPECT_EQ(SetDefaultFontSize(32), 0);
    EXPECT_EQ(ChangeDefaultFont("ＭＳ ゴシック", -1), 0);
    // Settings only mark the default font. It is made again at its next use.
    EXPECT_EQ(DefaultFontHandle(), first) << "made again at its next use, not at each setting";
    EXPECT_EQ(DrawTextWithDefaultFont(0, 0, "A", kWhite, 0), 0);
    const int rebuilt = DefaultFontHandle();
    EXPECT_FALSE(IsFontHandleValid(first));
    // The check code rose by one: two settings made one font.
    EXPECT_EQ(Font(rebuilt).checkCode - firstCheckCode, 1) << "two settings, one font made";
    EXPECT_STREQ(Font(rebuilt).faceName, "ＭＳ ゴシック");
    EXPECT_EQ(GetFontSize(rebuilt), 32);
    // -1 brings the size back to 16.
    EXPECT_EQ(SetDefaultFontSize(-1), 0);
    EXPECT_EQ(EnsureDefaultFont(), 0);
    EXPECT_EQ(GetFontSize(DefaultFontHandle()), 16);
    EXPECT_THAT(log.lines(), testing::Contains("フォントの初期化は正常に終了しました"));
}

TEST_F(TextTest, ARebuiltDefaultFontTakesOverItsPredecessorsClearedScreen)
{
    // -1 picks the default-font call, so the default font can be compared with a font made the
    // usual way.
    auto drawAt32 = [this](int font) {
        ClearTargetScreen();
        if (font == -1) DrawTextWithDefaultFont(10, 10, "攻撃目標 ABC", kWhite, 0);
        else DrawTextWithFont(10, 10, "攻撃目標 ABC", kWhite, font, 0);
        return ReadBack();
    };
    // Three columns of cells at 16 pixels, more than the new font covers.
    EXPECT_EQ(DrawTextWithDefaultFont(10, 10, "敵機接近中 xyz 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvw",
                                      kWhite, 0),
              0);
    // The texture behind the 16-pixel default font, filled by the long text above.
    const int screen = Font(DefaultFontHandle()).drawScreen;
    EXPECT_EQ(SetDefaultFontSize(32), 0);
    const std::vector<uint32_t> rebuilt = drawAt32(-1);
    // Cells of 24 by 21 take 504 pixels and cells of 40 by 12 take 480, so both fit the same 512
    // texture and it is reused.
    EXPECT_EQ(Font(DefaultFontHandle()).drawScreen, screen) << "the same texture, no fresh memory";
    const int fresh = CreateFontToHandle(nullptr, 32, -1, -1, -1, -1, 0, -1, -1);
    EXPECT_NE(Font(fresh).drawScreen, screen);
    // A fresh 32-pixel font has no old glyphs. Equal pixels show nothing left from the 16-pixel
    // cells shows through.
    EXPECT_TRUE(drawAt32(fresh) == rebuilt) << "the old glyphs are gone from the screen taken over";
    auto screenTexels = [](int font) {
        DeviceLevelInfo level;
        EXPECT_TRUE(DeviceQueryTextureLevel(LookupPicture(Font(font).drawScreen)->textureSet->tiles[0].texture, 0, &level));
        return level.contents;
    };
    const FontData& taken = Font(DefaultFontHandle());
    const FontData& made = Font(fresh);
    // The number of bytes in the system-memory image: pitch times height.
    const size_t imageBytes = size_t(made.baseImage.pitch) * size_t(made.baseImage.height);
    EXPECT_TRUE(std::equal(taken.baseImage.pixels, taken.baseImage.pixels + imageBytes, made.baseImage.pixels))
        << "cleared where the smaller cells were, in the system copy";
    EXPECT_TRUE(screenTexels(DefaultFontHandle()) == screenTexels(fresh)) << "and in the texture";
    // Size 200 needs cells of 216 with 4 per column, 864 pixels, more than the reused texture.
    EXPECT_EQ(SetDefaultFontSize(200), 0);
    EXPECT_EQ(DrawTextWithDefaultFont(10, 10, "攻", kWhite, 0), 0);
    EXPECT_NE(Font(DefaultFontHandle()).drawScreen, screen) << "a cache of another size gets its own screen";
    // The old picture handle now reports -1.
    EXPECT_EQ(GetPictureSize(screen, nullptr, nullptr), -1) << "and the old one is deleted";
}

// Font files mapped into the process; a face opened twice would be mapped twice.
int MappedFontFiles()
{
    // Counts lines of the process's own memory map that end in a font file extension.
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with(".ttf") || line.ends_with(".otf") || line.ends_with(".ttc")) ++count;
    return count;
}

TEST_F(TextTest, RepeatedDefaultFontSettingsRebuildOnlyOnChangeAndDrawTheSame)
{
    auto drawDefault = [this] {
        ClearTargetScreen();
        DrawTextWithDefaultFont(10, 10, "攻 撃 目 標 ABC", kWhite, 0);
        return ReadBack();
    };
    const std::vector<uint32_t> alone = drawDefault();
    const int big = CreateFontToHandle(nullptr, 32, -1, -1, -1, -1, 0, -1, -1);
    EXPECT_EQ(DrawTextWithFont(10, 60, "攻撃目標 xyz", kWhite, big, 0), 0);
    // None of the settings below may add a log line.
    const size_t logged = log.lines().size();
    EXPECT_EQ(SetDefaultFontSize(32), 0);
    EXPECT_EQ(EnsureDefaultFont(), 0);
    const int rebuilt = DefaultFontHandle();
    EXPECT_EQ(SetDefaultFontSize(32), 0);
    EXPECT_EQ(EnsureDefaultFont(), 0);
    EXPECT_EQ(DefaultFontHandle(), rebuilt) << "the same size again changes nothing";
    EXPECT_EQ(ChangeDefaultFont("ＭＳ ゴシック", -1), 0);
    EXPECT_EQ(EnsureDefaultFont(), 0);
    const int named = DefaultFontHandle();
    EXPECT_NE(named, rebuilt);
    // The same face name set on each of three frames.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ChangeDefaultFont("ＭＳ ゴシック", -1), 0);
        EXPECT_EQ(EnsureDefaultFont(), 0);
    }
    EXPECT_EQ(DefaultFontHandle(), named) << "the same face again changes nothing";
    // Back to the default size and face, so the last draw rebuilds the 16-pixel font beside the
    // 32-pixel one.
    EXPECT_EQ(SetDefaultFontSize(-1), 0);
    EXPECT_EQ(ChangeDefaultFont(nullptr, -1), 0);
    EXPECT_EQ(log.lines().size(), logged) << log;
    EXPECT_EQ(MappedFontFiles(), 1) << "every font of the face shares one open file";
    EXPECT_TRUE(drawDefault() == alone) << "the 16-pixel font draws at its own size beside the 32-pixel one";
}

TEST_F(TextTest, AScreenModeChangeEndsEveryFontButKeepsTheDefaultFontsSize)
{
    const int font = CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1);
    SetDefaultFontSize(32);
    SelectScreenMode(640, 480, 16, 30); // a window stays at the desktop's depth; the mode is made again
    // Fonts made before the mode change answer -1.
    EXPECT_EQ(GetFontSize(font), -1);
    EXPECT_EQ(DrawTextWithDefaultFont(10, 10, "ポーズ中", kWhite, 0), 0);
    // The default font is made again at the size set before the change, with thickness 6.
    EXPECT_EQ(GetFontSize(DefaultFontHandle()), 32);
    EXPECT_EQ(Font(DefaultFontHandle()).thickness, 6);
}

// Distinct characters the face has, from the CJK ideographs on, as UTF-8.
std::vector<std::string> DistinctCharacters(const PlatformFont* face, size_t count, std::vector<uint16_t>* codes = nullptr)
{
    std::vector<std::string> characters;
    // Walks up from 0x4E00 and skips code points the face lacks, until count characters are found.
    for (uint32_t code = 0x4E00; characters.size() < count; ++code) {
        if (!PlatformFontHasCharacter(face, code)) continue;
        // Three-byte UTF-8, which holds only while the code stays below 0x10000. The uint16_t code
        // list has the same bound.
        const char bytes[] = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F)), 0};
        characters.emplace_back(bytes);
        if (codes != nullptr) codes->push_back(uint16_t(code));
    }
    return characters;
}

// Concatenates parts[from] up to but not including parts[to].
std::string Join(const std::vector<std::string>& parts, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i) text += parts[i];
    return text;
}

TEST_F(TextTest, TheCharacterAfterAFullCacheEvictsTheOldestAndItDrawsAgain)
{
    const int font = CreateFontToHandle(nullptr, 25, -1, -1, -1, -1, 0, -1, -1);
    ASSERT_EQ(Font(font).capacity, 225);
    std::vector<uint16_t> codes;
    // 226 characters, one more than the 225 cells.
    const std::vector<std::string> characters = DistinctCharacters(Font(font).platformFont, 226, &codes);
    DrawTextWithFont(100, 100, characters[0].c_str(), kWhite, font, 0);
    const std::vector<uint32_t> first = Region(90, 90, 60, 60);
    const uint16_t oldest = codes[0];
    ASSERT_TRUE(Font(font).characters[oldest].cached);
    // The first character drawn takes cell 0.
    ASSERT_EQ(Font(font).characters[oldest].slot, 0);

    // The other 225 characters fill cells 1 to 224. The 226th wraps to cell 0 and evicts the
    // oldest, leaving the cursor at 1.
    DrawTextWithFont(0, 300, Join(characters, 1, 226).c_str(), kWhite, font, 0);
    EXPECT_FALSE(Font(font).characters[oldest].cached);
    EXPECT_EQ(Font(font).slots[0].code, codes[225]) << "the 226th character took slot 0";
    EXPECT_EQ(Font(font).characters[codes[225]].slot, 0);
    EXPECT_EQ(Font(font).cursor, 1);

    ClearTargetScreen();
    DrawTextWithFont(100, 100, characters[0].c_str(), kWhite, font, 0);
    EXPECT_TRUE(Font(font).characters[oldest].cached);
    // Drawing it again evicts whatever sat in cell 1.
    EXPECT_EQ(Font(font).characters[oldest].slot, 1) << "drawn again from the next cell";
    // A glyph drawn from a reused cell must give the same pixels.
    EXPECT_EQ(Region(90, 90, 60, 60), first);
}

TEST_F(TextTest, ALineOfMoreCharactersThanCellsIsDrawnCompletely)
{
    const int font = CreateFontToHandle(nullptr, 25, -1, -1, -1, -1, 0, -1, -1);
    const std::vector<std::string> characters = DistinctCharacters(Font(font).platformFont, 300);
    // 302 characters, more than the 225 cells. The last two repeat the first two, which are
    // evicted by then.
    const std::string line = Join(characters, 0, 300) + characters[0] + characters[1];
    // The ideographs advance 25 here. The 26 of the game font comes from its thickness 7.
    const int advance = 25;
    const int length = 302 * advance;
    // 302 * 25 = 7550 pixels. x = 640 - 7550 = -6910 puts the line's end at the right screen edge
    // and its start far off to the left.
    for (const int x : {0, 640 - length}) {
        ClearTargetScreen();
        ASSERT_EQ(DrawTextWithFont(x, 100, line.c_str(), kWhite, font, 0), 0);
        const std::vector<uint32_t> whole = Region(0, 90, 640, 50);
        ClearTargetScreen();
        for (int i = 0; i < 302; ++i) {
            const int left = x + i * advance;
            // Only characters at least partly on screen are drawn one by one: left must be above
            // -25 and below 640.
            if (left > -advance && left < 640)
                DrawTextWithFont(left, 100, characters[size_t(i % 300)].c_str(), kWhite, font, 0);
        }
        EXPECT_EQ(Region(0, 90, 640, 50), whole) << "line at " << x;
    }
}

TEST_F(TextTest, EveryFontDrawsTheSamePixelsAfterALostDeviceIsRebuilt)
{
    const int plain = CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1);
    const int edged = CreateFontToHandle(nullptr, 25, -1, 1, -1, 2, 0, -1, -1);
    // A plain bold font, an edged font and a type 3 font with an edge colour. Together with the
    // default font they cover each cache kind.
    const int smooth = CreateFontToHandle(nullptr, 32, -1, 3, -1, -1, 0, -1, -1);
    auto drawFrame = [&] {
        ClearTargetScreen();
        DrawTextWithDefaultFont(10, 10, "ポーズ中 Pause", GetColorCode(255, 255, 0), 0);
        DrawTextWithFont(10, 60, "攻撃目標 Score 123", kWhite, plain, 0);
        DrawTextWithFont(10, 120, "敵撃破数 %", GetColorCode(200, 10, 10), edged, GetColorCode(0, 0, 255));
        DrawTextWithFont(10, 180, "被撃墜なし ABC", kWhite, smooth, GetColorCode(0, 128, 0));
        return ReadBack();
    };
    const std::vector<uint32_t> before = drawFrame();
    const int defaultFont = DefaultFontHandle();
    // Losing the device and then activating the window again rebuilds every font.
    ReleaseLostDevice();
    HandleActivation(1);
    ASSERT_FALSE(GraphicsDeviceLost());
    for (int handle : {plain, edged, smooth, defaultFont}) EXPECT_TRUE(IsFontHandleValid(handle)) << handle;
    EXPECT_EQ(DefaultFontHandle(), defaultFont);
    // The handles survive, but the caches start empty.
    EXPECT_EQ(Font(plain).cursor, 0) << "the caches start empty";
    EXPECT_TRUE(drawFrame() == before);
}

} // namespace
