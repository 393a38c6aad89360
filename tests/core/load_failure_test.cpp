// A failed load adds one plain line after its own log text: the path and why (no such
// file, cannot be read, not a known format, not in the archive, the wrong archive key).
#include <korvex/graphics.h>
#include <korvex/sound.h>

#include "file_test_folder.h"

#include <functional>
#include <thread>

namespace {

class LoadFailureTest : public FileTestFolder {
protected:
    // The engine shuts down before the base TearDown removes the folder it was using.
    void TearDown() override
    {
        EngineShutdown();
        FileTestFolder::TearDown();
    }
};

TEST_F(LoadFailureTest, EachFailedLoadNamesThePathAndTheReasonAfterItsOwnLines)
{
    WriteFile("Data/text.png", Bytes("not a picture"));
    WriteFile("Data/text.wav", Bytes("not a sound"));
    fs::create_directories(root_ / "Data/folder.png");
    // Keyed.KVA is written with "right" and Open.KVA with "wrong". With the engine key set to
    // "wrong", Keyed fails to open, while Open opens but holds no b.png.
    PackOptions right, wrong;
    right.keyString = "right";
    wrong.keyString = "wrong";
    WriteArchiveFile("Keyed.KVA", Folder("", {File("a.png", Bytes("x"))}), right);
    WriteArchiveFile("Open.KVA", Folder("", {File("a.png", Bytes("x"))}), wrong);
    SetArchiveKeyString("wrong");
    ChangeWindowMode(1);
    ASSERT_EQ(EngineStartup(), 0) << log_;
    // Full paths are needed because the archive texts name the archive by its full path.
    const std::string keyed = (root_ / "Keyed.KVA").string(), open = (root_ / "Open.KVA").string();
    // Each helper returns a call rather than a result, so a load runs only after the loop has
    // counted the log lines.
    const auto picture = [](const char* path) { return [path] { return LoadPictureFile(path, 0); }; };
    const auto sound = [](const char* path) { return [path] { return LoadSoundFile(path, 1, -1); }; };
    struct Case {
        const char* what;
        std::function<int()> load;
        std::vector<std::string> lines;
    } cases[] = {
        {"missing picture", picture("Data/none.png"),
         {"グラフィックファイル Data/none.png がありません", "load failed: Data/none.png: no such file"}},
        {"a folder for a picture", picture("Data/folder.png"),
         {"グラフィックファイル Data/folder.png がありません", "load failed: Data/folder.png: the file cannot be read"}},
        {"no picture", picture("Data/text.png"),
         {"右記のグラフィックファイルのロードに失敗しました：Data/text.png ",
          "load failed: Data/text.png: not a picture format the engine decodes, or a damaged file"}},
        {"missing sound", sound("Data/none.wav"),
         {"右記のファイルのオープンに失敗しました：Data/none.wav", "右記の音声ファイルのロードに失敗しました_1：Data/none.wav",
          "load failed: Data/none.wav: no such file"}},
        {"no sound", sound("Data/text.wav"),
         {"右記の音声ファイルのロードに失敗しました_2：Data/text.wav",
          "load failed: Data/text.wav: not a sound format the engine decodes, or a damaged file"}},
        {"archive under another key", picture("Keyed/a.png"),
         {"グラフィックファイル Keyed/a.png がありません",
          "load failed: Keyed/a.png: the archive " + keyed + " does not open with the archive key (SetArchiveKeyString)"}},
        {"not in the archive", picture("Open/b.png"),
         {"グラフィックファイル Open/b.png がありません", "load failed: Open/b.png: not in the archive " + open}},
    };
    for (const Case& c : cases) {
        // The count is taken before the load so that only this load's lines are compared.
        const size_t first = log_.lines().size();
        EXPECT_EQ(c.load(), -1) << c.what;
        const std::vector<std::string> lines(log_.lines().begin() + long(first), log_.lines().end());
        ASSERT_GE(lines.size(), c.lines.size()) << c.what << "\n" << log_;
        // The plain line comes last, right after the load's own lines.
        EXPECT_EQ(std::vector<std::string>(lines.end() - long(c.lines.size()), lines.end()), c.lines) << c.what;
        // The plain line is also the calling thread's error text, and no other thread's.
        EXPECT_EQ(GetLastErrorText(), c.lines.back()) << c.what;
        // A new thread sees an empty text, which shows that the error text belongs to each thread.
        std::thread([] { EXPECT_STREQ(GetLastErrorText(), ""); }).join();
    }
}

} // namespace
