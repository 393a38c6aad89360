// PNG files: recognised by their signature, decoded by the PNG codec
// (platform_image_codecs.h) into a palette, grey, grey-with-alpha, BGR or BGRA image.
#include "graphics/decoder_input.h"

#include <cstring>

int DecodePng(ByteSource& source, PixelImage* image)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char signature[8];
    if (!ReadExact(source, signature, sizeof(signature)) || std::memcmp(signature, kSignature, sizeof(kSignature)) != 0)
        return -1;
    return DecodeWithCodec(source, image, PlatformDecodePng);
}
