// JPEG through libjpeg: a source manager over the engine's input with a 4096-byte
// buffer (a stream that ends early gets a fake end-of-image marker), errors jumping
// back into the decoder. Colour images come out blue, green, red; grey ones keep their
// one byte.
#include "platform/platform_image_codecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Bytes asked of the engine's input on each refill.
constexpr size_t kBufferSize = 4096;

// manager is the first member, so the err pointer libjpeg holds can be cast back to JpegError in
// JumpBack.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg must not return from error_exit; this jumps to the setjmp in PlatformDecodeJpeg, which
// destroys the decompressor and returns false.
[[noreturn]] void JumpBack(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Warnings, including the early-end one below, are discarded rather than printed.
void IgnoreMessage(j_common_ptr) {}

// manager is first so info->src can be cast back to JpegSource.
struct JpegSource {
    jpeg_source_mgr manager;
    const ImageCodecInput* input;
    JOCTET* buffer;
    // Whether any refill has returned bytes: no data at all is an error, data that stops early
    // only a warning.
    bool anyData;
};

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* in = reinterpret_cast<JpegSource*>(info->src);
    size_t count = in->input->read(in->input->user, in->buffer, kBufferSize);
    // A stream that was empty from the start jumps out; one that ends early gets a two-byte
    // end-of-image marker so the decoder finishes with what it has.
    if (count == 0) {
        if (!in->anyData) ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        in->buffer[0] = 0xff;
        in->buffer[1] = JPEG_EOI;
        count = 2;
    }
    in->anyData = true;
    in->manager.next_input_byte = in->buffer;
    in->manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0) return;
    jpeg_source_mgr* manager = info->src;
    // Refills until the skip fits in the buffer: skipping 5000 with 100 buffered leaves 4900, a
    // fill of 4096 leaves 804, and the next fill is advanced by 804.
    while (count > (long)manager->bytes_in_buffer) {
        count -= (long)manager->bytes_in_buffer;
        FillInputBuffer(info);
    }
    manager->next_input_byte += count;
    manager->bytes_in_buffer -= size_t(count);
}

void AttachSource(j_decompress_ptr info, const ImageCodecInput* input)
{
    // Both blocks come from libjpeg's permanent pool and are freed by jpeg_destroy_decompress, so
    // the error path needs no separate free.
    auto* in = static_cast<JpegSource*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegSource)));
    in->buffer = static_cast<JOCTET*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, kBufferSize));
    in->input = input;
    in->anyData = false;
    in->manager.init_source = InitSource;
    in->manager.fill_input_buffer = FillInputBuffer;
    in->manager.skip_input_data = SkipInputData;
    in->manager.resync_to_restart = jpeg_resync_to_restart;
    in->manager.term_source = TermSource;
    in->manager.bytes_in_buffer = 0;
    // An empty buffer makes the first read call FillInputBuffer.
    in->manager.next_input_byte = nullptr;
    info->src = &in->manager;
}

} // namespace

bool PlatformDecodeJpeg(const ImageCodecInput& input, const ImageCodecOutput& output)
{
    jpeg_decompress_struct info;
    JpegError error;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.output_message = IgnoreMessage;
    // Nonzero when JumpBack fires; every ERREXIT below, and any libjpeg error, ends here.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    AttachSource(&info, &input);
    jpeg_read_header(&info, TRUE);
    // Grey stays one byte a pixel; YCbCr and RGB come out blue, green, red; any other colour space
    // is refused.
    if (info.jpeg_color_space == JCS_GRAYSCALE) info.out_color_space = JCS_GRAYSCALE;
    else if (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) info.out_color_space = JCS_EXT_BGR;
    else ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    // The caller can refuse the sides before any pixel memory is asked for.
    if (!output.acceptSides(output.user, info.image_width, info.image_height)) ERREXIT(&info, JERR_IMAGE_TOO_BIG);

    jpeg_start_decompress(&info);
    CodecImage image;
    image.width = info.output_width;
    image.height = info.output_height;
    image.pixels = info.output_components == 1 ? CodecPixels::Grey : CodecPixels::Bgr;
    // Rows are packed with no padding: 640 pixels of BGR give 1920 bytes a row.
    image.rowBytes = size_t(info.output_components) * info.output_width;
    unsigned char* pixels = output.pixelsFor(output.user, image);
    if (pixels == nullptr) ERREXIT(&info, JERR_OUT_OF_MEMORY);
    // One scanline a call, written straight into the caller's buffer at its row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + size_t(info.output_scanline) * image.rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
