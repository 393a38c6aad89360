// The picture handle table: creating and deleting picture records, their sizes, the
// transparent colour, derived pictures and the other per-picture operations.
#include "graphics/pictures.h"

#include "core/last_error.h"
#include "core/lifecycle.h"
#include "core/main_window.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/screen_mode.h"

#include <algorithm>

namespace {

// AddPictureHandle treats reaching this count as fatal.
constexpr int kPictureCapacity = 32768;

HandleTable<PictureRecord>& Table()
{
    // A function-local static builds the table on first use, whatever order other statics are set
    // up in.
    static HandleTable<PictureRecord> table(kHandlePicture, kPictureCapacity);
    return table;
}

PictureSettings pictureSettings;

} // namespace

const PictureSettings& CurrentPictureSettings() { return pictureSettings; }

void ResetPictureSettings()
{
    // `emptyPictureAlpha` survives a reset, and every other setting returns to its default.
    const bool emptyAlpha = pictureSettings.emptyPictureAlpha;
    pictureSettings = PictureSettings{};
    pictureSettings.emptyPictureAlpha = emptyAlpha;
}

PictureRecord* LookupPicture(int handle) { return Table().Lookup(handle); }

DeviceTexture* PictureRenderTarget(int handle)
{
    const PictureRecord* record = LookupPicture(handle);
    // Only a drawable set with at least one tile has a render target, which is its first tile's
    // texture.
    if (record == nullptr || !record->textureSet->request.drawable || record->textureSet->tiles.empty()) return nullptr;
    return record->textureSet->tiles[0].texture;
}

Handle AddPictureHandle()
{
    HandleTable<PictureRecord>& table = Table();
    // A full table is checked before Allocate, and a failed allocation is fatal as well.
    if (table.usedCount() == kPictureCapacity) EngineFatalError("グラフィックの数が許容量を越えました終了します");
    const Handle handle = table.Allocate();
    if (handle == -1) EngineFatalError("メモリの確保に失敗しました");
    PictureRecord* record = table.Lookup(handle);
    record->handle = handle;
    record->movieHandle = -1;
    return handle;
}

int DeletePicture(int handle)
{
    PictureRecord* record = LookupPicture(handle);
    if (record == nullptr) return SetLastErrorText("DeletePicture: invalid picture handle %d", handle);
    // Pending batched draws are sent before the texture set may be released.
    FlushDrawBatch();
    // Derived pictures share the texture set through refCount, so the set is released only when
    // its last holder is deleted.
    if (record->textureSet != nullptr && --record->textureSet->refCount == 0) ReleaseTextureSet(record->textureSet);
    record->textureSet = nullptr;
    // The registered flag is set to 1 so its owner can tell the picture is gone; the pointer must
    // still be valid here.
    if (record->deleteNotify != nullptr) *record->deleteNotify = 1;
    return Table().Free(handle);
}

void DeleteAllPictures()
{
    Table().ForEach([](Handle handle) { DeletePicture(handle); });
}

void ReleaseAllPictureTextures()
{
    FlushDrawBatch();
    ForEachTextureSet([](TextureSet* set) {
        // Only the device textures are released; the sets and records stay, so their pictures can
        // be filled again later.
        for (TextureTile& tile : set->tiles) {
            DeviceReleaseTexture(tile.texture);
            tile.texture = nullptr;
        }
    });
}

void ForEachPicture(const std::function<void(PictureRecord*)>& action)
{
    Table().ForEach([&action](Handle handle) { action(LookupPicture(handle)); });
}

void ForEachTextureSet(void (*action)(TextureSet* set))
{
    ForEachPicture([action](PictureRecord* record) {
        if (record->textureSet != nullptr) action(record->textureSet);
    });
}

int GetPictureSize(int handle, int* width, int* height)
{
    int w = 0, h = 0;
    // The back and front screens report the screen mode's size.
    if (handle == kBackScreen || handle == kFrontScreen) {
        w = CurrentScreenMode().width;
        h = CurrentScreenMode().height;
    } else {
        const PictureRecord* record = LookupPicture(handle);
        if (record == nullptr) return SetLastErrorText("GetPictureSize: invalid picture handle %d", handle);
        w = record->width;
        h = record->height;
    }
    // Either output pointer may be null.
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return 0;
}

int SetTransparentColor(int red, int green, int blue)
{
    // On an 8-bit screen the call succeeds but leaves the stored colour unchanged.
    if (CurrentScreenMode().colorBits == 8) return 0;
    // The colour is packed as 0x00RRGGBB with each channel masked to its low byte: red 300 becomes
    // 0x2C.
    pictureSettings.transparentColor = uint32_t(red & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF);
    return 0;
}

int SetDeleteNotify(int handle, int* flag)
{
    PictureRecord* record = LookupPicture(handle);
    if (record == nullptr) return SetLastErrorText("SetDeleteNotify: invalid picture handle %d", handle);
    record->deleteNotify = flag;
    // Registering a flag resets it to 0.
    if (flag != nullptr) *flag = 0;
    return 0;
}

namespace {

int CreateBlankPicture(const char* call, int width, int height, bool hasAlpha, bool drawable)
{
    if (!GraphicsOpen()) return SetLastErrorText("%s: the engine has not started", call);
    // Bad sizes are rejected before any handle is allocated.
    if (width < 1 || height < 1) return SetLastErrorText("%s: size %d x %d is not 1 x 1 or more", call, width, height);
    WaitWhileInactive();
    const Handle handle = AddPictureHandle();
    if (SetupPictureTextures(handle, width, height, hasAlpha, 0, 1, drawable) != 0)
        return SetLastErrorText("%s: the %d x %d picture's textures cannot be made", call, width, height);
    return handle;
}

} // namespace

int CreateEmptyPicture(int width, int height)
{
    return CreateBlankPicture("CreateEmptyPicture", width, height, pictureSettings.emptyPictureAlpha, false);
}

int CreateGlyphPicture(int width, int height, bool alphaTransparency)
{
    // The settings are saved and restored around the create, so the glyph's choices do not leak
    // into later pictures.
    const PictureSettings saved = pictureSettings;
    pictureSettings.bitDepth = 16;
    pictureSettings.emptyPictureAlpha = alphaTransparency;
    pictureSettings.useColourKey = !alphaTransparency;
    const int picture = CreateEmptyPicture(width, height);
    pictureSettings = saved;
    return picture;
}

int TransferFinalTexels(int handle, PixelImage* image, int left, int top, int right, int bottom, ReplacedTexels replaced)
{
    // Transparency keying is turned off for this transfer only, so the texels arrive unkeyed at
    // the same coordinates they have in the image.
    const bool keyed = pictureSettings.useTransparentColor;
    pictureSettings.useTransparentColor = false;
    const int result = TransferImageToPicture(handle, image, nullptr, left, top, right, bottom, left, top, replaced);
    pictureSettings.useTransparentColor = keyed;
    return result;
}

int CreateDrawablePicture(int width, int height)
{
    return CreateBlankPicture("CreateDrawablePicture", width, height, false, true);
}

int DerivePicture(int x, int y, int width, int height, int sourceHandle)
{
    const PictureRecord* source = LookupPicture(sourceHandle);
    if (source == nullptr) return SetLastErrorText("DerivePicture: invalid picture handle %d", sourceHandle);
    // The corner must lie inside the source picture.
    if (x < 0 || y < 0 || x >= source->width || y >= source->height)
        return SetLastErrorText("DerivePicture: corner %d, %d lies outside the %d x %d picture", x, y, source->width,
                                source->height);
    if (width <= 0 || height <= 0)
        return SetLastErrorText("DerivePicture: size %d x %d is not 1 x 1 or more", width, height);
    // The size is cut to what remains of the source: a 100-wide source with x 90 and width 50
    // gives 10.
    width = std::min(width, source->width - x);
    height = std::min(height, source->height - y);
    const Handle handle = AddPictureHandle();
    // The source is looked up again because allocating a handle may invalidate record pointers.
    source = LookupPicture(sourceHandle);
    PictureRecord* record = LookupPicture(handle);
    record->textureSet = source->textureSet;
    // The new picture shares the source's texture set and adds a reference to it, so DeletePicture
    // releases the set only when the count reaches zero.
    ++record->textureSet->refCount;
    record->reloadInfo = source->reloadInfo;
    // Offsets add up, so a picture derived from a derived picture still addresses the original
    // texture and image.
    record->x = source->x + x;
    record->y = source->y + y;
    record->imageOriginX = source->imageOriginX + x;
    record->imageOriginY = source->imageOriginY + y;
    record->width = width;
    record->height = height;
    // The tile draw entries are rebuilt for the sub-rectangle.
    BuildTileDrawEntries(record);
    return handle;
}

int FillPicture(int handle, int red, int green, int blue, int alpha)
{
    const PictureRecord* record = LookupPicture(handle);
    if (record == nullptr) return SetLastErrorText("FillPicture: invalid picture handle %d", handle);
    if (!DeviceExists()) return SetLastErrorText("FillPicture: there is no render device");
    // A picture that is not drawable returns success without being filled.
    if (!record->textureSet->request.drawable) return 0;
    FlushDrawBatch();
    // Each channel is clamped to 0 to 255 rather than masked: 300 becomes 255.
    const uint32_t argb = uint32_t(std::clamp(alpha, 0, 255)) << 24 | uint32_t(std::clamp(red, 0, 255)) << 16 |
                          uint32_t(std::clamp(green, 0, 255)) << 8 | uint32_t(std::clamp(blue, 0, 255));
    for (const TileDrawEntry& entry : record->tileDraw) {
        // Each tile's area of the picture is filled in that texture's coordinates.
        const DeviceRect rect{entry.u, entry.v, entry.u + entry.width, entry.v + entry.height};
        DeviceFillTexture(record->textureSet->tiles[size_t(entry.tile)].texture, rect, argb);
    }
    RestoreClipArea();
    return 0;
}
