// PNG through libpng: reading over the engine's input with its memory, 16-bit
// channels stripped, sub-byte pixels unpacked, palettes kept unless a transparency
// chunk asks for expansion, colours stored blue, green, red; and encoding 8-bit RGB.
#include "platform/platform_image_codecs.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>

namespace {

// Passed as both the I/O and the memory pointer, so reads and libpng's allocations both go through
// the engine's input.
struct PngReader {
    const ImageCodecInput* input;
    const ImageCodecOutput* output;
};

void ReadFromInput(png_structp png, png_bytep out, size_t length)
{
    const ImageCodecInput& input = *static_cast<PngReader*>(png_get_io_ptr(png))->input;
    // A short read raises a libpng error, which JumpBack turns into the failure path of
    // PlatformDecodePng.
    if (input.read(input.user, out, length) != length) png_error(png, "Read Error");
}

// libpng error callbacks must not return; this jumps to png_jmpbuf.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

png_voidp AllocateForLibrary(png_structp png, png_alloc_size_t size)
{
    const ImageCodecInput& input = *static_cast<const PngReader*>(png_get_mem_ptr(png))->input;
    // A zero-size request returns null without calling the engine's allocator.
    return size == 0 ? nullptr : input.allocate(input.user, size);
}

void FreeForLibrary(png_structp png, png_voidp data)
{
    const ImageCodecInput& input = *static_cast<const PngReader*>(png_get_mem_ptr(png))->input;
    if (data != nullptr) input.release(input.user, data);
}

// The layout libpng delivers after the transformations.
void Describe(png_structp png, png_infop info, CodecImage* image)
{
    // Called after png_read_update_info, so the channels and row bytes reflect the
    // transformations.
    const int channels = png_get_channels(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        image->pixels = CodecPixels::Palette;
        png_colorp palette = nullptr;
        int count = 0;
        // Entries are stored blue, green, red and capped at 256; without a PLTE chunk paletteCount
        // keeps CodecImage's default.
        if (png_get_PLTE(png, info, &palette, &count) != 0) {
            image->paletteCount = count < 256 ? count : 256;
            for (int i = 0; i < image->paletteCount; ++i) {
                image->palette[i][0] = palette[i].blue;
                image->palette[i][1] = palette[i].green;
                image->palette[i][2] = palette[i].red;
            }
        }
    } else {
        constexpr CodecPixels kByChannels[] = {CodecPixels::Grey, CodecPixels::GreyAlpha, CodecPixels::Bgr,
                                               CodecPixels::Bgra};
        // Channels 1..4 give Grey, GreyAlpha, Bgr, Bgra, and any other count is treated as 4; RGB
        // with a tRNS chunk expands to 4 channels and becomes Bgra.
        image->pixels = kByChannels[(channels >= 1 && channels <= 4 ? channels : 4) - 1];
    }
    image->rowBytes = png_get_rowbytes(png, info);
}

} // namespace

bool PlatformDecodePng(const ImageCodecInput& input, const ImageCodecOutput& output)
{
    PngReader reader{&input, &output};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning, &reader,
                                               AllocateForLibrary, FreeForLibrary);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // volatile so that after a longjmp the value assigned further down is seen, not an
    // indeterminate one.
    png_bytep* volatile rows = nullptr;
    // The failure path for every png_error: the row array is freed if it was allocated; the pixel
    // buffer belongs to output.
    if (setjmp(png_jmpbuf(png))) {
        if (rows != nullptr) input.release(input.user, rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromInput);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // A refused size goes to the failure path above.
    if (!output.acceptSides(output.user, width, height)) png_error(png, "Image size");

    // 16-bit channels become 8-bit, sub-byte pixels are unpacked to one byte each, and packswap
    // changes the order libpng takes packed pixels within a byte.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_packswap(png);
    // Expansion happens only for grey of 8 bits or less, or when a tRNS chunk is present; a
    // palette without tRNS therefore stays Palette.
    if ((colorType == PNG_COLOR_TYPE_GRAY && depth <= 8) || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_expand(png);
    png_set_bgr(png);
    // Lets one png_read_image call run every interlace pass.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    CodecImage image;
    image.width = width;
    image.height = height;
    Describe(png, info, &image);
    unsigned char* pixels = output.pixelsFor(output.user, image);
    if (pixels == nullptr) png_error(png, "Out of memory");
    // Height row pointers from the engine's allocator, each into the caller's pixels at y times
    // rowBytes.
    rows = static_cast<png_bytep*>(input.allocate(input.user, height * sizeof(png_bytep)));
    if (rows == nullptr) png_error(png, "Out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + size_t(y) * image.rowBytes;
    png_read_image(png, rows);
    png_read_end(png, nullptr);

    input.release(input.user, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

namespace {

void AppendToString(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

} // namespace

// Writes 8-bit RGB rows of width*3 packed bytes into a string; any libpng error, or a struct that
// could not be created, gives an empty string.
std::string PlatformEncodePngRgb(int width, int height, const unsigned char* rgb)
{
    std::string encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false; // set after setjmp, read after a longjmp may have come back
    // A longjmp back here returns nonzero, skipping straight to cleanup with ok still false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &encoded, AppendToString, NoFlush);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, rgb + size_t(y) * size_t(width) * 3);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok ? encoded : std::string();
}
