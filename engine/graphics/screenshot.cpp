// Saving the back buffer as a PNG file (8 bits a channel, no alpha), written whole or
// not at all.
#include <korvex/graphics.h>

#include "core/last_error.h"
#include "core/log.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include "graphics/pixel_format.h"
#include "graphics/screen_mode.h"
#include "platform/platform_file_io.h"
#include "platform/platform_image_codecs.h"
#include "platform/platform_render_device.h"

#include <vector>

// Saves the back buffer as a PNG after checking that graphics are open and a path is given. Queued
// draws are flushed first, and the buffer is read in the device's own surface format. Each pixel
// is then turned into red, green and blue bytes through that format's layout. The RGB rows go to
// the PNG encoder, and the file is written atomically. On failure the reason comes from the
// encoder or from the file layer, is logged and reported, and no file is left behind.
int SaveScreenshot(const char* path)
{
    if (!GraphicsOpen() || !DeviceExists()) return SetLastErrorText("SaveScreenshot: the engine has not started");
    if (path == nullptr) return SetLastErrorText("SaveScreenshot: no path given");
    // Draws still waiting in the batch belong to the frame being saved.
    FlushDrawBatch();
    const ScreenSettings& screen = CurrentScreenMode();
    const int width = screen.width, height = screen.height;
    // A back-buffer format outside the surface table gives -1 without an error text.
    const PixelFormat* layout = FormatForSurface(DeviceBackBufferFormat());
    if (layout == nullptr) return -1;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * layout->bytesPerPixel);
    if (!DeviceReadBackBuffer(DeviceRect{0, 0, width, height}, pixels.data(), width * layout->bytesPerPixel)) return -1;
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        uint32_t value = 0;
        // Pixel bytes are put together low byte first, e.g. the 16-bit bytes 0x1F, 0x00 give the
        // value 0x001F.
        for (int b = 0; b < layout->bytesPerPixel; ++b) value |= uint32_t(pixels[i * layout->bytesPerPixel + size_t(b)]) << (8 * b);
        int r = 0, g = 0, bl = 0;
        SplitPixelValue(layout, value, &r, &g, &bl, nullptr);
        rgb[i * 3] = uint8_t(r);
        rgb[i * 3 + 1] = uint8_t(g);
        rgb[i * 3 + 2] = uint8_t(bl);
    }
    const std::string png = PlatformEncodePngRgb(width, height, rgb.data());
    if (png.empty() || !PlatformWriteFileAtomically(path, png)) {
        const std::string reason = png.empty() ? "the picture cannot be encoded" : PlatformLastFileError();
        LogPrintf("スクリーンショット %s を保存できませんでした", path);
        return ReportError("SaveScreenshot: cannot write %s: %s", path, reason.c_str());
    }
    return 0;
}
