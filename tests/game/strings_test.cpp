// The English texts: every Japanese text the game draws has one, each fits the
// columns of its Japanese text (the game's font is monospaced, a Japanese character
// two columns wide), a format text keeps its conversions, and in Japanese nothing
// changes.
#include "test_support.h"
#include "text/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

int Columns(const std::string& text)
{
    int columns = 0;
    for (unsigned char c : text) {
        if (c < 0x80) columns += 1;
        else if ((c & 0xC0) != 0x80) columns += 2;
    }
    return columns;
}

std::string Conversions(const std::string& text)
{
    std::string found;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 2))
        found += text.substr(at, 2);
    return found;
}

// Kana (U+3041..U+30FF) or ideographs (U+4E00..U+9FFF); full-width Latin letters and
// the ideographic space are not counted.
bool HasJapanese(const std::string& text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const unsigned char lead = text[i];
        if ((lead & 0xF0) != 0xE0) continue;
        const unsigned code = (lead & 0x0Fu) << 12 | (text[i + 1] & 0x3Fu) << 6 | (text[i + 2] & 0x3Fu);
        if ((code >= 0x3041 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF)) return true;
    }
    return false;
}

// The string literals of a source line (a quote in a character literal is skipped).
std::vector<std::string> Literals(const std::string& line)
{
    std::vector<std::string> literals;
    for (size_t at = 0; at < line.size(); ++at) {
        if (line.compare(at, 3, "'\"'") == 0) {
            at += 2;
            continue;
        }
        if (line[at] != '"') continue;
        std::string literal;
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && at + 1 < line.size()) literal += line[at++];
            literal += line[at];
        }
        literals.push_back(literal);
    }
    return literals;
}

TEST(StringsTest, EnglishTextsFitTheirJapaneseColumnsAndKeepTheirConversions)
{
    for (const TextPair& pair : TextPairs()) {
        EXPECT_LE(Columns(pair.english), Columns(pair.japanese)) << pair.english;
        EXPECT_EQ(Conversions(pair.english), Conversions(pair.japanese)) << pair.english;
        EXPECT_FALSE(HasJapanese(pair.english)) << pair.english;
    }
}

TEST(StringsTest, EachLanguageShowsItsOwnText)
{
    ASSERT_EQ(CurrentLanguage(), Language::Japanese);
    EXPECT_STREQ(Localized("ポーズ中"), "ポーズ中");
    SetLanguage(Language::English);
    EXPECT_STREQ(Localized("ポーズ中"), "PAUSED");
    EXPECT_STREQ(Localized("SCORE %d"), "SCORE %d");
    SetLanguage(Language::Japanese);
}

// The texts of the screens laid out per language (the options, the controls, the
// notices): each has both versions, the English one without Japanese, and a control's
// keys and action are parted by one tab in both.
TEST(StringsTest, EveryScreenTextHasBothLanguages)
{
    for (int i = 0; i < int(UiText::Count); ++i) {
        const TextPair pair = UiTextPair(UiText(i));
        EXPECT_STRNE(pair.japanese, "") << i;
        EXPECT_STRNE(pair.english, "") << i;
        EXPECT_FALSE(HasJapanese(pair.english)) << pair.english;
        EXPECT_EQ(std::count(pair.japanese, pair.japanese + std::strlen(pair.japanese), '\t'),
                  std::count(pair.english, pair.english + std::strlen(pair.english), '\t'))
            << pair.english;
    }
    EXPECT_STREQ(UiString(UiText::OptionsCaption), "TAB:オプション");
    SetLanguage(Language::English);
    EXPECT_STREQ(UiString(UiText::OptionsCaption), "TAB: OPTIONS");
    EXPECT_STREQ(UiString(UiText::ControlOptions), "Tab, pad Back\toptions (title or paused)");
    SetLanguage(Language::Japanese);
}

// Every quoted text with Japanese in it in the game's sources, apart from the font's
// face name, has an English version.
TEST(StringsTest, EveryJapaneseTextOfTheGameHasAnEnglishVersion)
{
    std::set<std::string> translated;
    for (const TextPair& pair : TextPairs()) translated.insert(pair.japanese);
    const std::set<std::string> notShown = {"ＭＳ ゴシック"};
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath("game"))) {
        if (entry.path().extension() != ".cpp" || entry.path().filename() == "strings.cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.find("//") != std::string::npos && line.find("//") < line.find('"')) continue; // a comment
            for (const std::string& literal : Literals(line)) {
                if (!HasJapanese(literal) || notShown.count(literal) != 0) continue;
                ++seen;
                EXPECT_EQ(translated.count(literal), 1u) << entry.path().filename() << ": " << literal;
            }
        }
    }
    EXPECT_GT(seen, 30);
}

} // namespace
