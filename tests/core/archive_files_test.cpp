// Files read through archives: round trips over the format versions, keys and
// compression, the probing rules, and reference counts.
#include "file_test_folder.h"

namespace {

// Builds three members at depths one, two and three, one of them with a mixed-case name (B.bin)
// and one empty. This lets probing, case folding and zero-length reads all be checked. The seeds 1
// and 2 let each test rebuild the expected bytes with MixedBytes.
PackNode SampleTree()
{
    return Folder("", {File("a.txt", MixedBytes(5000, 1)),
                       Folder("sub", {File("B.bin", MixedBytes(1200, 2)), Folder("deeper", {File("empty.dat", {})})})});
}

// One packing setup. The key string is both written into the archive and set as the reading key,
// so each case opens with a matching key.
struct RoundTripCase {
    int version;
    const char* key;
    bool store;
};

// Each instantiated case gets its own file test folder, so archives from one case never meet
// another.
class ArchiveRoundTrip : public FileTestFolder, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ArchiveRoundTrip, MembersReadBackThroughTheFileFunctions)
{
    const RoundTripCase& c = GetParam();
    PackOptions options;
    options.version = c.version;
    options.keyString = c.key;
    options.store = c.store;
    // Data.KVA stands in for the folder Data, so every path starting "Data/" is looked for inside
    // it.
    WriteArchiveFile("Data.KVA", SampleTree(), options);
    SetArchiveKeyString(c.key);

    EXPECT_EQ(ReadThroughEngine("Data/a.txt"), MixedBytes(5000, 1));
    // Backslashes and a different case still reach sub/B.bin: member names match regardless of
    // case or separator.
    EXPECT_EQ(ReadThroughEngine("data\\SUB\\b.BIN"), MixedBytes(1200, 2));
    // An empty member and a failed open both give no bytes, so the opened flag is what tells them
    // apart.
    bool opened = false;
    EXPECT_TRUE(ReadThroughEngine("Data/sub/deeper/empty.dat", &opened).empty());
    EXPECT_TRUE(opened);
    // FileOpen reports failure as handle 0, which is also how a folder name is refused below.
    EXPECT_EQ(FileOpen("Data/missing.txt"), 0);
    EXPECT_EQ(FileOpen("Data/sub"), 0); // a folder is no member
}

// The eight cases cover versions 0 to 4, empty, one-letter and long keys, and the store flag both
// ways.
INSTANTIATE_TEST_SUITE_P(VersionsKeysAndCompression, ArchiveRoundTrip,
                         ::testing::Values(RoundTripCase{0, "", true}, RoundTripCase{1, "key", true},
                                           RoundTripCase{2, "", false}, RoundTripCase{2, "key", true},
                                           RoundTripCase{3, "a much longer key string", false},
                                           RoundTripCase{4, "", false}, RoundTripCase{4, "k", false},
                                           RoundTripCase{4, "", true}));

using ArchiveFiles = FileTestFolder;

// Both A.KVA (through its folder B) and A/B.KVA cover A/B/x.txt. The shorter prefix A is probed
// first, so the outer archive answers.
TEST_F(ArchiveFiles, ShortestFolderPrefixIsProbedFirst)
{
    WriteArchiveFile("A.KVA", Folder("", {Folder("B", {File("x.txt", Bytes("outer"))})}));
    WriteArchiveFile("A/B.KVA", Folder("", {File("x.txt", Bytes("inner"))}));
    EXPECT_EQ(ReadThroughEngine("A/B/x.txt"), Bytes("outer"));
    // Restarting the layer closes A.KVA, which no file uses, so that once it is removed, the next
    // probe finds A/B.KVA instead of a stale open archive.
    ArchiveLayerStart();
    fs::remove(root_ / "A.KVA");
    EXPECT_EQ(ReadThroughEngine("A/B/x.txt"), Bytes("inner"));
}

// Once an archive covers Data, a member missing from it is not looked for on disk.
// SetArchiveDiskFirst(1) lets the loose file win, while members that are only in the archive still
// read.
TEST_F(ArchiveFiles, CoveringArchiveWithoutTheMemberFailsUnlessDiskFirst)
{
    WriteArchiveFile("Data.KVA", Folder("", {File("other.txt", Bytes("x"))}));
    WriteFile("Data/loose.txt", Bytes("loose"));
    // Starts true so the test proves a failed read clears the flag.
    bool opened = true;
    ReadThroughEngine("Data/loose.txt", &opened);
    EXPECT_FALSE(opened);
    SetArchiveDiskFirst(1);
    EXPECT_EQ(ReadThroughEngine("Data/loose.txt"), Bytes("loose"));
    EXPECT_EQ(ReadThroughEngine("Data/other.txt"), Bytes("x"));
}

// game.KVA lies beside the start directory root/game, not inside it. Even though it holds
// Data/x.txt, only the loose file under game is read.
TEST_F(ArchiveFiles, ArchivesAboveTheStartDirectoryAreNeverProbed)
{
    WriteArchiveFile("game.KVA", Folder("", {Folder("Data", {File("x.txt", Bytes("planted"))})}));
    WriteFile("game/Data/x.txt", Bytes("loose"));
    SetStartDirectory((root_ / "game").string());
    EXPECT_EQ(ReadThroughEngine("game/Data/x.txt"), Bytes("loose"));
}

// After each change of the disabled flag, SetFileFunctions(nullptr) is called before reading. The
// read then flips between disk and archive.
TEST_F(ArchiveFiles, DisabledArchivesReadFromDiskOnly)
{
    WriteArchiveFile("Data.KVA", Folder("", {File("x.txt", Bytes("archive"))}));
    WriteFile("Data/x.txt", Bytes("disk"));
    SetArchivesDisabled(1);
    SetFileFunctions(nullptr);
    EXPECT_EQ(ReadThroughEngine("Data/x.txt"), Bytes("disk"));
    SetArchivesDisabled(0);
    SetFileFunctions(nullptr);
    EXPECT_EQ(ReadThroughEngine("Data/x.txt"), Bytes("archive"));
}

// The archive is written with ArchiveFallbackKey() rather than a key string, and it still opens
// after an unrelated key string is set.
TEST_F(ArchiveFiles, ArchiveWrittenWithTheFallbackKeyOpensUnderAnyKeySetting)
{
    PackOptions options;
    options.key = ArchiveFallbackKey();
    WriteArchiveFile("Data.KVA", Folder("", {File("x.txt", Bytes("fallback"))}), options);
    SetArchiveKeyString("anything");
    EXPECT_EQ(ReadThroughEngine("Data/x.txt"), Bytes("fallback"));
}

// Unlike a covering archive that lacks a member, an archive that does not open with the key counts
// as absent, so the loose file is read.
TEST_F(ArchiveFiles, WrongKeyMakesTheArchiveAbsent)
{
    PackOptions options;
    options.keyString = "right";
    WriteArchiveFile("Data.KVA", Folder("", {File("x.txt", Bytes("secret"))}), options);
    WriteFile("Data/x.txt", Bytes("loose"));
    SetArchiveKeyString("wrong");
    EXPECT_EQ(ReadThroughEngine("Data/x.txt"), Bytes("loose"));
}

TEST_F(ArchiveFiles, OpenMembersKeepTheirArchiveOpen)
{
    WriteArchiveFile("Data.KVA", Folder("", {File("a.txt", Bytes("first")), File("b.txt", Bytes("second"))}));
    // This first open probes Data.KVA and remembers it, so the second open finds b.txt without
    // probing again.
    const int a = FileOpen("Data/a.txt");
    const int b = FileOpen("Data/b.txt"); // found through the remembered archive
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(FileClose(a), 0);
    // The archive stays open because b still uses it.
    ArchiveLayerStart(); // closes only archives no file uses
    char text[16] = {};
    // FileRead counts elements of size 1, and only six bytes exist. The buffer was zeroed and is
    // larger than six, so the text stays terminated for STREQ.
    EXPECT_EQ(FileRead(text, 1, sizeof text, b), 6u);
    EXPECT_STREQ(text, "second");
    EXPECT_EQ(FileClose(b), 0);
    ArchiveLayerStart();
    // -1 means no archive is remembered; an empty slot 0 means the last reference closed it.
    EXPECT_EQ(ArchiveRemembered(), -1);
    EXPECT_EQ(ArchiveAt(0), nullptr);
}

TEST_F(ArchiveFiles, CompressedMemberReadInTheBackground)
{
    WriteArchiveFile("Data.KVA", Folder("", {File("a.bin", MixedBytes(300000, 5)), File("b.bin", MixedBytes(1000, 6))}));
    const int a = FileOpen("Data/a.bin", 0, 1, 1);
    const int b = FileOpen("Data/b.bin", 0, 1, 1); // finishes a's read before its own
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    // Busy-waits until a's background read of its 300000 compressed bytes is done.
    while (!FileIsIdle(a)) {}
    std::vector<unsigned char> data(300000);
    // 300 elements of 1000 bytes: the whole member, counted in elements.
    EXPECT_EQ(FileRead(data.data(), 1000, 300, a), 300u);
    EXPECT_EQ(data, MixedBytes(300000, 5));
    std::vector<unsigned char> small(1000);
    EXPECT_EQ(FileRead(small.data(), 1, 1000, b), 1000u);
    EXPECT_EQ(small, MixedBytes(1000, 6));
    FileClose(a);
    FileClose(b);
}

// An archive opened from memory is unscrambled in place while open; ArchiveClose must restore
// every byte of the caller's buffer.
TEST_F(ArchiveFiles, MemoryImageIsUnscrambledWhileOpenAndRestoredOnClose)
{
    std::vector<unsigned char> image = ArchiveBytes(SampleTree(), PackOptions{4, false, "shader", std::nullopt});
    const std::vector<unsigned char> original = image;
    Archive* archive = nullptr;
    ASSERT_EQ(ArchiveOpenFromMemory(archive, image.data(), image.size(), "shader"), 0);
    long long offset = 0, size = 0;
    bool compressed = false;
    // The offset and size found are positions in the image itself, and the compressed flag tells
    // how the member is stored.
    ASSERT_EQ(ArchiveFindMember(archive, "sub/B.bin", offset, size, &compressed), 0);
    ASSERT_TRUE(compressed);
    std::vector<unsigned char> data(1200);
    // Decompressing straight from the image proves its bytes are plain while the archive is open.
    EXPECT_EQ(Decompress(ArchiveImage(archive) + offset, size_t(size), data.data(), data.size()), 1200);
    EXPECT_EQ(data, MixedBytes(1200, 2));
    EXPECT_EQ(ArchiveFindMember(archive, "sub/none", offset, size), -1);
    ArchiveClose(archive);
    // The copy taken before opening must match byte for byte.
    EXPECT_EQ(image, original);
}

} // namespace

namespace {

// Folder listings are kept while a folder is unchanged; back-dating a folder makes its
// listing one that is kept, as it is for a game's folders that nobody writes into.
void BackDate(const fs::path& folder) { fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1)); }

// The first lookup lists Data with b.txt absent. The listing is kept only while the folder is
// unchanged. Writing B.TXT changes Data, so it is listed again, and the mixed-case dAtA.kva added
// beside it then covers it.
TEST_F(FileTestFolder, FilesAndArchivesAddedAfterALookupAreFoundInAnyCase)
{
    WriteFile("Data/a.txt", Bytes("on disk"));
    BackDate(root_);
    BackDate(root_ / "Data");
    EXPECT_EQ(ReadThroughEngine("DATA/A.TXT"), Bytes("on disk"));
    // This miss is answered from the kept listing taken at the first lookup.
    EXPECT_EQ(FileOpen("data/b.txt"), 0);

    WriteFile("Data/B.TXT", Bytes("added"));
    EXPECT_EQ(ReadThroughEngine("data/b.txt"), Bytes("added")) << "the folder changed, so it is listed again";
    WriteArchiveFile("dAtA.kva", Folder("", {File("a.txt", Bytes("in the archive"))}));
    EXPECT_EQ(ReadThroughEngine("Data/a.txt"), Bytes("in the archive")) << "an archive beside the folder now covers it";
}

} // namespace
