// Pictures decoded ahead of their load: for PreparePictureFile a worker reads a file and
// its "_a" companion and decodes them; LoadPictureFile of the same path then takes the
// images instead of decoding them again.
#include "graphics/pictures.h"

#include "core/byte_source.h"
#include "core/last_error.h"
#include "core/prepared_files.h"
#include "core/system_info.h"
#include <korvex/graphics.h>
#include "graphics/image_decode.h"

#include <cstring>

namespace {

class PreparedPicture : public PreparedFile {
public:
    explicit PreparedPicture(std::string companion) : companionName(std::move(companion)) {}

    ~PreparedPicture() override
    {
        ReleasePixelImage(&image);
        ReleasePixelImage(&alphaImage);
    }

    bool Read(const std::string& path) override
    {
        if (!ReadWholeFile(path, colourBytes, colourSize)) return false;
        hasCompanion = ReadWholeFile(companionName, alphaBytes, alphaSize);
        return true;
    }

    // As a load decodes the files, from their bytes instead of the file layer.
    void Decode() override
    {
        ByteSource colour = MemoryByteSource(colourBytes.get(), size_t(colourSize));
        ByteSource alpha{};
        if (hasCompanion) alpha = MemoryByteSource(alphaBytes.get(), size_t(alphaSize));
        if (colour.user != nullptr && (!hasCompanion || alpha.user != nullptr))
            decoded = DecodeImageWithAlphaSource(colour, hasCompanion ? &alpha : nullptr, 0, &image, &alphaImage) >= 0;
        if (colour.user != nullptr) colour.close(colour.user);
        if (alpha.user != nullptr) alpha.close(alpha.user);
        colourBytes.reset();
        alphaBytes.reset();
    }

    const std::string companionName; // named with the code page of the request
    bool decoded = false;
    PixelImage image{}, alphaImage{};

private:
    TrackedBlock colourBytes, alphaBytes;
    long long colourSize = 0, alphaSize = 0;
    bool hasCompanion = false;
};

std::string CompanionOf(const std::string& path) { return CompanionAlphaName(path, CurrentSystemInfo().systemCodePage); }

} // namespace

int PreparePictureFile(const char* path)
{
    if (path == nullptr) return SetLastErrorText("PreparePictureFile: no path given");
    RequestPreparedFile(PreparedKind::Picture, path, std::make_unique<PreparedPicture>(CompanionOf(path)));
    return 0;
}

bool TakePreparedPicture(const std::string& path, PixelImage* image, PixelImage* alphaImage)
{
    std::unique_ptr<PreparedFile> taken = TakePreparedFile(PreparedKind::Picture, path);
    auto* prepared = static_cast<PreparedPicture*>(taken.get());
    if (prepared == nullptr || !prepared->decoded || prepared->companionName != CompanionOf(path)) return false;
    *image = prepared->image;
    *alphaImage = prepared->alphaImage;
    std::memset(&prepared->image, 0, sizeof(prepared->image));
    std::memset(&prepared->alphaImage, 0, sizeof(prepared->alphaImage));
    return true;
}
