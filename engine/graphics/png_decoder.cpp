// PNG files through libpng: a read function over the byte source, 16-bit channels
// stripped, sub-byte pixels packed, palettes kept unless a transparency chunk asks
// for expansion, colours stored blue, green, red.
#include "core/tracked_memory.h"
#include "graphics/decoder_input.h"

#include <png.h>

#include <climits>
#include <csetjmp>

namespace {

struct PngInput {
    ByteSource* source;
    long long remaining; // bytes left in the source, measured once
    long long length;
};

// The library's own blocks (chunk data, row buffers, inflate state) never need much
// more than the file holds; a chunk that claims more is refused before allocating.
constexpr long long kLibraryWorkingMemory = 4 << 20;

void ReadFromSource(png_structp png, png_bytep out, size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if ((unsigned long long)length > (unsigned long long)input->remaining || !ReadExact(*input->source, out, length))
        png_error(png, "Read Error");
    input->remaining -= (long long)length;
}

[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

png_voidp AllocateForLibrary(png_structp png, png_alloc_size_t size)
{
    const auto* input = static_cast<const PngInput*>(png_get_mem_ptr(png));
    if (size == 0 || size > INT_MAX || (long long)size > input->length + kLibraryWorkingMemory) return nullptr;
    return TrackedAlloc(int(size), "", 0);
}

void FreeForLibrary(png_structp, png_voidp data)
{
    if (data != nullptr) TrackedFree(data);
}

// The layout libpng delivers after the transformations.
void ChooseFormat(png_structp png, png_infop info, PixelImage* image)
{
    const int channels = png_get_channels(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        CreatePaletteFormat(&image->format);
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != 0) {
            for (int i = 0; i < count && i < 256; ++i) {
                image->format.palette[i][0] = palette[i].blue;
                image->format.palette[i][1] = palette[i].green;
                image->format.palette[i][2] = palette[i].red;
            }
        }
    } else if (channels == 1) {
        CreateGreyFormat(&image->format);
    } else if (channels == 2) {
        // Grey with alpha: every colour channel reads the grey byte; the alpha byte is filler.
        CreateXrgb8Format(&image->format);
        PixelFormat& f = image->format;
        f.bitsPerPixel = 16;
        f.bytesPerPixel = 2;
        f.redMask = f.greenMask = f.blueMask = 0xff;
        f.redShift = f.greenShift = f.blueShift = 0;
        f.fillerMask = 0xff00;
        f.fillerShift = 8;
        f.fillerWidth = 8;
    } else if (channels == 3) {
        CreateFullColorFormat(&image->format);
    } else {
        CreateArgb8Format(&image->format);
    }
}

} // namespace

int DecodePng(ByteSource& source, PixelImage* image)
{
    unsigned char signature[8];
    if (!ReadExact(source, signature, sizeof(signature)) || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return -1;
    PngInput input{&source, SourceLength(source), 0};
    input.length = input.remaining;
    if (input.remaining < 0 || !SeekTo(source, 0)) return -1;

    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning, &input,
                                               AllocateForLibrary, FreeForLibrary);
    if (png == nullptr) return -1;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return -1;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        if (rows != nullptr) TrackedFree(rows);
        ReleasePixelImage(image);
        png_destroy_read_struct(&png, &info, nullptr);
        return -1;
    }
    png_set_read_fn(png, &input, ReadFromSource);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!ValidImageSides(width, height)) png_error(png, "Image size");

    png_set_strip_16(png);
    png_set_packing(png);
    png_set_packswap(png);
    if ((colorType == PNG_COLOR_TYPE_GRAY && depth <= 8) || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_expand(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    ChooseFormat(png, info, image);
    const long long rowBytes = (long long)png_get_rowbytes(png, info);
    if (AttachPixelBlock(image, width, height, rowBytes, 0) != 0) png_error(png, "Out of memory");
    rows = static_cast<png_bytep*>(TrackedAlloc(int(height * sizeof(png_bytep)), "", 0));
    if (rows == nullptr) png_error(png, "Out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image->pixels + (long long)y * rowBytes;
    png_read_image(png, rows);
    png_read_end(png, nullptr);

    TrackedFree(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
}
