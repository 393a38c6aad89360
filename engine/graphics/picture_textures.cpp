// A picture's textures: the format chosen for its request, the division of its size
// into power-of-two tiles, their creation and release, and the per-tile draw data.
#include "graphics/pictures.h"

#include "core/log.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/screen_mode.h"

#include <algorithm>
#include <new>

namespace {

// Floor for every size SplitTextureSizes returns: any length up to 8, and any remainder below 8,
// gets an 8-texel piece.
constexpr int kSmallestTexture = 8;

// Block-compressed types 1 to 5 map onto consecutive indices from kFormatDxt1 (type 3 gives
// kFormatDxt1 + 2). A drawable picture that needs alpha or a colour key always gets the 32-bit
// alpha target, whatever `bits` says. Otherwise alpha wins over the colour key, the colour key
// picks an alpha-test format, and any `bits` other than 32 picks the 16-bit variant.
int ChooseFormatIndex(const TextureRequest& request)
{
    const bool wide = request.bits == 32;
    if (request.dxtType >= 1 && request.dxtType <= 5) return kFormatDxt1 + request.dxtType - 1;
    if (request.drawable) {
        if (request.hasAlpha || request.colorKey) return kFormatDrawTargetAlpha32;
        return wide ? kFormatDrawTarget32 : kFormatDrawTarget16;
    }
    if (request.hasAlpha) return wide ? kFormatAlpha32 : kFormatAlpha16;
    if (request.colorKey) return wide ? kFormatAlphaTest32 : kFormatAlphaTest16;
    return wide ? kFormatColor32 : kFormatColor16;
}

bool CreateTileTextures(TextureSet* set)
{
    // Every tile of the set shares one device format, looked up from the set's format index.
    const int format = CurrentDevice().formats[set->formatIndex];
    for (TextureTile& tile : set->tiles) {
        // The loop stops at the first tile that fails, so earlier tiles keep the textures just
        // created for them.
        tile.texture = DeviceCreateTexture(tile.textureWidth, tile.textureHeight, set->request.mipLevels, format,
                                           set->request.drawable);
        if (tile.texture == nullptr) {
            LogWrite(set->request.drawable ? "書き込み専用テクスチャの作成に失敗しました\n" : "メモリテクスチャの作成に失敗しました\n");
            return false;
        }
        // Draw targets are filled with 0xFF000000 over the whole texture size, not just the
        // content area, so they start from a defined value.
        if (set->request.drawable)
            DeviceFillTexture(tile.texture, DeviceRect{0, 0, tile.textureWidth, tile.textureHeight}, 0xFF000000u);
    }
    return true;
}

// A set is rebuilt only when none of its tiles holds a texture; a set with even one live texture
// is left as it is.
void RecreateTextures(TextureSet* set)
{
    for (const TextureTile& tile : set->tiles)
        if (tile.texture != nullptr) return;
    CreateTileTextures(set);
}

} // namespace

// Example with limit 1024, screen width 800 and no exact size: length 300 halves e from 1024 to
// 256 and, being narrower than the screen, returns {512}. Length 1000 starts {512} with remainder
// 488; 488 is over three quarters of 512, so the piece doubles to {1024}. Length 1300 gives {1024,
// 256, 16, 8}. Pieces always add up to at least `length`.
std::vector<int> SplitTextureSizes(int length, int limit, int screenWidth, bool exactAllowed)
{
    // Exact sizes skip powers of two entirely when the length fits the limit.
    if (exactAllowed && length <= limit) return {length};
    if (length <= kSmallestTexture) return {kSmallestTexture};
    int e = limit;
    while (e > kSmallestTexture && e > length) e /= 2;
    // A length that is already a power of two keeps its own size; otherwise the next power of two
    // covers it in one texture.
    if (length < screenWidth && 2 * e <= limit) return {e == length ? e : 2 * e};
    std::vector<int> pieces{e};
    int remainder = length - e;
    while (remainder > 0) {
        // When the remainder is over three quarters of the current piece and that piece can still
        // double, doubling the last piece replaces a chain of smaller pieces. 64-bit products keep
        // large lengths from overflowing.
        if (int64_t(remainder) * 4 > int64_t(e) * 3 && e < limit) {
            pieces.back() = 2 * e;
            break;
        }
        while (e > remainder && e > kSmallestTexture) e /= 2;
        pieces.push_back(e);
        remainder -= e;
    }
    // Two equal trailing pieces merge into one of twice the size when the limit allows.
    const size_t n = pieces.size();
    if (n >= 2 && pieces[n - 1] == pieces[n - 2] && pieces[n - 1] * 2 <= limit) {
        pieces.pop_back();
        pieces.back() *= 2;
    }
    return pieces;
}

namespace {

// Fills the set's tiles: the products of the two size lists, row by row.
void LayTiles(TextureSet* set, const std::vector<int>& widths, const std::vector<int>& heights)
{
    int y = 0;
    for (int tileHeight : heights) {
        int x = 0;
        for (int tileWidth : widths) {
            TextureTile tile;
            tile.x = x;
            tile.y = y;
            tile.textureWidth = tileWidth;
            tile.textureHeight = tileHeight;
            // Pieces can add up to more than the picture, so the last column and row clip their
            // content to it: width 300 with widths {512} gives contentWidth 300 and textureWidth
            // 512.
            tile.contentWidth = std::min(tileWidth, set->width - x);
            tile.contentHeight = std::min(tileHeight, set->height - y);
            set->tiles.push_back(tile);
            x += tileWidth;
        }
        y += tileHeight;
    }
}

// Blocks are copied only into one texture of the image's own size; any other compressed
// picture is decompressed into the format a device without block compression would use.
int FitCompressedFormat(int formatIndex, int dxtType, const std::vector<int>& widths, const std::vector<int>& heights,
                        int width, int height)
{
    if (formatIndex < kFormatDxt1 || formatIndex > kFormatDxt5) return formatIndex;
    if (widths == std::vector<int>{width} && heights == std::vector<int>{height}) return formatIndex;
    // DXT1 becomes a 16-bit alpha-test format; the other DXT types become 32-bit alpha.
    return dxtType == 1 ? kFormatAlphaTest16 : kFormatAlpha32;
}

} // namespace

// Returns 0 on success. On any failure it deletes the picture and returns whatever LogWrite
// returns.
int SetupPictureTextures(Handle handle, int width, int height, bool hasAlpha, int dxtType, int mipLevels, bool drawable)
{
    const DeviceInfo& device = CurrentDevice();
    const PictureSettings& settings = CurrentPictureSettings();
    PictureRecord* record = LookupPicture(handle);
    TextureRequest request;
    request.hasAlpha = hasAlpha;
    request.drawable = drawable;
    // A configured bit depth wins; otherwise pictures with alpha use 32 bits and others follow the
    // screen's colour depth.
    request.bits = settings.bitDepth != 0 ? settings.bitDepth : (hasAlpha ? 32 : CurrentScreenMode().colorBits);
    // A colour key is requested only for pictures without their own alpha.
    request.colorKey = settings.useColourKey && !hasAlpha;
    // Mip levels below 1, including 0 and negatives, become 1.
    request.mipLevels = std::max(1, mipLevels);
    request.dxtType = dxtType;
    // Exact, non-power-of-two sizes are used only for draw targets on devices that do not require
    // powers of two.
    const bool exact = drawable && !device.pow2Required;
    // The screen width is the threshold for both the width split and the height split.
    const int screenWidth = CurrentScreenMode().width;
    const std::vector<int> widths = SplitTextureSizes(width, device.maxTextureSize, screenWidth, exact);
    const std::vector<int> heights = SplitTextureSizes(height, device.maxTextureSize, screenWidth, exact);
    const int formatIndex = FitCompressedFormat(ChooseFormatIndex(request), dxtType, widths, heights, width, height);
    // A zero entry in the device's format table means the chosen format has no device format.
    if (device.formats[formatIndex] == 0) {
        DeletePicture(handle);
        return LogWrite("指定のフォーマットで作成できるテクスチャフォーマットがありませんでした\n");
    }
    TextureSet* set = new (std::nothrow) TextureSet;
    if (set == nullptr) {
        DeletePicture(handle);
        return LogWrite("画像描画情報格納用メモリの確保に失敗しました\n");
    }
    set->refCount = 1;
    set->formatIndex = formatIndex;
    set->request = request;
    set->transparentColor = settings.transparentColor;
    set->width = width;
    set->height = height;
    LayTiles(set, widths, heights);
    // The set is attached to the record before its textures are created, so a failing creation
    // leaves it on the record that DeletePicture receives.
    record->textureSet = set;
    record->width = width;
    record->height = height;
    if (!CreateTileTextures(set)) {
        DeletePicture(handle);
        return LogWrite("テクスチャ描画情報の作成に失敗しました\n");
    }
    // Must follow LayTiles and the record's size assignment, because the entries read both.
    BuildTileDrawEntries(record);
    return 0;
}

// Each entry is the overlap of the record's rectangle (x, y, width, height) with one tile's
// content. Positions are relative to the record's origin, and texture coordinates are divided by
// the full texture size. Example: a tile at x 512 with content 100 and texture 128, for a record
// at x 0 and width 612, gives entry x 512, u 0, width 100, uLeft 0 and uRight 0.78125.
void BuildTileDrawEntries(PictureRecord* record)
{
    record->tileDraw.clear();
    const TextureSet& set = *record->textureSet;
    const int left = record->x, top = record->y, right = left + record->width, bottom = top + record->height;
    for (size_t i = 0; i < set.tiles.size(); ++i) {
        const TextureTile& tile = set.tiles[i];
        const int x0 = std::max(left, tile.x), x1 = std::min(right, tile.x + tile.contentWidth);
        const int y0 = std::max(top, tile.y), y1 = std::min(bottom, tile.y + tile.contentHeight);
        // Tiles outside the rectangle are skipped, so `entry.tile` is the tile's index in
        // set.tiles, not the entry's position.
        if (x0 >= x1 || y0 >= y1) continue;
        TileDrawEntry entry;
        entry.x = x0 - left;
        entry.y = y0 - top;
        entry.u = x0 - tile.x;
        entry.v = y0 - tile.y;
        entry.width = x1 - x0;
        entry.height = y1 - y0;
        entry.left = float(entry.x);
        entry.top = float(entry.y);
        entry.right = float(entry.x + entry.width);
        entry.bottom = float(entry.y + entry.height);
        entry.uLeft = float(entry.u) / float(tile.textureWidth);
        entry.uRight = float(entry.u + entry.width) / float(tile.textureWidth);
        entry.vTop = float(entry.v) / float(tile.textureHeight);
        entry.vBottom = float(entry.v + entry.height) / float(tile.textureHeight);
        entry.tile = int(i);
        record->tileDraw.push_back(entry);
    }
}

// Releases every tile's texture and deletes the set without looking at refCount.
void ReleaseTextureSet(TextureSet* set)
{
    for (TextureTile& tile : set->tiles) DeviceReleaseTexture(tile.texture);
    delete set;
}

// Only sets whose textures are all gone are recreated; see RecreateTextures.
void RecreateAllPictureTextures() { ForEachTextureSet(RecreateTextures); }
