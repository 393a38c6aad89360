// Saving the back buffer as a PNG file (8 bits a channel, no alpha).
#include <korvex/graphics.h>

#include "core/log.h"
#include "graphics/device_setup.h"
#include "graphics/pixel_format.h"
#include "graphics/screen_mode.h"
#include "platform/platform_render_device.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, rgb.data() + size_t(y) * size_t(width) * 3);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

} // namespace

int SaveScreenshot(const char* path)
{
    if (!GraphicsOpen() || !DeviceExists() || path == nullptr) return -1;
    const ScreenSettings& screen = CurrentScreenMode();
    const int width = screen.width, height = screen.height;
    const PixelFormat* layout = FormatForSurface(DeviceBackBufferFormat());
    if (layout == nullptr) return -1;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * layout->bytesPerPixel);
    if (!DeviceReadBackBuffer(DeviceRect{0, 0, width, height}, pixels.data(), width * layout->bytesPerPixel)) return -1;
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        uint32_t value = 0;
        for (int b = 0; b < layout->bytesPerPixel; ++b) value |= uint32_t(pixels[i * layout->bytesPerPixel + size_t(b)]) << (8 * b);
        int r = 0, g = 0, bl = 0;
        SplitPixelValue(layout, value, &r, &g, &bl, nullptr);
        rgb[i * 3] = uint8_t(r);
        rgb[i * 3 + 1] = uint8_t(g);
        rgb[i * 3 + 2] = uint8_t(bl);
    }
    if (!WritePng(path, width, height, rgb)) return LogPrintf("スクリーンショット %s を保存できませんでした", path);
    return 0;
}
