// Damaged archives over a table of versions and keys: a damaged header or directory
// block makes the archive absent (the loose file is read instead); a damaged entry
// makes the member's open fail. Nothing crashes or reads outside the archive.
#include "file_test_folder.h"

#include <cstring>

namespace {

// One archive layout to damage: its format version, its key string and whether the member is
// stored as is.
struct Sample {
    int version;
    const char* key;
    bool store;
};

// Versions 0 and 3 store the member and versions 2 and 4 compress it, so each kind is tried both
// with and without a key.
const Sample kSamples[] = {{0, "", true}, {2, "", false}, {3, "key", true}, {4, "longer key", false}};

// One damaged field: where gives its byte offset in the plain image from the parsed header, and
// value the number written there, from the header and the image's size in bytes.
struct Patch {
    const char* what;
    bool inHeader;     // header patches make the archive absent
    long long (*where)(const ArchiveHeader& header);
    uint32_t (*value)(const ArchiveHeader& header, long long archiveSize);
};

// Each sum is widened to long long, so a damaged 32-bit offset plus the directory block's offset
// cannot wrap.
long long FileEntryAt(const ArchiveHeader& h) { return (long long)h.directoryOffset + h.fileTableOffset; }
long long RootAt(const ArchiveHeader& h) { return (long long)h.directoryOffset + h.directoryTableOffset; }

// Header patches sit at fixed offsets. For an image of n bytes, 'data area past the end' writes n
// + 1, so 3000 bytes get 3001. 'file table outside the block' writes the directory size itself, an
// offset equal to the block's length.
const Patch kPatches[] = {
    {"directory size 0", true, [](const ArchiveHeader&) { return 4LL; }, [](const ArchiveHeader&, long long) { return 0u; }},
    {"directory size huge", true, [](const ArchiveHeader&) { return 4LL; }, [](const ArchiveHeader&, long long) { return 0xFFFFFFF0u; }},
    {"data area past the end", true, [](const ArchiveHeader&) { return 8LL; }, [](const ArchiveHeader&, long long n) { return uint32_t(n + 1); }},
    {"directory past the end", true, [](const ArchiveHeader&) { return 12LL; }, [](const ArchiveHeader&, long long n) { return uint32_t(n - 4); }},
    {"file table outside the block", true, [](const ArchiveHeader&) { return 16LL; }, [](const ArchiveHeader& h, long long) { return h.directorySize; }},
    {"directory table outside the block", true, [](const ArchiveHeader&) { return 20LL; }, [](const ArchiveHeader&, long long) { return 0xFFFFFFFFu; }},
    {"version 5", true, [](const ArchiveHeader&) { return 2LL; }, [](const ArchiveHeader&, long long) { return 5u; }},
    {"name entry outside the block", false, FileEntryAt, [](const ArchiveHeader&, long long) { return 0xFFFFFFF0u; }},
    {"name entry at the block's end", false, FileEntryAt, [](const ArchiveHeader& h, long long) { return h.directorySize - 2; }},
    {"entry count huge", false, [](const ArchiveHeader& h) { return RootAt(h) + 8; }, [](const ArchiveHeader&, long long) { return 0xFFFFFFFFu; }},
    {"first entry outside the table", false, [](const ArchiveHeader& h) { return RootAt(h) + 12; }, [](const ArchiveHeader&, long long) { return 0xFFFFFFF0u; }},
    {"member data past the end", false, [](const ArchiveHeader& h) { return FileEntryAt(h) + 32; }, [](const ArchiveHeader&, long long) { return 0xFFFFFF00u; }},
    {"member size huge", false, [](const ArchiveHeader& h) { return FileEntryAt(h) + 36; }, [](const ArchiveHeader&, long long) { return 0x7FFFFFFFu; }},
};

// Compressed members only (the field exists from version 2).
const Patch kCompressedPatches[] = {
    {"compressed size too small", false, [](const ArchiveHeader& h) { return FileEntryAt(h) + 40; }, [](const ArchiveHeader&, long long) { return 5u; }},
    {"compressed size huge", false, [](const ArchiveHeader& h) { return FileEntryAt(h) + 40; }, [](const ArchiveHeader&, long long) { return 0xFFFFFFF0u; }},
    {"stated size one more", false, [](const ArchiveHeader& h) { return FileEntryAt(h) + 36; }, [](const ArchiveHeader&, long long) { return 2001u; }},
};

// Every check builds its image anew, so no patch carries into the next one.
class ArchiveCorruption : public FileTestFolder {
protected:
    // The sample archive unscrambled, with its header.
    std::vector<unsigned char> Plain(const Sample& sample, ArchiveHeader& header, ArchiveKey& key)
    {
        PackOptions options;
        options.version = sample.version;
        options.keyString = sample.key;
        options.store = sample.store;
        // A folder holding only m.bin, the 2000 bytes from MixedBytes(2000, 3) that an intact read
        // must return in the first test.
        std::vector<unsigned char> image = ArchiveBytes(Folder("", {File("m.bin", MixedBytes(2000, 3))}), options);
        key = ArchiveKeyFromString(sample.key);
        SetArchiveKeyString(sample.key);
        // The image stays in this form until ReadMember applies ArchiveScramble again with the
        // same key before writing Data.KVA; every patch lands in between.
        ArchiveScramble(image.data(), image.size(), 0, key);
        // The intact image must parse, returning 0, since every patch offset is taken from this
        // header.
        EXPECT_EQ(ArchiveParseHeader(image.data(), image.size(), (long long)image.size(), header), 0);
        return image;
    }

    // Writes the archive and reads Data/m.bin through the engine, starting afresh.
    std::vector<unsigned char> ReadMember(std::vector<unsigned char> image, const ArchiveKey& key, bool* opened)
    {
        ArchiveScramble(image.data(), image.size(), 0, key);
        ArchiveLayerStart();
        WriteFile("Data.KVA", image);
        return ReadThroughEngine("Data/m.bin", opened);
    }

    void Check(const Sample& sample, const Patch& patch)
    {
        ArchiveHeader header;
        ArchiveKey key;
        std::vector<unsigned char> image = Plain(sample, header, key);
        const long long at = patch.where(header);
        const uint32_t value = patch.value(header, (long long)image.size());
        // The field must lie inside the image: two bytes for the version at offset 2, four for
        // every other field, so a layout too small for an entry patch fails here instead of
        // writing past the vector.
        ASSERT_LE(at + (patch.inHeader && at == 2 ? 2 : 4), (long long)image.size()) << patch.what;
        std::memcpy(image.data() + at, &value, at == 2 ? 2 : 4);
        bool opened = false;
        const std::vector<unsigned char> data = ReadMember(image, key, &opened);
        // Header damage must fall back to the loose Data/m.bin the tests write first; entry damage
        // must make the open fail, and the message reports how many bytes were read anyway.
        if (patch.inHeader) EXPECT_EQ(data, Bytes("loose")) << patch.what << " v" << sample.version;
        else EXPECT_FALSE(opened) << patch.what << " v" << sample.version << " read " << data.size();
    }
};

TEST_F(ArchiveCorruption, TruncatedArchivesAreAbsent)
{
    WriteFile("Data/m.bin", Bytes("loose"));
    for (const Sample& sample : kSamples) {
        ArchiveHeader header;
        ArchiveKey key;
        const std::vector<unsigned char> image = Plain(sample, header, key);
        // Cuts to nothing, 1, 7, 8, 23 and 27 bytes, half, and one byte short of the whole; each
        // must read as the loose file, so opened is not checked.
        for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(23), size_t(27), image.size() / 2, image.size() - 1}) {
            const std::vector<unsigned char> cut(image.begin(), image.begin() + long(length));
            EXPECT_EQ(ReadMember(cut, key, nullptr), Bytes("loose")) << "v" << sample.version << " cut to " << length << " of " << image.size();
        }
        // The uncut image must still give the member, which shows the fallback above came from the
        // cut alone.
        bool opened = false;
        EXPECT_EQ(ReadMember(image, key, &opened), MixedBytes(2000, 3));
    }
}

TEST_F(ArchiveCorruption, DamagedFieldsAreRefused)
{
    WriteFile("Data/m.bin", Bytes("loose"));
    for (const Sample& sample : kSamples) {
        for (const Patch& patch : kPatches) Check(sample, patch);
        // Stored samples, versions 0 and 3, skip the compressed-size patches, as their member has
        // no such field; 'stated size one more' writes 2001 for the 2000-byte member.
        if (!sample.store)
            for (const Patch& patch : kCompressedPatches) Check(sample, patch);
    }
}

TEST_F(ArchiveCorruption, DamagedMemoryImagesAreRefused)
{
    for (const Sample& sample : kSamples) {
        ArchiveHeader header;
        ArchiveKey key;
        std::vector<unsigned char> image = Plain(sample, header, key);
        const uint32_t huge = 0xFFFFFFF0u;
        // The four bytes at offset 4, the field the 'directory size huge' patch targets, get the
        // same 0xFFFFFFF0 before the image goes through ArchiveScramble again.
        std::memcpy(image.data() + 4, &huge, 4);
        ArchiveScramble(image.data(), image.size(), 0, key);
        // The copy shows the failed open leaves the caller's bytes untouched; the open must also
        // return -1 and leave archive null, and a five-byte view of the same buffer is refused
        // too.
        const std::vector<unsigned char> before = image;
        Archive* archive = nullptr;
        EXPECT_EQ(ArchiveOpenFromMemory(archive, image.data(), image.size(), sample.key), -1);
        EXPECT_EQ(archive, nullptr);
        EXPECT_EQ(image, before); // the caller's image is left as it was
        EXPECT_EQ(ArchiveOpenFromMemory(archive, image.data(), 5, sample.key), -1);
    }
}

} // namespace
