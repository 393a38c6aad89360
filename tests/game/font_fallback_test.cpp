// Without a Japanese face installed (fontconfig shown the DejaVu fonts alone) the game
// says so on standard error and draws its texts in the default face instead, so the
// blue "PAUSED" of the English game still shows.
#include "graphics/image_decode.h"
#include "replay_support.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kLatinFonts = "/usr/share/fonts/truetype/dejavu";

// The pixels of the pause's blue text (colour code 255 of the 16-bit screen) in the
// rectangle where "PAUSED" is drawn.
int BlueTextPixels(const std::string& png)
{
    PixelImage image{};
    if (DecodeImageMemory(png.data(), png.size(), 0, &image) != 0) return -1;
    const PixelFormat& format = image.format;
    // A channel of a pixel, from 0 to 255.
    const auto channel = [](uint32_t value, uint32_t mask, int shift, int width) {
        return int(((value & mask) >> shift) * 255 / ((1u << width) - 1));
    };
    int count = 0;
    for (int y = 200; y < 236; ++y)
        for (int x = 180; x < 300; ++x) {
            const uint8_t* at = image.pixels + size_t(y) * image.pitch + size_t(x) * format.bytesPerPixel;
            uint32_t value = 0;
            for (int i = format.bytesPerPixel - 1; i >= 0; --i) value = value << 8 | at[i];
            const int red = channel(value, format.redMask, format.redShift, format.redWidth);
            const int blue = channel(value, format.blueMask, format.blueShift, format.blueWidth);
            if (blue > 220 && red < 40) ++count;
        }
    ReleasePixelImage(&image);
    return count;
}

TEST(FontFallbackTest, WithoutAJapaneseFaceTheTextsAreDrawnInTheDefaultFace)
{
    if (!std::filesystem::exists(kLatinFonts)) GTEST_SKIP() << "no " << kLatinFonts;
    ReplayFolder folder;
    WriteWholeFile(folder.file("fonts.conf"), std::string("<?xml version=\"1.0\"?><fontconfig><dir>") + kLatinFonts +
                                                  "</dir><cachedir>" + folder.file("fc") + "</cachedir></fontconfig>");
    const ReplayRun run = folder.Run("pause.txt", "--seed 7 --frames 112 --language en --screenshot-at 110:shot.png",
                                     "FONTCONFIG_FILE=" + folder.file("fonts.conf"));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("vellantor: no Japanese font is installed (fonts-ipafont-gothic): every text is drawn "
                              "in the desktop's default font, where Japanese characters cannot be shown\n"),
              std::string::npos)
        << run.errors;
    EXPECT_GT(BlueTextPixels(ReadWholeFile(folder.file("shot.png"))), 100);
}

} // namespace
