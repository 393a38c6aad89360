// Measuring text: a line's width is exactly how far its draw advances (a line drawn in
// two parts, the second at the first's measured width, is the same pixels as drawn
// whole), line height and ascent place the baseline, a face that is not installed is
// reported with the face used instead, and every failing text call says why.
#include "text_test_support.h"

#include <korvex/core.h>

#include <algorithm>

namespace {

using namespace texttest;

// Only three arguments. Size 25 and thickness 7 match the game font of the other tests.
int GameFont() { return CreateFontToHandle(nullptr, 25, 7); }
// Anti-aliased with an edge of size 2.
int EdgedGreyFont() { return CreateFontToHandle(nullptr, 16, -1, kFontTypeAntialiasEdge, -1, 2, 0, -1, -1); }

constexpr uint32_t kRed = 0xFF0000u;

TEST_F(TextTest, WidthsAreThePensAdvance)
{
    // Cleared first, so the last check shows no measurement set an error.
    ClearLastErrorText();
    const int font = GameFont();
    const struct {
        const char* text;
        int width;
    } cases[] = {{"攻 撃 目 標 ", 160}, {"Score 123", 126}, {"敵撃破数　5", 144}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(GetTextWidthWithFont(c.text, font), c.width) << c.text;
    EXPECT_EQ(GetTextWidthWithFont(nullptr, font), 0);
    // The formatted string is "Score 123", so its width is the same 126.
    EXPECT_EQ(GetFormattedTextWidthWithFont(font, "%s %d", "Score", 123), 126);
    EXPECT_STREQ(GetLastErrorText(), "");
}

TEST_F(TextTest, ALineDrawnInTwoPartsAtTheMeasuredWidthIsTheWholeLine)
{
    // The last pair puts broken bytes at the end of the first part and the start of the second.
    // Each part is then measured and drawn on its own.
    const char* pairs[][2] = {{"Hello, ", "world"}, {"攻撃", "目標"}, {"テスト ", "Test"}, {"A\xFF", "\xE3\x81"}};
    for (const int font : {GameFont(), EdgedGreyFont()}) {
        for (const auto& pair : pairs) {
            const std::string whole = std::string(pair[0]) + pair[1];
            ClearTargetScreen();
            ASSERT_EQ(DrawTextWithFont(30, 200, whole.c_str(), kWhite, font, GetColorCode(255, 0, 0)), 0);
            const std::vector<uint32_t> drawn = ReadBack();
            const int first = GetTextWidthWithFont(pair[0], font);
            // A zero width would draw the second part over the first, and the comparison would
            // prove nothing.
            ASSERT_GT(first, 0) << pair[0];
            ClearTargetScreen();
            DrawTextWithFont(30, 200, pair[0], kWhite, font, GetColorCode(255, 0, 0));
            DrawTextWithFont(30 + first, 200, pair[1], kWhite, font, GetColorCode(255, 0, 0));
            EXPECT_TRUE(ReadBack() == drawn) << whole << " in font " << font;
            // Widths add up across the split.
            EXPECT_EQ(GetTextWidthWithFont(whole.c_str(), font), first + GetTextWidthWithFont(pair[1], font)) << whole;
        }
    }
}

TEST_F(TextTest, TheDefaultFontMeasuresWhatItDraws)
{
    // Measuring with the default font must make it at size 20 first.
    SetDefaultFontSize(20);
    const int width = GetTextWidthWithDefaultFont("攻撃 Attack");
    EXPECT_EQ(width, GetTextWidthWithFont("攻撃 Attack", DefaultFontHandle()));
    EXPECT_EQ(GetFontSize(DefaultFontHandle()), 20) << "measured in the new settings";
    ClearTargetScreen();
    // The trailing '|' must land exactly at the measured width.
    DrawTextWithDefaultFont(10, 10, "攻撃 Attack|", kWhite, 0);
    const std::vector<uint32_t> whole = ReadBack();
    ClearTargetScreen();
    DrawTextWithDefaultFont(10, 10, "攻撃 Attack", kWhite, 0);
    DrawTextWithDefaultFont(10 + width, 10, "|", kWhite, 0);
    EXPECT_TRUE(ReadBack() == whole);
    EXPECT_EQ(GetDefaultFontLineHeight(), GetFontLineHeight(DefaultFontHandle()));
    EXPECT_EQ(GetDefaultFontAscent(), GetFontAscent(DefaultFontHandle()));
}

TEST_F(TextTest, TheBaselineLiesAscentPixelsBelowTheLinesTop)
{
    const struct {
        int font;
        int size, lineHeight, ascent, edge;
    } cases[] = {{GameFont(), 25, 27, 21, 0}, {EdgedGreyFont(), 16, 21, 16, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetFontLineHeight(c.font), c.lineHeight) << c.size;
        EXPECT_EQ(GetFontAscent(c.font), c.ascent) << c.size;
        ClearTargetScreen();
        DrawTextWithFont(100, 100, "H", kWhite, c.font, kRed);
        const std::vector<uint32_t> pixels = ReadBack();
        int bottom = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixels[size_t(y * 640 + x)] != 0) bottom = y;
        // The rasterised H ends this far above the baseline, and its edge reaches below it.
        PlatformGlyph glyph;
        ASSERT_TRUE(PlatformGetGlyph(Font(c.font).platformFont, 'H', c.edge != 0, &glyph));
        // Rows between the bottom of the bitmap and the baseline. The baseline is row 100 + ascent
        // - 1, which is 120 for the game font. The lowest ink row is that minus raised, plus the
        // edge.
        const int raised = glyph.originY - glyph.height;
        EXPECT_EQ(bottom, 100 + c.ascent - 1 - raised + c.edge) << c.size;
        EXPECT_LT(bottom, 100 + c.lineHeight) << "within the line";
    }
}

TEST_F(TextTest, AFormattedLineIsMeasuredAfterTheSameCut)
{
    const int font = GameFont();
    const std::string many(3000, 'A');
    // 3000 letters exceed the cut, so the formatted width is that of the first 2047 letters.
    EXPECT_EQ(GetFormattedTextWidthWithFont(font, "%s", many.c_str()), GetTextWidthWithFont(many.substr(0, 2047).c_str(), font));
    // A formatted result with a multibyte suffix measures like the same string given plainly.
    EXPECT_EQ(GetFormattedTextWidthWithFont(font, "%d点", 500), GetTextWidthWithFont("500点", font));
}

TEST_F(TextTest, AFaceNotInstalledIsReportedWithTheFaceUsedInstead)
{
    const int missing = CreateFontToHandle("Korvex No Such Face", 16, -1);
    ASSERT_NE(missing, -1) << "the stand-in face is used";
    const char* report = "CreateFontToHandle: font face \"Korvex No Such Face\" not found, using \"IPAGothic\" instead";
    EXPECT_STREQ(GetLastErrorText(), report);
    EXPECT_THAT(log.lines(), testing::Contains(report));
    EXPECT_GT(GetTextWidthWithFont("abc", missing), 0);
    // The face asked for, under any of its names as fontconfig compares them, and the
    // engine's own name for the Japanese gothic face, are not reported.
    for (const char* found : {"IPAGothic", "ipagothic", "IPA Gothic", "IPAゴシック", "ＭＳ ゴシック"}) {
        ClearLastErrorText();
        const size_t lines = log.lines().size();
        const int font = CreateFontToHandle(found, 16, -1);
        ASSERT_NE(font, -1) << found;
        EXPECT_STREQ(GetLastErrorText(), "") << found;
        // Nothing is logged for a name that is found.
        EXPECT_EQ(log.lines().size(), lines) << found << "\n" << log;
        DeleteFontHandle(font);
    }
}

TEST_F(TextTest, EveryFailingTextCallSaysWhy)
{
    const int font = GameFont();
    const int deleted = GameFont();
    DeleteFontHandle(deleted);
    const std::string bad = std::to_string(deleted);
    const struct {
        // Each call is paired with the exact error text it must leave behind.
        std::function<int()> call;
        std::string text;
    } cases[] = {
        {[&] { return DeleteFontHandle(deleted); }, "DeleteFontHandle: invalid font handle " + bad},
        {[&] { return GetFontSize(deleted); }, "GetFontSize: invalid font handle " + bad},
        {[&] { return DrawTextWithFont(0, 0, "A", kWhite, deleted, 0); }, "DrawTextWithFont: invalid font handle " + bad},
        {[&] { return DrawFormattedTextWithFont(0, 0, kWhite, deleted, "%d", 1); },
         "DrawFormattedTextWithFont: invalid font handle " + bad},
        {[&] { return DrawFormattedTextWithFont(0, 0, kWhite, font, nullptr); }, "DrawFormattedTextWithFont: no format given"},
        {[&] { return GetTextWidthWithFont("A", deleted); }, "GetTextWidthWithFont: invalid font handle " + bad},
        {[&] { return GetFormattedTextWidthWithFont(deleted, "%d", 1); },
         "GetFormattedTextWidthWithFont: invalid font handle " + bad},
        {[&] { return GetFormattedTextWidthWithFont(font, nullptr); }, "GetFormattedTextWidthWithFont: no format given"},
        {[&] { return GetFontLineHeight(-1); }, "GetFontLineHeight: invalid font handle -1"},
        {[&] { return GetFontAscent(7); }, "GetFontAscent: invalid font handle 7"},
        {[] { return CreateFontToHandle(nullptr, 0, -1); },
         "CreateFontToHandle: size 0 out of range (1 or more, -1 for 16)"},
        {[] { return CreateFontToHandle(nullptr, 16, -1, -1, -1, 0, 0, -1, -1); },
         "CreateFontToHandle: edge size 0 out of range (1 or more)"},
        {[] { return CreateFontToHandle(nullptr, 16, -1, -1, 5, -1, 0, -1, -1); },
         "CreateFontToHandle: character set 5 out of range 0..4"},
        {[&] { return CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, 0, font & 0xFFFF, 3); },
         "CreateFontToHandle: slot " + std::to_string(font & 0xFFFF) + " with check code 3 cannot be taken"},
        {[] { return CreateFontToHandle(nullptr, 20000, -1); },
         "CreateFontToHandle: size 20000 is too large for a glyph cache"},
    };
    for (const auto& c : cases) {
        ClearLastErrorText();
        // Every call must return -1 and set exactly its own message.
        EXPECT_EQ(c.call(), -1) << c.text;
        EXPECT_EQ(GetLastErrorText(), c.text);
    }
    // Size 0 is accepted here. The failure shows only when a later default-font call tries to make
    // the font, and each such call reports it under its own name.
    SetDefaultFontSize(0);
    EXPECT_EQ(DrawTextWithDefaultFont(0, 0, "A", kWhite, 0), -1);
    EXPECT_STREQ(GetLastErrorText(), "DrawTextWithDefaultFont: the default font cannot be made");
    EXPECT_EQ(GetTextWidthWithDefaultFont("A"), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetTextWidthWithDefaultFont: the default font cannot be made");
    EXPECT_EQ(GetDefaultFontAscent(), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetDefaultFontAscent: the default font cannot be made");
}

// TEST rather than TEST_F, so the engine is not started. Each call must fail with that reason
// before handle 1 is looked at.
TEST(TextBeforeStartupTest, MeasuringNeedsTheEngine)
{
    EXPECT_EQ(GetTextWidthWithFont("A", 1), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetTextWidthWithFont: the engine has not started");
    EXPECT_EQ(GetTextWidthWithDefaultFont("A"), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetTextWidthWithDefaultFont: the engine has not started");
    EXPECT_EQ(GetFontLineHeight(1), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetFontLineHeight: the engine has not started");
    EXPECT_EQ(CreateFontToHandle(nullptr, 16, -1), -1);
    EXPECT_STREQ(GetLastErrorText(), "CreateFontToHandle: the engine has not started");
}

} // namespace
