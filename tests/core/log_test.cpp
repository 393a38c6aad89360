/*
 * Checks the log writer through the file it writes and through a LogCapture sink. The fixture
 * points the log at a fresh temporary folder, switches the file on and opens it; the last test
 * shows that opening empties an existing file. The expected contents pin the writer's rules. A
 * decimal stamp and a colon start each new line, one tab follows per indent level, and bare line
 * feeds become CR LF. A line split over several writes gets one stamp. The sink gets whole lines
 * without stamp or line end, and a reserved line holds back later output until it is filled.
 */
#include "core/log.h"

#include "log_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

class LogTest : public testing::Test {
protected:
    // The folder and the file switch are set before LogOpen, the call that creates the file.
    void SetUp() override
    {
        SetLogFolder(folder.path().string());
        SetLogFileEnabled(1);
        LogOpen();
    }
    // Reads the file afresh on each call, so it shows only what the writer has put there so far.
    std::string Contents() const { return ReadWholeFile(LogFilePath()); }

    TemporaryFolder folder;
};

TEST_F(LogTest, LinesCarryTimeStampIndentationAndCrLf)
{
    // The test expects -1 here, the same value a switched-off log returns further down.
    EXPECT_EQ(LogWrite("first\n"), -1);
    LogIndent();
    LogIndent();
    LogWrite("second\n");
    LogUnindent();
    LogUnindent();
    LogUnindent(); // stays at 0
    LogWrite("third\n");
    // The regex must match the whole file: digits, a colon, one tab per indent level, the text,
    // then CR LF.
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:first\r\n\\d+:\t\tsecond\r\n\\d+:third\r\n")))
        << Contents();
}

TEST_F(LogTest, OneTextOfTwoLinesHasOneTimeStamp)
{
    LogWrite("one\ntwo\n");
    // Only the start of the write gets a stamp, so "two" follows the CR LF with no digits.
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:one\r\ntwo\r\n"))) << Contents();
}

TEST_F(LogTest, ALineContinuedAcrossTwoWritesHasOneTimeStamp)
{
    // This write ends without a line feed, so the next one continues the same line and gets no
    // stamp of its own.
    LogWrite("ＣＯＭの初期化... ");
    LogWrite("成功しました\n");
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:ＣＯＭの初期化... 成功しました\r\n"))) << Contents();
}

TEST_F(LogTest, CapturedLinesAreWholeAndKeepTheirIndentationButNoStampOrLineEnd)
{
    // Collects the lines handed to the sink while it lives.
    LogCapture capture;
    LogWrite("ＣＯＭの初期化... ");
    EXPECT_THAT(capture.lines(), testing::IsEmpty()) << "a line is handed over once it is complete";
    LogWrite("成功しました\n");
    LogIndent();
    // A line ending that is already CR LF gets no extra CR, and only the first line of the write
    // carries the indent tab.
    LogWrite("one\ntwo\r\n");
    LogUnindent();
    EXPECT_THAT(capture.lines(), testing::ElementsAre("ＣＯＭの初期化... 成功しました", "\tone", "two"));
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:ＣＯＭの初期化... 成功しました\r\n\\d+:\tone\r\ntwo\r\n")))
        << Contents();
}

TEST_F(LogTest, AReservedLineKeepsItsPlaceIndentationAndStampAheadOfWhatWasHeld)
{
    LogCapture capture;
    LogWrite("before\n");
    LogIndent();
    SetLogTimeStamps(0);
    // The reservation records stamps off and indent one. When it is filled later, the line has a
    // tab and no stamp, even though stamps are back on and the indent is back at zero.
    LogReserveLine();
    SetLogTimeStamps(1);
    LogUnindent();
    LogWrite("held\n");
    // Output written after a reservation stays out of both the file and the sink until
    // LogFillReservedLine.
    EXPECT_EQ(Contents().find("held"), std::string::npos) << "held back until the line is filled";
    EXPECT_THAT(capture.lines(), testing::ElementsAre("before"));
    LogFillReservedLine("filled\n");
    LogWrite("after\n");
    // With no line reserved, this fill writes nothing, as the final contents show.
    LogFillReservedLine("nothing reserved: ignored\n");
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:before\r\n\tfilled\r\n\\d+:held\r\n\\d+:after\r\n")))
        << Contents();
    EXPECT_THAT(capture.lines(), testing::ElementsAre("before", "\tfilled", "held", "after"));
}

TEST_F(LogTest, ConversionStopsAtALineFeedThatHasItsCarriageReturn)
{
    LogWrite("a\nb\r\nc\n");
    // Conversion stops at "b\r\n", so the trailing "c\n" keeps its bare line feed.
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:a\r\nb\r\nc\n"))) << Contents();
}

TEST_F(LogTest, ManyBareLineFeedsInAShortTextAllConvert)
{
    // Each of the 200 bare line feeds becomes CR LF, so 200 bytes in become 400 after the stamp.
    const std::string text(200, '\n');
    LogWrite(text.c_str());
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += "\r\n";
    EXPECT_TRUE(std::regex_match(Contents(), std::regex("\\d+:" + expected))) << Contents().size();
}

TEST_F(LogTest, FormattedLinesLongerThanTheBufferAreCutAtACharacterBoundary)
{
    const std::string longText(1100, 'x');
    // 1100 bytes are cut to 1022 in the file.
    EXPECT_EQ(LogPrintf("%s", longText.c_str()), -1);
    std::string japanese;
    // 1022 is not a multiple of 3, so the cut backs off to 1020 bytes rather than keep two bytes
    // of the 341st character.
    for (int i = 0; i < 400; ++i) japanese += "あ"; // 3 bytes each: 1200 bytes
    LogPrintf("%s", japanese.c_str());

    const std::string contents = Contents();
    const size_t firstEnd = contents.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos);
    // The first line's text lies between the stamp's colon and the first CR LF.
    const std::string first = contents.substr(contents.find(':') + 1, firstEnd - contents.find(':') - 1);
    EXPECT_EQ(first, std::string(1022, 'x'));
    const std::string rest = contents.substr(firstEnd + 2);
    const std::string second = rest.substr(rest.find(':') + 1, rest.find("\r\n") - rest.find(':') - 1);
    EXPECT_EQ(second.size(), 1020u); // 340 whole characters
    EXPECT_EQ(second, japanese.substr(0, 1020));
}

TEST_F(LogTest, ASwitchedOffLogWritesNoFileButItsLinesStillReachTheSink)
{
    // The old file is removed and the log is reopened switched off. The file's absence afterwards
    // shows that neither LogOpen nor the writes create it.
    std::filesystem::remove(LogFilePath());
    SetLogFileEnabled(0);
    LogOpen();
    LogCapture capture;
    EXPECT_EQ(LogWrite("nothing\n"), -1);
    EXPECT_EQ(LogPrintf("%d", 1), -1);
    EXPECT_FALSE(std::filesystem::exists(LogFilePath()));
    EXPECT_THAT(capture.lines(), testing::ElementsAre("nothing", "1"));
}

TEST_F(LogTest, OpeningRecreatesTheFileAndNeverWritesThroughALink)
{
    LogWrite("old run\n");
    // A second LogOpen empties what the first run wrote.
    LogOpen();
    EXPECT_EQ(Contents(), "");

    const std::string target = folder.file("elsewhere.txt");
    WriteWholeFile(target, "keep");
    std::filesystem::remove(LogFilePath());
    // The log path now links to another file, and the write must leave that file's "keep"
    // unchanged.
    std::filesystem::create_symlink(target, LogFilePath());
    LogWrite("redirected?\n");
    EXPECT_EQ(ReadWholeFile(target), "keep");
}

} // namespace
