// The main window's icon, made from a picture file: decoded like any picture, its
// transparent colour (when pictures use one) and its own alpha kept as the icon's
// see-through parts, and handed to the window as RGBA bytes.
#include <korvex/desktop.h>

#include "core/files.h"
#include "core/last_error.h"
#include "graphics/image_decode.h"
#include "graphics/pictures.h"
#include "graphics/pixel_format.h"
#include "platform/platform_window.h"

#include <string>
#include <vector>

namespace {

constexpr int kLargestIcon = 1024;

// The image as rows of R, G, B, A bytes; false when a pixel cannot be read.
bool IconPixels(PixelImage* image, std::vector<unsigned char>* rgba)
{
    const PictureSettings& settings = CurrentPictureSettings();
    const bool hasAlpha = image->format.alphaWidth > 0;
    rgba->resize(size_t(image->width) * size_t(image->height) * 4);
    unsigned char* out = rgba->data();
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x, out += 4) {
            int r = 0, g = 0, b = 0, a = 0;
            if (ReadImagePixel(image, x, y, &r, &g, &b, &a) != 0) return false;
            const uint32_t colour = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
            const bool keyed = settings.useTransparentColor && colour == settings.transparentColor;
            out[0] = (unsigned char)r;
            out[1] = (unsigned char)g;
            out[2] = (unsigned char)b;
            out[3] = keyed ? 0 : (unsigned char)(hasAlpha ? a : 255);
        }
    }
    return true;
}

// Why a file gives no picture: it does not open, or it is no picture.
std::string DecodeFailure(const char* path)
{
    const int file = FileOpen(path);
    if (file == 0) return DescribeOpenFailure(path);
    FileClose(file);
    return "not a picture format the engine decodes, or a damaged file";
}

} // namespace

int SetWindowIconPicture(const char* path)
{
    if (path == nullptr) return SetLastErrorText("SetWindowIconPicture: no path given");
    if (!PlatformWindowExists()) return SetLastErrorText("SetWindowIconPicture: the engine has not started");
    PixelImage image{};
    if (DecodeImage(path, 0, &image) != 0) {
        return SetLastErrorText("SetWindowIconPicture: cannot read %s: %s", path, DecodeFailure(path).c_str());
    }
    std::vector<unsigned char> rgba;
    const bool sized =
        image.width > 0 && image.height > 0 && image.width <= kLargestIcon && image.height <= kLargestIcon;
    const bool ok = sized && IconPixels(&image, &rgba) && PlatformSetWindowIcon(image.width, image.height, rgba.data());
    const int width = image.width, height = image.height;
    ReleasePixelImage(&image);
    if (!sized)
        return SetLastErrorText("SetWindowIconPicture: %s is %d x %d pixels, more than %d x %d", path, width, height,
                                kLargestIcon, kLargestIcon);
    if (!ok) return SetLastErrorText("SetWindowIconPicture: the window does not take the icon of %s", path);
    return 0;
}
