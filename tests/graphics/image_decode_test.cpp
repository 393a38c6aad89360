// The decoder order, the raw BGRA format, mirroring, the companion alpha name, and
// broken files refused without leaks.
#include "core/text_encoding.h"
#include "core/tracked_memory.h"
#include "image_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace imagetest;

namespace {

// Builds a raw BGRA file of the reference picture. It holds the tag, a 32-bit depth word, then
// width and height as little-endian 32-bit values, which makes a 16-byte header. Rows follow top
// to bottom with no padding, so the 8-bit file is 16 + 80 = 96 bytes.
std::vector<uint8_t> ReferenceRaw(bool sixteenBit)
{
    Bytes b;
    b.text("BGRA").u32(sixteenBit ? 0x10101010 : 0x08080808).u32(kWidth).u32(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = Reference(x, y);
            // Channels are stored blue, green, red, alpha. In 16-bit mode each channel takes two
            // bytes with the real value in the high byte, so the decoded picture must still match
            // the 8-bit reference.
            for (int v : {p.b, p.g, p.r, p.a}) {
                if (sixteenBit) b.u8(0x5a); // low byte, dropped
                b.u8(unsigned(v));
            }
        }
    }
    return b.data;
}

} // namespace

TEST(ImageDecode, TheSamePictureInEveryFormatGivesTheSamePixels)
{
    // Neither BMP carries alpha, so these files are compared on colour only. The two BMPs differ
    // only in row order, which decoding must undo.
    const std::vector<std::vector<uint8_t>> colourFiles = {
        ReadFixture("picture.png"), ReferenceBmp24(true), ReferenceBmp24(false)};
    for (const auto& file : colourFiles) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(file, image));
        ExpectReference(image, false);
    }
    const std::vector<std::vector<uint8_t>> alphaFiles = {
        ReadFixture("picture_alpha.png"), ReferenceTga32(false), ReferenceTga32(true), ReferenceRaw(false),
        ReferenceRaw(true)};
    for (const auto& file : alphaFiles) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(file, image));
        // Every alpha-bearing format decodes to 4 bytes per pixel with no row padding, so 5 pixels
        // give a pitch of 20.
        EXPECT_EQ(kWidth * 4, image->pitch);
        ExpectReference(image, true);
    }
}

TEST(ImageDecode, MirrorFlagReversesRows)
{
    OwnedImage image;
    // Mirror 1 flips each row left to right. Red depends on x alone, so pixel 0 of row 2 must
    // carry the red of pixel 4, which is 4 * 40 + 10 = 170.
    ASSERT_EQ(0, Decode(ReadFixture("picture.png"), image, 1));
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(Reference(kWidth - 1 - x, 2).r, PixelAt(image, x, 2).r);
}

TEST(ImageDecode, UnknownOrRefusedFilesFail)
{
    Bytes greyTga;
    // An 18-byte TGA header of image type 3, 2 x 2 at 8 bits, followed by four zero pixel bytes.
    // The data is complete, yet the type itself must be refused.
    greyTga.append(TgaHeader(0, 0, 3, 0, 0, 0, 2, 2, 8, 0)).zeros(4);
    // Along with the TGA, an empty file and a file of three 'B' bytes must fail without leaving
    // pixels behind.
    for (const std::vector<uint8_t>& file : {greyTga.data, std::vector<uint8_t>{}, std::vector<uint8_t>(3, 'B')}) {
        OwnedImage image;
        EXPECT_EQ(-1, Decode(file, image));
        EXPECT_EQ(nullptr, image->pixels);
    }
}

TEST(ImageDecode, BrokenFilesAreRefusedWithoutLeaks)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    // Truncations at several offsets: inside the headers, the tables and the pixels.
    const std::pair<const char*, std::vector<uint8_t>> whole[] = {
        {"bmp", ReferenceBmp24(true)},           {"tga", ReferenceTga32(false)},
        {"tga rle", ReferenceTga32(true)},       {"raw", ReferenceRaw(false)},
        {"raw 16", ReferenceRaw(true)},          {"png", ReadFixture("picture.png")},
        {"dds", DdsFile({8, 8, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}, std::vector<uint8_t>(32, 7))},
    };
    // The DXT1 file is 8 x 8, which is four 8-byte blocks, so its 32 data bytes are complete
    // before cutting.
    for (const auto& [name, file] : whole) {
        // Each cut is capped at one byte below the file size. Every case is therefore shorter than
        // the whole file, even when a fixed offset such as 60 passes the end of a short file; the
        // cap can repeat a case.
        for (size_t cut : {size_t(1), size_t(12), size_t(17), size_t(30), size_t(60), file.size() / 2, file.size() - 1})
            cases.push_back({name, std::vector<uint8_t>(file.begin(), file.begin() + std::min(cut, file.size() - 1))});
    }
    // Lying header fields.
    auto patched = [](std::vector<uint8_t> file, size_t at, uint32_t value) {
        // Writes value little-endian over four bytes at offset at. The file is taken by value, so
        // each case patches its own copy.
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
        return file;
    };
    const std::vector<uint8_t> bmp = ReferenceBmp24(true);
    // These BMP offsets follow the layout written by BmpFile: 10 is the pixel data offset, 14 the
    // info header size, 18 the width, 22 the height, 28 the bit count and 30 the compression.
    cases.push_back({"bmp width 2^31-1", patched(bmp, 18, 0x7fffffff)});
    cases.push_back({"bmp height INT_MIN", patched(bmp, 22, 0x80000000)});
    cases.push_back({"bmp height 0", patched(bmp, 22, 0)});
    cases.push_back({"bmp pixel offset past the end", patched(bmp, 10, 0xfffffff0)});
    cases.push_back({"bmp header size 12", patched(bmp, 14, 12)});
    // Writing 2 at offset 28 sets the 16-bit bit count to 2. It also writes zero into the low half
    // of the compression field, which was already 0.
    cases.push_back({"bmp 2 bits", patched(bmp, 28, 2)});
    cases.push_back({"bmp rle8 with 24 bits", patched(bmp, 30, 1)});
    cases.push_back({"bmp jpeg compression", patched(bmp, 30, 4)});
    cases.push_back({"bmp 24-bit bit fields", patched(bmp, 30, 3)});
    const std::vector<uint8_t> raw = ReferenceRaw(false);
    // Both patched headers claim far more pixels than the 80 pixel bytes present.
    cases.push_back({"raw width 2^32-1", patched(raw, 8, 0xffffffff)});
    cases.push_back({"raw huge height", patched(raw, 12, 0x40000000)});
    cases.push_back({"raw depth", patched(raw, 4, 0x08080809)});
    std::vector<uint8_t> png = ReadFixture("picture.png");
    // Offset 16 is the width in the PNG header chunk, after the 8-byte signature and the chunk's
    // length and type. PNG numbers are big-endian, but 0 gives the same bytes in either order.
    cases.push_back({"png width 0", patched(png, 16, 0)});
    png[40] ^= 0xff; // inside the image data: checksum fails
    cases.push_back({"png corrupt data", png});
    const std::vector<uint8_t> tga = ReferenceTga32(true);
    // The run-length body is 20 one-pixel packets of 5 bytes each. Dropping the last 3 bytes
    // leaves the final packet short.
    cases.push_back({"tga rle data cut", std::vector<uint8_t>(tga.begin(), tga.end() - 3)});

    // The cases are built before this snapshot, so their allocations fall outside the measured
    // span. Each OwnedImage is released at the end of its iteration, so equal totals mean the
    // failed decodes left no tracked block behind.
    const MemoryTotals before = GetMemoryTotals();
    for (const Case& c : cases) {
        OwnedImage image;
        EXPECT_EQ(-1, Decode(c.file, image)) << c.name << " (" << c.file.size() << " bytes)";
    }
    const MemoryTotals after = GetMemoryTotals();
    EXPECT_EQ(before.blockCount, after.blockCount);
    EXPECT_EQ(before.totalSize, after.totalSize);
}

TEST(ImageDecode, AlphaSourceIsOptional)
{
    const std::vector<uint8_t> colour = ReferenceBmp24(true), alpha = ReadFixture("grey.png");
    // The colour source is reused in all four calls below, and the expected results rely on each
    // call reading it from its start. brokenSource holds only the first 20 bytes of the grey PNG.
    ByteSource colourSource = MemoryByteSource(colour.data(), colour.size());
    ByteSource alphaSource = MemoryByteSource(alpha.data(), alpha.size());
    ByteSource brokenSource = MemoryByteSource(alpha.data(), 20);
    OwnedImage image, alphaImage;
    // The result is 0 when both images decode, 1 when the colour image decodes but the alpha one
    // is absent or broken, and -1 when the colour image fails.
    EXPECT_EQ(0, DecodeImageWithAlphaSource(colourSource, &alphaSource, 0, image.get(), alphaImage.get()));
    EXPECT_EQ(1, alphaImage->format.bytesPerPixel);
    ReleasePixelImage(image.get());
    ReleasePixelImage(alphaImage.get());
    EXPECT_EQ(1, DecodeImageWithAlphaSource(colourSource, &brokenSource, 0, image.get(), alphaImage.get()));
    EXPECT_EQ(nullptr, alphaImage->pixels);
    ReleasePixelImage(image.get());
    EXPECT_EQ(1, DecodeImageWithAlphaSource(colourSource, nullptr, 0, image.get(), alphaImage.get()));
    ReleasePixelImage(image.get());
    // The colour source fails, so the good alpha source does not rescue the call. The OwnedImage
    // destructors release whatever is left.
    EXPECT_EQ(-1, DecodeImageWithAlphaSource(brokenSource, &alphaSource, 0, image.get(), alphaImage.get()));
    // Each source is closed once, with its own user pointer, after every decode is done.
    for (ByteSource* s : {&colourSource, &alphaSource, &brokenSource}) s->close(s->user);
}

TEST(ImageDecode, CompanionAlphaName)
{
    struct Case {
        const char* path;
        int codePage;
        const char* expected;
    } cases[] = {
        {"Data\\Title.png", kCodePageUtf8, "Data\\Title_a.png"},
        {"dir.old\\pic", kCodePageUtf8, "dir_a.old\\pic"},
        {"pic", kCodePageUtf8, "pic_a"},
        {"a.b.c", kCodePageUtf8, "a.b_a.c"},
        {"\xe7\x94\xbb\xe5\x83\x8f.bmp", kCodePageUtf8, "\xe7\x94\xbb\xe5\x83\x8f_a.bmp"},
        {"x\x81.y", 932, "x\x81.y_a"},  // the dot is the second byte of a double-byte character
        {"x.y\x81", 932, "x_a.y\x81"},  // a lead byte at the very end stands alone
    };
    // The cases show the rule. _a goes before the last dot anywhere in the path, even inside a
    // folder name, or at the end when there is no dot. Under code page 932 the path is read
    // character by character, so a trail byte that equals a dot does not count.
    for (const Case& c : cases) EXPECT_EQ(c.expected, CompanionAlphaName(c.path, c.codePage)) << c.path;
}

TEST(ImageDecode, FilesAndTheirCompanionAlphaImage)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvex_image_files";
    // Clears anything left from an earlier run, so the companion lookup sees only the files
    // written here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any decoder opens it.
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return (folder / name).string();
    };
    const std::string title = write("Title.bmp", ReferenceBmp24(true));
    const std::string plain = write("Plain.bmp", ReferenceBmp24(false));
    // Title_a.bmp sits beside Title.bmp and holds the reference picture. Plain.bmp has no such
    // companion.
    write("Title_a.bmp", ReferenceBmp24(false));
    const std::string broken = write("Broken.bmp", std::vector<uint8_t>(10, 'B'));
    OwnedImage image, alpha;
    // A null alpha path makes the call derive the companion name. The alpha image is then checked
    // against the reference colours, because Title_a.bmp holds them.
    EXPECT_EQ(0, DecodeImageWithAlpha(title.c_str(), nullptr, 0, image.get(), alpha.get()));
    ExpectReference(alpha, false);
    ReleasePixelImage(image.get());
    ReleasePixelImage(alpha.get());
    EXPECT_EQ(1, DecodeImageWithAlpha(plain.c_str(), nullptr, 0, image.get(), alpha.get()));
    ExpectReference(image, false);
    EXPECT_EQ(nullptr, alpha->pixels);
    ReleasePixelImage(image.get());
    // An explicit alpha path that fails to decode still lets the colour image through, with result
    // 1.
    EXPECT_EQ(1, DecodeImageWithAlpha(plain.c_str(), broken.c_str(), 0, image.get(), alpha.get()));
    ReleasePixelImage(image.get());
    // A broken colour file gives -1 even with a valid alpha path.
    EXPECT_EQ(-1, DecodeImageWithAlpha(broken.c_str(), title.c_str(), 0, image.get(), alpha.get()));
    EXPECT_EQ(-1, DecodeImage((folder / "missing.png").string().c_str(), 0, image.get()));
    std::filesystem::remove_all(folder);
}
