// String drawing read back from the back buffer: where glyphs stand, how far the pen
// advances, the edge around a glyph, anti-aliased levels and texts that are odd.
#include "text_test_support.h"

#include <algorithm>
#include <set>

namespace {

using namespace texttest;

// Pixel value an edge drawn with GetColorCode(255, 0, 0) reads back as; read-back pixels compare
// as 0xRRGGBB with no alpha byte, as the 0x808080 and 0x0000FF checks below also rely on.
constexpr uint32_t kRed = 0xFF0000u;

// Starts inverted, with left past the right screen edge and right at -1, so the first Add sets all
// four sides. A box nothing was added to keeps right == -1, which the tests read as "no pixel of
// that colour".
struct Box {
    int left = 640, top = 480, right = -1, bottom = -1; // inclusive
    void Add(int x, int y)
    {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
};

// Scans the whole 640x480 read-back row by row for an exact colour match. Blended or anti-aliased
// pixels of any other value are not counted.
Box BoxOf(const std::vector<uint32_t>& pixels, uint32_t colour)
{
    Box box;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (pixels[size_t(y * 640 + x)] == colour) box.Add(x, y);
    return box;
}

// Size 25 and thickness 7, with every other setting left at -1. The advance test below relies on
// this font's ideographs stepping the pen by 26 and its Latin letters by 14.
int GameFont() { return CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1); }

// bitmapLeft and bitmapTop are where the font's 1-bit coverage bitmap must start on screen. ink is
// the inclusive box of white pixels.
struct PlacementCase {
    const char* text;
    uint32_t code;
    int bitmapLeft, bitmapTop; // pen + x origin, line top - offset / 2 + ascent - origin height
    Box ink;
};

TEST_F(TextTest, GlyphsStandWhereTheirMetricsPlaceThem)
{
    const int font = GameFont();
    // For "A" the bitmap starts at x 100 but the ink starts at 101, so the bitmap's first column
    // has no set pixel. For 攻 both start at row 100.
    const PlacementCase cases[] = {{"攻", 0x653B, 101, 100, {102, 100, 123, 122}},
                                   {"A", 'A', 100, 101, {101, 101, 112, 119}}};
    for (const PlacementCase& c : cases) {
        ClearTargetScreen();
        // Edge colour 0 on a font without an edge. White from GetColorCode must read back exactly
        // as kWhite, or BoxOf finds nothing.
        ASSERT_EQ(DrawTextWithFont(100, 100, c.text, GetColorCode(255, 255, 255), font, 0), 0);
        const std::vector<uint32_t> pixels = ReadBack();
        const Box box = BoxOf(pixels, kWhite);
        EXPECT_EQ(box.left, c.ink.left) << c.text;
        EXPECT_EQ(box.top, c.ink.top) << c.text;
        EXPECT_EQ(box.right, c.ink.right) << c.text;
        EXPECT_EQ(box.bottom, c.ink.bottom) << c.text;
        // Every pixel is the rasteriser's 1-bit coverage.
        PlatformGlyph glyph;
        // The non-anti-aliased bitmap is compared cell by cell: a set cell must be white and a
        // clear cell must not be. Mismatches are counted rather than asserted one by one, so a
        // failure reports one number per text.
        ASSERT_TRUE(PlatformGetGlyph(Font(font).platformFont, c.code, false, &glyph));
        int wrong = 0;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const bool set = glyph.coverage[size_t(y * glyph.width + x)] != 0;
                wrong += (pixels[size_t((c.bitmapTop + y) * 640 + c.bitmapLeft + x)] == kWhite) != set;
            }
        EXPECT_EQ(wrong, 0) << c.text;
    }
}

struct AdvanceCase {
    const char* line;
    std::vector<const char*> characters;
    // Pen offsets from the line's start. Each listed character, drawn alone at its offset, must
    // rebuild the line. Spaces draw nothing, so they are not listed. An ideograph plus a space
    // advances 26 + 14 = 40. In "Score 123" the '1' sits at 5 * 14 + 14 = 84. After four
    // ideographs and the ideographic space, the '5' sits at 4 * 26 + 26 = 130.
    std::vector<int> pens;
};

TEST_F(TextTest, EachCharacterAdvancesThePenByItsAdvance)
{
    const int font = GameFont();
    const AdvanceCase cases[] = {
        {"攻 撃 目 標 ", {"攻", "撃", "目", "標"}, {0, 40, 80, 120}},
        {"Score 123", {"S", "c", "o", "r", "e", "1", "2", "3"}, {0, 14, 28, 42, 56, 84, 98, 112}},
        {"敵撃破数　5", {"敵", "撃", "破", "数", "5"}, {0, 26, 52, 78, 130}},
    };
    for (const AdvanceCase& c : cases) {
        ClearTargetScreen();
        DrawTextWithFont(20, 100, c.line, kWhite, font, 0);
        const std::vector<uint32_t> line = ReadBack();
        ClearTargetScreen();
        // An identical read-back shows the whole line moves the pen only by each character's own
        // advance, with no adjustment between neighbours.
        for (size_t i = 0; i < c.characters.size(); ++i) DrawTextWithFont(20 + c.pens[i], 100, c.characters[i], kWhite, font, 0);
        EXPECT_TRUE(ReadBack() == line) << c.line;
        // Without this, two blank screens would also compare equal.
        EXPECT_NE(BoxOf(line, kWhite).right, -1) << c.line;
    }
}

// The pixels the edge brush of a size covers around its centre.
std::vector<std::pair<int, int>> Brush(int size)
{
    // Each mask is a square with side 2 * size + 1. Its '#' cells are the pixels one glyph pixel
    // paints with edge colour. Size 5 is the full 11x11 square.
    static const std::vector<std::string> masks[] = {
        {".#.", "#.#", ".#."},
        {".###.", "#####", "#####", "#####", ".###."},
        {"...#...", ".#####.", ".#####.", "#######", ".#####.", ".#####.", "...#..."},
        {"..#####..", ".#######.", "#########", "#########", "#########", "#########", "#########", ".#######.", "..#####.."},
        {"###########", "###########", "###########", "###########", "###########", "###########", "###########",
         "###########", "###########", "###########", "###########"},
    };
    std::vector<std::pair<int, int>> offsets;
    // Only sizes 1 to 5 index the table.
    const std::vector<std::string>& mask = masks[size - 1];
    for (int y = 0; y < int(mask.size()); ++y)
        for (int x = 0; x < int(mask.size()); ++x)
            if (mask[size_t(y)][size_t(x)] == '#') offsets.push_back({x - size, y - size});
    return offsets;
}

TEST_F(TextTest, TheEdgeSurroundsTheGlyphByTheEdgeSize)
{
    for (int edgeSize = 1; edgeSize <= 5; ++edgeSize) {
        // Font type 1 with the loop's edge size, so each pass gets its own edged font.
        const int font = CreateFontToHandle(nullptr, 25, -1, 1, -1, edgeSize, 0, -1, -1);
        ClearTargetScreen();
        ASSERT_EQ(DrawTextWithFont(100, 100, "攻A", kWhite, font, GetColorCode(255, 0, 0)), 0);
        const std::vector<uint32_t> pixels = ReadBack();
        std::vector<uint8_t> expected(640 * 480, 0);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                if (pixels[size_t(y * 640 + x)] != kWhite) continue;
                // The expected edge is every white pixel's brush stamped into one mask, so
                // overlapping brushes count once.
                for (const auto& [dx, dy] : Brush(edgeSize)) expected[size_t((y + dy) * 640 + x + dx)] = 1;
            }
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != kWhite) wrong += (pixels[i] == kRed) != (expected[i] == 1);
        EXPECT_EQ(wrong, 0) << "edge size " << edgeSize;
        const Box glyph = BoxOf(pixels, kWhite), edge = BoxOf(pixels, kRed);
        // Every mask reaches exactly size pixels out along each axis (the top row of size 3 is
        // "...#..."), so the edge box grows by the edge size on all four sides.
        EXPECT_EQ(glyph.left - edge.left, edgeSize);
        EXPECT_EQ(glyph.top - edge.top, edgeSize);
        EXPECT_EQ(edge.right - glyph.right, edgeSize);
        EXPECT_EQ(edge.bottom - glyph.bottom, edgeSize);
        // Deleted on each pass so the five fonts do not pile up in the handle table.
        DeleteFontHandle(font);
    }
}

TEST_F(TextTest, AntialiasedGlyphsCarrySeventeenCoverageLevels)
{
    const int font = CreateFontToHandle(nullptr, 32, -1, 2, -1, -1, 0, -1, -1);
    std::set<int> levels;
    PlatformGlyph glyph;
    // Levels are gathered over several kana, ideographs and Latin glyphs, because one glyph need
    // not use every level.
    for (const uint32_t code : {0x653Bu, 0x6483u, 0x3042u, 0x4E2Du, uint32_t('S'), uint32_t('@')}) {
        ASSERT_TRUE(PlatformGetGlyph(Font(font).platformFont, code, true, &glyph));
        levels.insert(glyph.coverage.begin(), glyph.coverage.end());
    }
    EXPECT_EQ(levels.size(), 17u);
    // With the highest level at 16, seventeen distinct values are the levels 0 to 16.
    EXPECT_EQ(*levels.rbegin(), 16);

    ASSERT_EQ(DrawTextWithFont(100, 100, "攻", kWhite, font, 0), 0);
    const std::vector<uint32_t> pixels = ReadBack();
    ASSERT_TRUE(PlatformGetGlyph(Font(font).platformFont, 0x653B, true, &glyph));
    // The same placement rule the bitmapLeft and bitmapTop comment gives: x from the glyph origin,
    // y from the ascent less the glyph's origin height, one row up.
    const int left = 100 + glyph.originX, top = 100 - 1 + (Font(font).ascent - glyph.originY);
    int wrong = 0;
    std::set<uint32_t> shades;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            // Level L is alpha L - 1 of 15: white over black gives 17 * (L - 1).
            const int level = glyph.coverage[size_t(y * glyph.width + x)];
            // Levels 0 and 1 both give black. Level 9 gives 17 * 8 = 136 (0x88), and level 16
            // gives 17 * 15 = 255, full white.
            const uint32_t grey = uint32_t(17 * std::max(level - 1, 0));
            const uint32_t pixel = pixels[size_t((top + y) * 640 + left + x)];
            wrong += pixel != (grey << 16 | grey << 8 | grey);
            shades.insert(pixel);
        }
    EXPECT_EQ(wrong, 0);
    // At least 12 distinct shades in one glyph show the draw kept the grey steps instead of
    // cutting them to black and white.
    EXPECT_GE(shades.size(), 12u);
}

TEST_F(TextTest, ALineFeedIsDrawnOnTheSameLine)
{
    const int font = GameFont();
    DrawTextWithFont(100, 100, "A\nB", kWhite, font, 0);
    const Box box = BoxOf(ReadBack(), kWhite);
    // Allows ink a few rows above the draw position, but no more.
    EXPECT_GE(box.top, 100 - 4);
    // Line height is 27 for this font, so any pixel from row 128 on would belong to a second line.
    EXPECT_LT(box.bottom, 100 + 28) << "nothing on a second line";
    // A and the line feed's glyph each advance 14, so B starts after 100 + 28.
    EXPECT_GT(box.right, 100 + 14 + 14) << "B stands after A and the line feed's glyph";
}

TEST_F(TextTest, TheTextColourIsScaledByTheBrightness)
{
    const int font = GameFont();
    // Brightness 128 must turn white text into exactly 0x808080.
    SetBrightness(128, 128, 128);
    DrawTextWithFont(100, 100, "攻", kWhite, font, 0);
    // Restored before the second draw, so the pause text's colour is not scaled.
    SetBrightness(255, 255, 255);
    DrawTextWithDefaultFont(180, 200, "ポーズ中", 255, 0);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_NE(BoxOf(pixels, 0x808080u).right, -1);
    EXPECT_EQ(BoxOf(pixels, kWhite).right, -1);
    const Box pause = BoxOf(pixels, 0x0000FFu);
    // Dividing by 10 accepts a first ink column anywhere from 180 to 189, since the glyph's
    // bearing puts ink right of the pen.
    EXPECT_EQ(pause.left / 10, 18) << "colour code 255 is blue on a 32-bit screen";
    EXPECT_EQ(pause.top / 10, 20);
    // Any other value would be a blend or an unscaled pixel.
    for (int i = 0; i < 640 * 480; ++i) {
        const uint32_t p = pixels[size_t(i)];
        ASSERT_TRUE(p == 0 || p == 0x808080u || p == 0x0000FFu) << std::hex << p;
    }
}

TEST_F(TextTest, BrokenTextDrawsWithinItsBytes)
{
    const int font = GameFont();
    const char* texts[] = {"\xE6\x94", "\xFF\xFE", "A\xE6", "\xF0\x9F\x98", "\xC0\xAF", "\x80\x80\x80", "\xED\xA0\x80"};
    // Each broken text must still draw and return 0.
    for (const char* text : texts) EXPECT_EQ(DrawTextWithFont(10, 10, text, kWhite, font, 0), 0);
    std::string longText;
    // 1000 three-byte characters make 3000 bytes, longer than the 2047-byte cut the next
    // assertions name.
    for (int i = 0; i < 1000; ++i) longText += "攻";
    EXPECT_EQ(DrawFormattedTextWithFont(10, 100, kWhite, font, "%s", longText.c_str()), 0);
    EXPECT_FALSE(Font(font).characters[0xFFFD].cached == 0) << "the broken texts above drew replacements";
    // Empties the cache, so the replacement glyph can only come back if the cut long text makes
    // one.
    ResetGlyphCache(LookupFont(font));
    EXPECT_EQ(DrawFormattedTextWithFont(10, 100, kWhite, font, "%s", longText.c_str()), 0);
    EXPECT_FALSE(Font(font).characters[0xFFFD].cached) << "the 2047-byte cut falls between characters";
    EXPECT_TRUE(Font(font).characters[0x653B].cached);
    ClearTargetScreen();
    // A formatted text must draw the same pixels as the same string drawn plainly.
    EXPECT_EQ(DrawFormattedTextWithFont(10, 100, kWhite, font, "SCORE %d", 1234), 0);
    const std::vector<uint32_t> formatted = ReadBack();
    ClearTargetScreen();
    DrawTextWithFont(10, 100, "SCORE 1234", kWhite, font, 0);
    EXPECT_TRUE(ReadBack() == formatted);
}

// Glyphs new to a font go into cells no draw has read, so drawing a text does not send
// the texts drawn before it to the driver first; they still draw as they would one at a
// time, and so does a picture waiting to be drawn with its own texture meanwhile.
TEST_F(TextTest, TextsWithNewGlyphsJoinOneDrawAndDrawAsTheyWouldApart)
{
    const char* texts[] = {"敵機接近中", "攻撃目標", "SCORE 0123"};
    // Opaque gradient: red is x * 4 (0..252) and blue is y * 8 (0..248). A texel taken from the
    // wrong texture or place changes the read-back.
    const int picture = gfxtest::MakePicture(64, 32, false, [](int x, int y) { return 0xFF000000u | uint32_t(x * 4 << 16 | y * 8); });
    // With apart set, every draw is flushed on its own and the result is the reference. Without
    // it, the final flush sends what was batched.
    auto drawAll = [&](int font, bool apart) {
        ClearTargetScreen();
        DrawPicture(500, 20, picture, 0);
        if (apart) FlushDrawBatch();
        for (int i = 0; i < 3; ++i) {
            DrawTextWithFont(20, 40 + 60 * i, texts[i], kWhite, font, 0);
            if (apart) FlushDrawBatch();
        }
        FlushDrawBatch();
        return ReadBack();
    };
    // The reference run uses its own new font. The batched run's font is made just before it, with
    // an empty cache, so every glyph it draws is new.
    const std::vector<uint32_t> apart = drawAll(GameFont(), true);
    const int font = GameFont();
    const long long before = DeviceDrawCallCount();
    const std::vector<uint32_t> together = drawAll(font, false);
    EXPECT_EQ(DeviceDrawCallCount() - before, 2) << "the picture, then the three texts as one draw";
    EXPECT_TRUE(together == apart);
}

} // namespace
