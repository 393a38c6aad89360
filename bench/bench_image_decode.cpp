// Decoding a 640 x 480 PNG and JPEG through the engine (file bytes to PixelImage)
// beside plain libpng and libjpeg decoding the same bytes into memory. The goal is
// that the engine adds at most 10% to the library's time.
#include <korvex/formats/image_decode.h>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// The encoders and the plain decoders' buffers all use these sizes.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A picture with smooth gradients and some detail, as RGB rows.
std::vector<unsigned char> TestPicture()
{
    // Three bytes per pixel, rows stored one after another.
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    unsigned seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A linear congruential step. Its top four bits (seed >> 28, 0 to 15) add noise to the
            // blue channel.
            seed = seed * 1103515245 + 12345;
            unsigned char* p = &rgb[(size_t(y) * kWidth + x) * 3];
            // Red rises with x from 0 to 254 (639 * 255 / 640 = 254) and green rises with y. Blue
            // is a 16 x 16 checkerboard of 0 or 128 plus the noise, so at most 143.
            p[0] = static_cast<unsigned char>(x * 255 / kWidth);
            p[1] = static_cast<unsigned char>(y * 255 / kHeight);
            p[2] = static_cast<unsigned char>(((x / 16 + y / 16) & 1) * 128 + (seed >> 28));
        }
    }
    return rgb;
}

// libpng write callback that appends each chunk to the vector given as the io pointer.
void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes an 8-bit RGB, non-interlaced PNG into memory one row at a time.
std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgb)
{
    std::vector<unsigned char> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendBytes, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, &rgb[size_t(y) * kWidth * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// jpeg_mem_dest has libjpeg allocate and grow its own buffer. After jpeg_finish_compress, buffer
// and size hold the file, which is copied out before buffer is freed with free.
std::vector<unsigned char> EncodeJpeg(const std::vector<unsigned char>& rgb)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row pointer, and next_scanline advances by one with each call.
        JSAMPROW row = const_cast<unsigned char*>(&rgb[size_t(info.next_scanline) * kWidth * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// Encoded once on first use, outside every timed loop. TestPicture keeps its seed local, so the
// PNG and the JPEG come from the same picture.
const std::vector<unsigned char>& PngFile()
{
    static const std::vector<unsigned char> file = EncodePng(TestPicture());
    return file;
}

const std::vector<unsigned char>& JpegFile()
{
    static const std::vector<unsigned char> file = EncodeJpeg(TestPicture());
    return file;
}

// Each iteration decodes into a fresh PixelImage and releases it, so allocation and release count
// in the engine's time. Throughput is measured in file bytes, as it is for the plain decoders.
void EngineDecode(benchmark::State& state, const std::vector<unsigned char>& file)
{
    for (auto _ : state) {
        PixelImage image{};
        if (DecodeImageMemory(file.data(), file.size(), 0, &image) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels);
        ReleasePixelImage(&image);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void BM_EnginePng(benchmark::State& state) { EngineDecode(state, PngFile()); }
void BM_EngineJpeg(benchmark::State& state) { EngineDecode(state, JpegFile()); }

// Read cursor over the PNG bytes for the libpng read callback.
struct MemoryInput {
    const unsigned char* data;
    size_t position;
};

// Copies the next length bytes and advances the cursor.
void ReadMemory(png_structp png, png_bytep out, size_t length)
{
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    std::memcpy(out, in->data + in->position, length);
    in->position += length;
}

// The pixel buffer and the row pointers into it are set up once, outside the loop. No transforms
// are requested, so libpng writes the file's 8-bit RGB rows straight into them.
void BM_PlainLibpng(benchmark::State& state)
{
    const std::vector<unsigned char>& file = PngFile();
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) rows[y] = &pixels[size_t(y) * kWidth * 3];
    for (auto _ : state) {
        // The cursor restarts at the first byte on every iteration.
        MemoryInput input{file.data(), 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_read_fn(png, &input, ReadMemory);
        png_read_info(png, info);
        // Must run before png_read_image so that libpng finalises its output layout.
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void BM_PlainLibjpeg(benchmark::State& state)
{
    const std::vector<unsigned char>& file = JpegFile();
    // Sized for three bytes per pixel, the RGB output libjpeg gives for this colour file by
    // default.
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr error;
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // One scanline per call, each landing at the row given by output_scanline.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = &pixels[size_t(info.output_scanline) * kWidth * 3];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

} // namespace

// Each plain library run is registered just before its engine counterpart, all reported in
// milliseconds.
BENCHMARK(BM_PlainLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnginePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
