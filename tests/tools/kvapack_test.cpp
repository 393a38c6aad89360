// The kvapack program: packing a folder that the engine then reads in place of the
// folder, listing, testing, extracting, and refusing member paths that leave the
// destination.
#include "../core/file_test_folder.h"

#include <cstdlib>
#include <cstring>

namespace {

class Kvapack : public FileTestFolder {
protected:
    int Run(const std::string& arguments)
    {
        // Stdout and stderr both go to out.txt, so Output can search messages from either, and
        // each run overwrites the last run's output.
        const std::string command = std::string(KVAPACK_EXECUTABLE) + " " + arguments + " > " + (root_ / "out.txt").string() + " 2>&1";
        // The tests compare the result only with zero, since std::system returns a shell status.
        return std::system(command.c_str());
    }
    std::string Output()
    {
        std::ifstream file(root_ / "out.txt");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(Kvapack, EngineReadsThePackedFolderOnceTheLooseOneIsGone)
{
    const std::vector<std::string> names = {"Title.png", "sound/Shot.wav", "music/Stage1.mid", "score.txt"};
    // Sizes 3000, 6000, 9000 and 12000 with a different seed each, so a member read in place of
    // another fails the comparison.
    for (size_t i = 0; i < names.size(); ++i) WriteFile("Data/" + names[i], MixedBytes(3000 * (i + 1), unsigned(i)));
    ASSERT_EQ(Run("pack Data"), 0) << Output();
    EXPECT_NE(Output().find("4 files"), std::string::npos) << Output();
    // With the loose folder renamed away, the engine can only find these files through Data.KVA.
    fs::rename(root_ / "Data", root_ / "Loose");
    for (size_t i = 0; i < names.size(); ++i) {
        bool opened = false;
        // The engine is asked with backslashes, while list prints the same member with forward
        // slashes.
        EXPECT_EQ(ReadThroughEngine("Data\\" + names[i], &opened), MixedBytes(3000 * (i + 1), unsigned(i))) << names[i];
        EXPECT_TRUE(opened) << names[i];
    }
    EXPECT_EQ(Run("test Data.KVA"), 0) << Output();
    EXPECT_EQ(Run("list Data.KVA"), 0);
    EXPECT_NE(Output().find("sound/Shot.wav"), std::string::npos);
    ASSERT_EQ(Run("extract Data.KVA Copy"), 0) << Output();
    for (size_t i = 0; i < names.size(); ++i) {
        std::ifstream file(root_ / "Copy" / names[i], std::ios::binary);
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(data, MixedBytes(3000 * (i + 1), unsigned(i))) << names[i];
    }
}

TEST_F(Kvapack, OptionsAndErrors)
{
    WriteFile("Assets/a.txt", Bytes("hello hello hello hello"));
    // A keyed archive needs the same key to be read back, so the test without --key must fail.
    EXPECT_EQ(Run("pack Assets -o keyed.kva --key secret --version 2 --store"), 0) << Output();
    EXPECT_NE(Run("test keyed.kva"), 0);
    EXPECT_EQ(Run("test keyed.kva --key secret"), 0) << Output();
    EXPECT_NE(Run(""), 0);
    // Run with no command prints the usage on stderr, which Run's redirect also captures.
    EXPECT_NE(Output().find("usage"), std::string::npos);
    EXPECT_NE(Run("pack Assets --version 7"), 0);
    EXPECT_NE(Run("pack NoSuchFolder"), 0);
    EXPECT_NE(Run("frobnicate"), 0);
    EXPECT_NE(Run("list Assets/a.txt"), 0);
}

// Renames the archive's one member by patching its listing name in place.
std::vector<unsigned char> WithListingName(std::vector<unsigned char> image, const std::string& from, const std::string& to)
{
    // The key of an archive packed without --key; the function relies on a second ArchiveScramble
    // with the same key and offset undoing the first.
    const ArchiveKey key = ArchiveKeyFromString(nullptr);
    ArchiveScramble(image.data(), image.size(), 0, key);
    // The search name is upper case; the listing name is the one written as given.
    const auto at = std::search(image.begin(), image.end(), from.begin(), from.end());
    EXPECT_NE(at, image.end());
    // Writes to.size() bytes over the match, so each replacement must have the eight bytes of the
    // name it replaces.
    std::copy(to.begin(), to.end(), at);
    ArchiveScramble(image.data(), image.size(), 0, key);
    return image;
}

TEST_F(Kvapack, ExtractRefusesPathsOutsideTheDestination)
{
    const std::vector<unsigned char> image = ArchiveBytes(Folder("", {File("xxxxxxxx", Bytes("escaped"))}));
    // Another program may have its own /tmp/x; only one the extract made is a fault.
    const bool absoluteTargetExisted = fs::exists("/tmp/x");
    // Each name is built with an explicit length of 8, so its embedded NUL bytes are kept and it
    // fills the placeholder exactly: a parent step, an absolute path, and backslash-separated
    // parts.
    for (const std::string& name : {std::string("..\0xxxxx", 8), std::string("/tmp/x\0x", 8), std::string("a\\..\\..x", 8)}) {
        WriteFile("evil.kva", WithListingName(image, "xxxxxxxx", name));
        EXPECT_NE(Run("extract evil.kva Out"), 0) << name;
        // The refusal must come from the path check, not from some other failure.
        EXPECT_NE(Output().find("refusing"), std::string::npos) << Output();
    }
    EXPECT_FALSE(fs::exists(root_ / ".."/ "xxxxx"));
    // Only checked when /tmp/x was absent before, since otherwise its presence proves nothing.
    if (!absoluteTargetExisted) {
        EXPECT_FALSE(fs::exists("/tmp/x"));
    }
}

} // namespace
