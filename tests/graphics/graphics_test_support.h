// Helpers of the drawing tests: an engine started headless on a 32-bit window or a
// 16-bit full screen, pictures made from generated pixels (in memory or as BMP files),
// and the back buffer read back pixel by pixel.
#pragma once

#include <korvex/core.h>
#include <korvex/graphics.h>
#include "graphics/draw_batch.h"
#include "graphics/pictures.h"
#include "graphics/pixel_format.h"
#include "platform/platform_render_device.h"

#include "log_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gfxtest {

using PixelFunction = std::function<uint32_t(int x, int y)>; // 0xAARRGGBB

class GraphicsTest : public testing::Test {
protected:
    void TearDown() override { EngineShutdown(); }

    // A 640 x 480 screen: a window (32 bits) or a full screen at 16 bits.
    void Start(int colorBits)
    {
        ChangeWindowMode(colorBits == 32 ? 1 : 0);
        SetLogFileEnabled(1);
        SelectScreenMode(640, 480, 16, 60);
        ASSERT_EQ(EngineStartup(), 0) << log;
        ClearTargetScreen();
    }

    // The back buffer, one word per pixel in its own layout.
    std::vector<uint32_t> ReadBack()
    {
        FlushDrawBatch();
        const bool wide = DeviceBackBufferFormat() == D3DFMT_X8R8G8B8;
        std::vector<uint32_t> pixels(640 * 480);
        if (wide) {
            EXPECT_TRUE(DeviceReadBackBuffer({0, 0, 640, 480}, pixels.data(), 640 * 4));
            for (uint32_t& p : pixels) p &= 0xFFFFFFu;
        } else {
            std::vector<uint16_t> shorts(640 * 480);
            EXPECT_TRUE(DeviceReadBackBuffer({0, 0, 640, 480}, shorts.data(), 640 * 2));
            pixels.assign(shorts.begin(), shorts.end());
        }
        return pixels;
    }

    // The colour (r, g, b) as the back buffer stores it.
    static uint32_t Stored(uint32_t rgb)
    {
        if (DeviceBackBufferFormat() == D3DFMT_X8R8G8B8) return rgb & 0xFFFFFFu;
        return ((rgb >> 8) & 0xF800u) | ((rgb >> 5) & 0x07E0u) | ((rgb >> 3) & 0x001Fu);
    }

    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
    LogCapture log;
};

// An image of the given size; with `alpha` an ARGB8 image, else XRGB8.
struct OwnedPixels {
    PixelImage image{};
    ~OwnedPixels() { ReleasePixelImage(&image); }
};

inline void MakeImage(OwnedPixels* out, int width, int height, bool alpha, const PixelFunction& pixel)
{
    PixelImage& image = out->image;
    if (alpha) CreateArgb8Format(&image.format);
    else CreateXrgb8Format(&image.format);
    image.width = width;
    image.height = height;
    image.pitch = width * 4;
    image.pixels = AllocatePixelBlock(image.pitch, height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            std::memcpy(image.pixels + size_t(y) * size_t(image.pitch) + size_t(x) * 4, &value, 4);
        }
}

inline int MakePicture(int width, int height, bool alpha, const PixelFunction& pixel)
{
    OwnedPixels pixels;
    MakeImage(&pixels, width, height, alpha, pixel);
    return CreatePictureFromImage(&pixels.image, nullptr);
}

// A top-down 24-bit BMP file.
inline void WriteBmp24(const std::string& path, int width, int height, const PixelFunction& pixel)
{
    const int stride = (width * 3 + 3) & ~3;
    std::string data(size_t(54 + stride * height), '\0');
    auto put32 = [&data](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, uint32_t(data.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(-height));
    data[26] = 1;
    data[28] = 24;
    put32(34, uint32_t(stride * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixel(x, y);
            const size_t at = size_t(54 + y * stride + x * 3);
            data[at] = char(v & 0xFF);
            data[at + 1] = char((v >> 8) & 0xFF);
            data[at + 2] = char((v >> 16) & 0xFF);
        }
    WriteWholeFile(path, data);
}

// A colour that a 16-bit screen and its 5-bit-per-channel textures keep: each
// channel a 5-bit value widened to 8 bits.
inline uint32_t Exact555(uint32_t seed)
{
    const uint32_t r = (seed * 7) % 32, g = (seed * 13) % 32, b = (seed * 5 + 3) % 32;
    return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
}

} // namespace gfxtest
