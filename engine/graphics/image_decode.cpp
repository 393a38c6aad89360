// The decoder order, the memory entry and the companion alpha image.
#include "graphics/image_decode.h"

#include "core/system_info.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "graphics/decoder_input.h"

#include <cstring>

namespace {

using Decoder = int (*)(ByteSource&, PixelImage*);
// Decoders are tried in this order and the first to return 0 wins, so the order decides which
// decoder claims a source that more than one would accept.
constexpr Decoder kDecoders[] = {DecodeBmp, DecodeJpeg, DecodePng, DecodeRawBgra, DecodeTga, DecodeDds};

} // namespace

int DecodeImageSource(ByteSource& source, int mirror, PixelImage* image)
{
    for (Decoder decoder : kDecoders) {
        // The image is cleared before every attempt, so each decoder starts from an empty image
        // whatever an earlier one left in it.
        std::memset(image, 0, sizeof(*image));
        // A failed rewind ends the search with -1 at once, before any decoder runs.
        if (!SeekTo(source, 0)) return -1;
        if (decoder(source, image) != 0) continue;
        // A failed mirror releases the decoded pixels, which keeps the rule that -1 leaves nothing
        // allocated.
        if (mirror && MirrorImage(image) != 0) {
            ReleasePixelImage(image);
            return -1;
        }
        return 0;
    }
    std::memset(image, 0, sizeof(*image));
    return -1;
}

int DecodeImageMemory(const void* data, size_t size, int mirror, PixelImage* image)
{
    ByteSource source = MemoryByteSource(data, size);
    // A null user marks a memory source that could not be made; there is nothing to close then.
    if (source.user == nullptr) {
        std::memset(image, 0, sizeof(*image));
        return -1;
    }
    const int result = DecodeImageSource(source, mirror, image);
    source.close(source.user);
    return result;
}

int DecodeImage(const char* path, int mirror, PixelImage* image)
{
    std::memset(image, 0, sizeof(*image));
    const int handle = FileOpen(path);
    // Handle 0 means the file did not open; the image was already cleared above.
    if (handle == 0) return -1;
    ByteSource source = FileByteSource(handle);
    const int result = DecodeImageSource(source, mirror, image);
    source.close(source.user);
    return result;
}

int DecodeImageWithAlpha(const char* path, const char* alphaPath, int mirror, PixelImage* image,
                         PixelImage* alphaImage)
{
    std::memset(alphaImage, 0, sizeof(*alphaImage));
    if (DecodeImage(path, mirror, image) != 0) return -1;
    const std::string companion =
        alphaPath != nullptr ? alphaPath : CompanionAlphaName(path, CurrentSystemInfo().systemCodePage);
    // A failed alpha image gives 1 rather than -1: `image` stays decoded and DecodeImage has
    // cleared `alphaImage`.
    return DecodeImage(companion.c_str(), mirror, alphaImage) == 0 ? 0 : 1;
}

int DecodeImageWithAlphaSource(ByteSource& colour, ByteSource* alpha, int mirror, PixelImage* image,
                               PixelImage* alphaImage)
{
    std::memset(alphaImage, 0, sizeof(*alphaImage));
    if (DecodeImageSource(colour, mirror, image) != 0) return -1;
    if (alpha == nullptr || DecodeImageSource(*alpha, mirror, alphaImage) != 0) return 1;
    return 0;
}

std::string CompanionAlphaName(std::string_view path, int codePage)
{
    size_t lastDot = std::string_view::npos;
    // Example: "pic.bmp" gives "pic_a.bmp" and "pic" gives "pic_a".
    for (size_t i = 0; i < path.size();) {
        if (path[i] == '.') lastDot = i;
        // Stepping a whole character at a time keeps a trail byte of a multi-byte character from
        // being taken for a dot.
        i += CharacterByteLength(path.data() + i, path.size() - i, codePage);
    }
    std::string name(path);
    if (lastDot == std::string_view::npos) return name + "_a";
    return name.insert(lastDot, "_a");
}
