// Filling pictures with pixels: loading a file into a new picture, converting an
// image into a picture's textures (black keyed transparent, tile edges repeated so
// filtering never reads undefined texels), and the restore after a lost device.
#include "graphics/pictures.h"

#include "core/last_error.h"
#include "core/system_info.h"
#include "core/files.h"
#include "core/log.h"
#include "core/startup_timeline.h"
#include "core/main_window.h"
#include "core/paths.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/image_decode.h"
#include "graphics/pixel_format.h"
#include "platform/platform_file_io.h"

#include <algorithm>
#include <cstring>

namespace {

// Missing means the colour file did not open, and Undecodable means it opened but no decoder
// accepted it. LoadPictureFile logs the two cases with different texts.
enum class DecodeResult { Decoded, Missing, Undecodable };

constexpr const char* kMipLockFailed = "ミップマップテクスチャのロックに失敗しました\n";

// Decodes `path` and its "_a" companion; `alphaImage` is left empty without one.
DecodeResult DecodePictureFile(const std::string& path, PixelImage* image, PixelImage* alphaImage)
{
    // Both images are cleared first, so on Missing the caller holds two empty images.
    std::memset(image, 0, sizeof(*image));
    std::memset(alphaImage, 0, sizeof(*alphaImage));
    const int file = FileOpen(path.c_str());
    if (file == 0) return DecodeResult::Missing;
    ByteSource colour = FileByteSource(file);
    const std::string companionName = CompanionAlphaName(path, CurrentSystemInfo().systemCodePage);
    const int companion = FileOpen(companionName.c_str());
    ByteSource alpha{};
    // The companion is decoded only when its file opened; otherwise a null alpha source lets the
    // colour image succeed alone.
    if (companion != 0) alpha = FileByteSource(companion);
    const int result = DecodeImageWithAlphaSource(colour, companion != 0 ? &alpha : nullptr, 0, image, alphaImage);
    colour.close(colour.user);
    if (companion != 0) alpha.close(alpha.user);
    // Result 1 (colour image only) also counts as Decoded, with `alphaImage` left empty.
    return result < 0 ? DecodeResult::Undecodable : DecodeResult::Decoded;
}

void ReleaseImages(PixelImage* image, PixelImage* alphaImage)
{
    ReleasePixelImage(image);
    ReleasePixelImage(alphaImage);
}

// A path with a root, once its separators are normalised, is kept as given. Any other path is
// prefixed with the current directory, so the reload path does not depend on the current directory
// at restore time.
std::string FullPath(const char* path)
{
    const std::string given(path);
    if (PlatformPathRootLength(NormaliseSeparators(given)) > 0) return given;
    return PlatformCurrentDirectory() + "/" + given;
}

// Repeats the last column and row of a tile's content into the texel beyond it.
void ExtendEdges(unsigned char* bits, int pitch, int bytes, const TextureTile& tile, int x0, int y0, int x1, int y1)
{
    // This holds only when the written region reaches the content's right edge and the texture has
    // a spare column. Example: content 100 wide in a 128-wide texture with x1 == 100 copies column
    // 99 into column 100.
    const bool right = x1 == tile.contentWidth && tile.contentWidth < tile.textureWidth;
    const bool bottom = y1 == tile.contentHeight && tile.contentHeight < tile.textureHeight;
    if (right) {
        for (int y = y0; y < y1; ++y) {
            unsigned char* row = bits + size_t(y) * size_t(pitch);
            std::memcpy(row + size_t(x1) * size_t(bytes), row + size_t(x1 - 1) * size_t(bytes), size_t(bytes));
        }
    }
    if (bottom) {
        // The row copy also covers the extra column filled above, so the corner texel beyond both
        // edges is filled too.
        const int width = x1 - x0 + (right ? 1 : 0);
        unsigned char* last = bits + size_t(y1 - 1) * size_t(pitch) + size_t(x0) * size_t(bytes);
        // `last + pitch` is row y1, the row just past the content.
        std::memcpy(last + pitch, last, size_t(width) * size_t(bytes));
    }
}

// A texture level seen as an image in its own layout.
PixelImage SurfaceImage(const PixelFormat& layout, int width, int height, int pitch, unsigned char* bits)
{
    PixelImage surface{};
    surface.format = layout;
    surface.width = width;
    surface.height = height;
    surface.pitch = pitch;
    surface.pixels = bits;
    return surface;
}

// Blocks go into a texture only whole: one tile of the image's own size and format.
bool CoversWholeTile(const TextureSet& set, const PixelImage& image, int format)
{
    // dxtType 1 to 5 indexes this table. A device format that does not match, or a set split into
    // several tiles, rules out the block copy.
    static constexpr int kDxtFormats[] = {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5};
    const uint32_t type = image.format.dxtType;
    if (type < 1 || type > 5 || kDxtFormats[type - 1] != format || set.tiles.size() != 1) return false;
    return set.tiles[0].textureWidth == image.width && set.tiles[0].textureHeight == image.height;
}

// Copies every level's blocks as they are; a level the image lacks stays as it was.
int CopyBlocks(const TextureTile& tile, const PixelImage& image, int levels)
{
    // `available` counts the bytes of every level the image holds. A level whose blocks would run
    // past it is not copied, but it is still locked and unlocked.
    const unsigned long long available = PixelDataSize(image);
    unsigned long long offset = 0;
    // The loop stops at whichever is smaller, the texture's levels or the image's; a mipCount of 0
    // counts as one level.
    for (int level = 0; level < levels && level < std::max(1, image.mipCount); ++level) {
        unsigned char* bits = nullptr;
        int pitch = 0;
        if (!DeviceLockTexture(tile.texture, level, nullptr, &bits, &pitch))
            return LogWrite(level == 0 ? "テクスチャのロックに失敗しました\n" : kMipLockFailed);
        // Each level halves and never drops below 1: a 256 x 64 image at level 7 is 2 x 1.
        const uint32_t width = std::max(1u, uint32_t(image.width) >> level);
        const uint32_t height = std::max(1u, uint32_t(image.height) >> level);
        const unsigned long long bytes = PixelDataSize(image.format, width, height, 1, 0);
        // `offset` advances even when the copy is skipped, so later levels keep their place in the
        // block data.
        if (offset + bytes <= available) std::memcpy(bits, image.pixels + offset, size_t(bytes));
        DeviceUnlockTexture(tile.texture, level);
        offset += bytes;
    }
    return 0;
}

// Level n + 1 of a tile is level n halved: per channel the truncated average of 2 x 2 texels.
void HalveLevel(PixelImage* from, PixelImage* to)
{
    for (int y = 0; y < to->height; ++y)
        for (int x = 0; x < to->width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                int c[4];
                // Clamping to the source's last column and row means a source level one texel wide
                // reads column 0 for both samples instead of reading past it.
                const int sx = std::min(2 * x + (i & 1), from->width - 1), sy = std::min(2 * y + i / 2, from->height - 1);
                ReadImagePixel(from, sx, sy, &c[0], &c[1], &c[2], &c[3]);
                for (int k = 0; k < 4; ++k) sum[k] += c[k];
            }
            // The division truncates: channel values 255, 255, 254 and 254 sum to 1018, which
            // gives 254.
            WriteImagePixel(to, x, y, sum[0] / 4, sum[1] / 4, sum[2] / 4, sum[3] / 4);
        }
}

// Locks a level of a tile and sees it as an image; `rect` as for DeviceLockTexture.
bool LockLevel(const TextureTile& tile, const PixelFormat& layout, int level, const DeviceRect* rect, PixelImage* out)
{
    unsigned char* bits = nullptr;
    int pitch = 0;
    if (!DeviceLockTexture(tile.texture, level, rect, &bits, &pitch)) return false;
    *out = SurfaceImage(layout, std::max(1, tile.textureWidth >> level), std::max(1, tile.textureHeight >> level), pitch,
                        bits);
    return true;
}

int BuildMipLevels(const TextureTile& tile, const PixelFormat& layout, int levels)
{
    // The level read from is locked with an empty rectangle, so its unlock sends nothing.
    const DeviceRect readOnly{0, 0, 0, 0};
    for (int level = 1; level < levels; ++level) {
        PixelImage from, to;
        if (!LockLevel(tile, layout, level - 1, &readOnly, &from)) return LogWrite(kMipLockFailed);
        // Both levels are locked at once. The level read from is unlocked whether or not the lock
        // on the level written to succeeded.
        const bool locked = LockLevel(tile, layout, level, nullptr, &to);
        if (locked) HalveLevel(&from, &to);
        DeviceUnlockTexture(tile.texture, level - 1);
        // When the second lock failed, only the first was held, and it has just been unlocked.
        if (!locked) return LogWrite(kMipLockFailed);
        DeviceUnlockTexture(tile.texture, level);
    }
    return 0;
}

bool HasAlphaChannel(const PixelImage& image) { return image.format.alphaWidth > 0; }

// A copy of an image with its own pixel block; false when memory runs out.
bool CopyImage(const PixelImage& source, PixelImage* copy)
{
    *copy = source;
    copy->pixels = nullptr;
    if (source.pixels == nullptr) return true;
    const unsigned long long bytes = PixelDataSize(source);
    copy->pixels = AllocatePixelBlock((long long)bytes, 1, 0);
    if (copy->pixels == nullptr) return false;
    std::memcpy(copy->pixels, source.pixels, size_t(bytes));
    return true;
}

int CreatePicture(PixelImage* image, PixelImage* alphaImage, std::shared_ptr<ReloadInfo> reload)
{
    // An alpha image without pixels is treated as no alpha image at all.
    if (alphaImage != nullptr && alphaImage->pixels == nullptr) alphaImage = nullptr;
    // The filler masks are recomputed before any check, so even a failed create leaves both
    // formats recomputed.
    RecomputeFillerMask(&image->format);
    if (alphaImage != nullptr) RecomputeFillerMask(&alphaImage->format);
    if (!GraphicsOpen() || reload == nullptr) return -1;
    // A separate alpha image must match the colour image's size exactly.
    if (alphaImage != nullptr && (alphaImage->width != image->width || alphaImage->height != image->height)) return -1;
    const Handle handle = AddPictureHandle();
    // The picture needs alpha when the image has its own alpha channel or when a separate alpha
    // image comes with it.
    const bool hasAlpha = HasAlphaChannel(*image) || alphaImage != nullptr;
    const int dxtType = int(image->format.dxtType);
    if (SetupPictureTextures(handle, image->width, image->height, hasAlpha, dxtType, image->mipCount, false) != 0)
        return -1;
    if (TransferImageToPicture(handle, image, alphaImage, 0, 0, image->width, image->height, 0, 0) != 0) {
        // A failed transfer deletes the new picture, so no half-filled handle is returned.
        DeletePicture(handle);
        return -1;
    }
    // Reload information is attached only after a successful fill; RestoreAllPictures uses it to
    // fill the picture again.
    LookupPicture(handle)->reloadInfo = std::move(reload);
    return handle;
}

} // namespace

int TransferImageToPicture(int handle, PixelImage* image, PixelImage* alphaImage, int left, int top, int right,
                           int bottom, int destX, int destY, ReplacedTexels replaced)
{
    PictureRecord* record = LookupPicture(handle);
    if (!GraphicsOpen() || record == nullptr) return -1;
    // An empty source rectangle succeeds without touching the picture or its recorded origin.
    if (right <= left || bottom <= top) return 0;
    // The origin is the image pixel that lies at the picture's (0, 0), which a restore uses to
    // transfer the same region again. Example: left 10 and destX 4 give an origin of 6.
    record->imageOriginX = left - destX;
    record->imageOriginY = top - destY;
    // When replaced texels may still be read, pending batched draws are sent before the texture
    // changes.
    if (replaced == ReplacedTexels::MayBeRead) FlushDrawBatch();
    const TextureSet& set = *record->textureSet;
    const int format = CurrentDevice().formats[set.formatIndex];
    const PixelFormat* layout = FormatForSurface(format);
    // With no standard layout for the surface format, only the raw block copy that CoversWholeTile
    // allows is possible.
    if (layout == nullptr) {
        const bool whole = left == 0 && top == 0 && destX == 0 && destY == 0 && right == image->width &&
                           bottom == image->height && CoversWholeTile(set, *image, format);
        if (!whole) return LogWrite("DXTフォーマットのテクスチャに標準形式のイメージを転送することはできません\n");
        return CopyBlocks(set.tiles[0], *image, set.request.mipLevels);
    }
    // A block-compressed image is decompressed in place into a standard layout before conversion,
    // which changes the caller's image.
    if (image->format.dxtType != 0 && DecompressImage(image) != 0) return LogWrite("標準イメージ用のメモリ確保に失敗しました\n");
    ConvertOptions options{};
    // With keying on, texels of the set's transparent colour are made transparent through alpha.
    options.keyMode = CurrentPictureSettings().useTransparentColor ? kKeyAlpha : kKeyNone;
    options.keyColor = set.transparentColor;
    options.alphaImage = alphaImage != nullptr && alphaImage->pixels != nullptr ? alphaImage : nullptr;
    // The target rectangle in picture coordinates, cut to the picture.
    const int targetLeft = std::max(destX, 0), targetTop = std::max(destY, 0);
    // Example: a 100-wide picture with destX 90 and a 20-wide source gives targetRight 100.
    const int targetRight = std::min(destX + (right - left), record->width);
    const int targetBottom = std::min(destY + (bottom - top), record->height);
    for (const TileDrawEntry& entry : record->tileDraw) {
        // The target is cut to each tile's area of the picture, and tiles it does not touch are
        // skipped.
        const int x0 = std::max(targetLeft, entry.x), x1 = std::min(targetRight, entry.x + entry.width);
        const int y0 = std::max(targetTop, entry.y), y1 = std::min(targetBottom, entry.y + entry.height);
        if (x0 >= x1 || y0 >= y1) continue;
        const TextureTile& tile = set.tiles[size_t(entry.tile)];
        // entry.u and entry.v place the tile's area inside its texture, so these are texel
        // positions in that texture.
        const int tx0 = entry.u + (x0 - entry.x), ty0 = entry.v + (y0 - entry.y);
        const int tx1 = tx0 + (x1 - x0), ty1 = ty0 + (y1 - y0);
        // The lock reaches one texel past the region on the right and below, clipped to the
        // texture, so that ExtendEdges can write there.
        const DeviceRect lockRect{tx0, ty0, std::min(tx1 + 1, tile.textureWidth), std::min(ty1 + 1, tile.textureHeight)};
        unsigned char* bits = nullptr;
        int pitch = 0;
        if (!DeviceLockTexture(tile.texture, 0, &lockRect, &bits, &pitch)) return LogWrite("テクスチャのロックに失敗しました\n");
        PixelImage surface = SurfaceImage(*layout, tile.textureWidth, tile.textureHeight, pitch, bits);
        // The source position maps back from picture coordinates: picture x0 comes from image x
        // `left + x0 - destX`.
        const int result = ConvertPixels(image, left + (x0 - destX), top + (y0 - destY), x1 - x0, y1 - y0, &surface,
                                         tx0, ty0, &options);
        // Edges are extended only after a successful conversion, while the texture is still
        // locked.
        if (result == 0) ExtendEdges(bits, pitch, layout->bytesPerPixel, tile, tx0, ty0, tx1, ty1);
        DeviceUnlockTexture(tile.texture, 0, replaced);
        if (result != 0) return -1;
        // Each tile's mip levels are rebuilt from its new level 0 right after that tile is filled.
        if (BuildMipLevels(tile, *layout, set.request.mipLevels) != 0) return -1;
    }
    return 0;
}

ReloadInfo::~ReloadInfo()
{
    // ReloadInfo owns its kept copies and releases them when the last picture sharing it lets go.
    ReleasePixelImage(&kept);
    ReleasePixelImage(&keptAlpha);
}

int CreatePictureFromImage(PixelImage* image, PixelImage* alphaImage)
{
    auto reload = std::make_shared<ReloadInfo>();
    // The copies are made before CreatePicture, so the picture keeps its own pixels whatever the
    // caller later does with `image`.
    if (!CopyImage(*image, &reload->kept) || (alphaImage != nullptr && !CopyImage(*alphaImage, &reload->keptAlpha)))
        return LogWrite("グラフィックのオリジナル画像データ保存用メモリの確保に失敗しました\n");
    return CreatePicture(image, alphaImage, std::move(reload));
}

int LoadPictureFile(const char* path, int flag)
{
    const StartupStepTimer timer(StartupStep::Pictures);
    if (!GraphicsOpen()) return SetLastErrorText("LoadPictureFile: the engine has not started");
    if (path == nullptr) return SetLastErrorText("LoadPictureFile: no path given");
    WaitWhileInactive();
    PixelImage image, alphaImage;
    // A picture prepared for this path is taken instead of decoding the file again.
    const DecodeResult decoded = TakePreparedPicture(path, &image, &alphaImage)
                                     ? DecodeResult::Decoded
                                     : DecodePictureFile(path, &image, &alphaImage);
    if (decoded == DecodeResult::Missing) {
        LogPrintf("グラフィックファイル %s がありません", path);
        return LogLoadFailure(path, DescribeOpenFailure(path));
    }
    if (decoded == DecodeResult::Undecodable) {
        LogPrintf("右記のグラフィックファイルのロードに失敗しました：%s ", path);
        return LogLoadFailure(path, "not a picture format the engine decodes, or a damaged file");
    }
    auto reload = std::make_shared<ReloadInfo>();
    reload->path = FullPath(path);
    reload->flag = flag;
    const int handle = CreatePicture(&image, &alphaImage, std::move(reload));
    // The images are released whatever CreatePicture returned. This reload keeps only the path and
    // flag, so a restore decodes the file again.
    ReleaseImages(&image, &alphaImage);
    // -1 also comes from CreatePicture when the alpha image's size does not match.
    if (handle == -1) SetLastErrorText("LoadPictureFile: %s: the picture's textures cannot be made", path);
    return handle;
}

void RestoreAllPictures()
{
    LogWrite("グラフィックを復帰します\n");
    // The cache holds the last file decoded, so consecutive pictures with the same path and flag
    // (for example, derived ones) decode it only once.
    struct Cache {
        std::shared_ptr<ReloadInfo> source;
        bool decoded = false;
        PixelImage image{}, alphaImage{};
    } cache;
    ForEachPicture([&cache](PictureRecord* record) {
        const std::shared_ptr<ReloadInfo>& reload = record->reloadInfo;
        // Pictures without reload information are skipped.
        if (reload == nullptr) return;
        const int left = record->imageOriginX, top = record->imageOriginY;
        // A picture with kept pixels transfers its region again from them; the result is not
        // checked.
        if (reload->kept.pixels != nullptr) {
            PixelImage* keptAlpha = reload->keptAlpha.pixels != nullptr ? &reload->keptAlpha : nullptr;
            TransferImageToPicture(record->handle, &reload->kept, keptAlpha, left, top, left + record->width,
                                   top + record->height, 0, 0);
            return;
        }
        // Only consecutive pictures from the same source hit the cache; a different source in
        // between evicts it.
        const bool same = cache.source != nullptr && cache.source->path == reload->path && cache.source->flag == reload->flag;
        if (!same) {
            ReleaseImages(&cache.image, &cache.alphaImage);
            cache.source = reload;
            // `decoded` is false when the file is missing or does not decode, which makes `fits`
            // false and logs the file.
            cache.decoded = DecodePictureFile(reload->path, &cache.image, &cache.alphaImage) == DecodeResult::Decoded;
        }
        PixelImage* alpha = cache.alphaImage.pixels != nullptr ? &cache.alphaImage : nullptr;
        // The file may have changed since loading: it must still cover the picture.
        const bool fits = cache.decoded && record->imageOriginX >= 0 && record->imageOriginY >= 0 &&
                          int64_t(record->imageOriginX) + record->width <= cache.image.width &&
                          int64_t(record->imageOriginY) + record->height <= cache.image.height &&
                          (alpha == nullptr || (alpha->width == cache.image.width && alpha->height == cache.image.height));
        // A failure is logged and the walk goes on with the next picture.
        if (!fits || TransferImageToPicture(record->handle, &cache.image, alpha, left, top, left + record->width,
                                            top + record->height, 0, 0) != 0)
            LogPrintf("ファイル:%s がロードできませんでした", reload->path.c_str());
    });
    // The last cached images are released once every picture has been visited.
    ReleaseImages(&cache.image, &cache.alphaImage);
    LogWrite("グラフィックの復帰が完了しました\n");
}
