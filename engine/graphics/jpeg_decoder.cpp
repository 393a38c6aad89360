// JPEG files: recognised by their start-of-image marker, decoded by the JPEG codec
// (platform_image_codecs.h); colour images are stored blue, green, red, grey ones keep
// their one byte.
#include "graphics/decoder_input.h"

int DecodeJpeg(ByteSource& source, PixelImage* image)
{
    unsigned char marker[2];
    if (!ReadExact(source, marker, sizeof(marker)) || marker[0] != 0xff || marker[1] != 0xd8) return -1;
    return DecodeWithCodec(source, image, PlatformDecodeJpeg);
}
