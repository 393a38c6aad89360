// The font table: creating a font (face, cache layout, draw screen, base image),
// deleting it, making a font again with other settings, and making every font again
// under its own handle.
#include "text/fonts.h"
#include "text/text_subsystem.h"

#include <korvex/text.h>
#include <korvex/graphics.h>

#include "core/last_error.h"
#include "core/main_window.h"
#include "core/system_info.h"
#include "core/log.h"
#include "core/startup_timeline.h"
#include "core/text_encoding.h"
#include "graphics/device_setup.h"
#include "graphics/pictures.h"

#include <algorithm>
#include <cstring>

namespace {

// Defaults for arguments given as -1. The thickness becomes the face weight at 100 times its
// value, so the default 6 asks for weight 600.
constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kDefaultEdgeSize = 1;
constexpr int kDefaultCharSetIndex = 0;

// Made on the first call and shared by every font function. It holds at most kFontCapacity
// records, and their handles carry the font type tag.
HandleTable<FontData>& Table()
{
    static HandleTable<FontData> table(kHandleFont, kFontCapacity);
    return table;
}

// A record in the first free slot, or under the handle being rebuilt; -1 with the
// reason logged.
Handle AllocateFontRecord(int slot, int checkCode)
{
    HandleTable<FontData>& table = Table();
    // A given slot comes from RecreateAllFonts, which rebuilds a font under its old handle so that
    // callers' handles stay valid. The slot and check code are both range-checked before
    // MakeHandle packs them. Any refusal returns -1 with the reason in the error text.
    if (slot != -1) {
        const bool inRange = slot >= 0 && slot < kFontCapacity && checkCode >= 0 && checkCode < kCheckCodeCount;
        const Handle handle = inRange ? table.AllocateAt(MakeHandle(slot, checkCode, kHandleFont)) : -1;
        if (handle == -1)
            return SetLastErrorText("CreateFontToHandle: slot %d with check code %d cannot be taken", slot, checkCode);
        return handle;
    }
    // The limit is checked before Allocate so that a full table gets its own message. A -1 from
    // Allocate after this check is then reported as a memory failure.
    if (table.usedCount() == kFontCapacity) {
        LogPrintf("作成できるフォントハンドル数 %d の限界を超えました", kFontCapacity);
        return SetLastErrorText("CreateFontToHandle: all %d font handles are in use", kFontCapacity);
    }
    const Handle handle = table.Allocate();
    if (handle == -1) {
        LogWrite("フォント管理用メモリ領域の確保に失敗しました\n");
        return SetLastErrorText("CreateFontToHandle: out of memory for the font record");
    }
    return handle;
}

// A null name leaves the record's name as it is, so CreateFace later tries its fallback faces. The
// name is cut to at most kFaceNameSize - 1 bytes at a character boundary in the system code page,
// so a multibyte character is never split.
void StoreFaceName(FontData* font, const char* faceName)
{
    if (faceName == nullptr) return;
    const int codePage = CurrentSystemInfo().systemCodePage;
    const std::string_view cut = CutAtCharacterBoundary(faceName, kFaceNameSize - 1, codePage);
    std::memcpy(font->faceName, cut.data(), cut.size());
}

// The system-memory copy of the draw screen, in the texture's own layout.
int AllocateBaseImage(FontData* font)
{
    const DeviceInfo& device = CurrentDevice();
    // Anti-aliased fonts use the 16-bit alpha format and the others the alpha-test format.
    // TakeKeptCache picks the format the same way, so a kept image can be compared with a new one.
    const bool antialias = (font->fontType & kFontTypeAntialias) != 0;
    const PixelFormat* layout = FormatForSurface(device.formats[antialias ? kFormatAlpha16 : kFormatAlphaTest16]);
    if (layout == nullptr) return LogWrite("文字キャッシュ基本イメージ用のメモリの確保に失敗しました\n");
    font->cacheFormat = *layout;
    PixelImage& image = font->baseImage;
    image.format = *layout;
    // An edged font has two planes side by side: glyphs on the left and their edges on the right,
    // textureWidth texels further on. Example: a 512-wide texture with an edge and 2 bytes per
    // texel gives 1024 texels and a pitch of 2048 bytes.
    image.width = ((font->fontType & kFontTypeEdge) != 0 ? 2 : 1) * font->textureWidth;
    image.height = font->textureHeight;
    image.pitch = image.width * layout->bytesPerPixel;
    image.pixels = AllocatePixelBlock(image.pitch, image.height, 1);
    if (image.pixels == nullptr) return LogWrite("文字キャッシュ基本イメージ用のメモリの確保に失敗しました\n");
    return 0;
}

// The draw screens and base image of a font being made again. Its replacement takes
// them over when its cache has the same size and kind, so that the rebuild touches no
// fresh memory (new pages cost milliseconds, in the frame that changed the settings).
struct KeptCache {
    // -1 means there is no screen. writtenRight and writtenBottom bound the area the old font drew
    // into, so only that area has to be cleared.
    int drawScreen = -1;
    int edgeScreen = -1;
    int fontType = 0;
    int textureWidth = 0, textureHeight = 0;
    int writtenRight = 0, writtenBottom = 0;
    PixelImage baseImage{};
};

// The edge screen is derived from the draw screen, so it goes first. The reset to defaults makes a
// second call do nothing, which RemakeFont relies on after the cache was taken.
void ReleaseKeptCache(KeptCache* kept)
{
    if (kept->edgeScreen != -1) DeletePicture(kept->edgeScreen);
    if (kept->drawScreen != -1) DeletePicture(kept->drawScreen);
    ReleasePixelImage(&kept->baseImage);
    *kept = KeptCache{};
}

// Clears what the previous font wrote, in the base image and the draw screen (in each
// plane), so that the cache starts as clear as a new one.
void ClearWrittenTexels(const KeptCache& kept, FontData* font)
{
    // The written area is clamped to the new texture, and nothing is done when nothing was
    // written. Example: written 300 by 120 in a 512-wide edged cache clears x 0 to 299 in the left
    // plane and x 512 to 811 in the right, rows 0 to 119, and sends each rectangle to the draw
    // screen.
    const int right = std::min(kept.writtenRight, font->textureWidth);
    const int bottom = std::min(kept.writtenBottom, font->textureHeight);
    if (right <= 0 || bottom <= 0) return;
    PixelImage& image = font->baseImage;
    const int bytes = image.format.bytesPerPixel;
    const int planes = (font->fontType & kFontTypeEdge) != 0 ? 2 : 1;
    for (int plane = 0; plane < planes; ++plane) {
        const int left = plane * font->textureWidth;
        for (int row = 0; row < bottom; ++row)
            std::memset(image.pixels + size_t(row) * size_t(image.pitch) + size_t(left) * size_t(bytes), 0,
                        size_t(right) * size_t(bytes));
        TransferFinalTexels(font->drawScreen, &image, left, 0, left + right, bottom);
    }
}

// Takes the kept cache if it fits the new font: cleared, as a new one starts.
bool TakeKeptCache(KeptCache* kept, FontData* font)
{
    const PixelFormat* layout = FormatForSurface(
        CurrentDevice().formats[(font->fontType & kFontTypeAntialias) != 0 ? kFormatAlpha16 : kFormatAlphaTest16]);
    // The cache is reused only when the picture still exists, the font type and texture size
    // match, and the bits per pixel and alpha mask equal the format a new font would get.
    const bool fits = kept->drawScreen != -1 && LookupPicture(kept->drawScreen) != nullptr &&
                      kept->baseImage.pixels != nullptr && kept->fontType == font->fontType &&
                      kept->textureWidth == font->textureWidth && kept->textureHeight == font->textureHeight &&
                      layout != nullptr && kept->baseImage.format.bitsPerPixel == layout->bitsPerPixel &&
                      kept->baseImage.format.alphaMask == layout->alphaMask;
    if (!fits) {
        // A cache that does not fit is freed at once rather than held until RemakeFont ends.
        ReleaseKeptCache(kept);
        return false;
    }
    font->drawScreen = kept->drawScreen;
    font->edgeScreen = kept->edgeScreen;
    font->baseImage = kept->baseImage;
    font->cacheFormat = kept->baseImage.format;
    // The screen taken over is live, so screenLost goes to 0 and EnsureFontScreen will not rebuild
    // it. The notify now points at this record's flag, so a later deletion of the picture marks
    // this font.
    font->screenLost = 0;
    SetDeleteNotify(font->drawScreen, &font->screenLost);
    ClearWrittenTexels(*kept, font);
    *kept = KeptCache{};
    return true;
}

int GlyphCacheFailure(const FontData& font)
{
    return SetLastErrorText("CreateFontToHandle: the glyph cache of a %d-pixel font cannot be made", font.size);
}

// The texture cache; fonts are only drawn from textures here, so a font whose
// draw screen cannot be made is not made either.
int SetUpTextureCache(Handle handle, FontData* font, KeptCache* kept)
{
    // EnsureFontScreen builds only when screenLost is 1. Setting it here makes a fresh font build
    // its screen, and TakeKeptCache sets it back to 0.
    font->screenLost = 1;
    if (!font->textureCache) {
        LogWrite("テクスチャ文字キャッシュの作成に失敗しました\n");
        return SetLastErrorText("CreateFontToHandle: the render device is not active");
    }
    if (TakeKeptCache(kept, font)) return 0;
    if (EnsureFontScreen(handle) != 0) {
        LogWrite("テクスチャ文字キャッシュの作成に失敗しました\n");
        return GlyphCacheFailure(*font);
    }
    // A failed base image is reported with the same glyph-cache error text as a failed screen.
    return AllocateBaseImage(font) != 0 ? GlyphCacheFailure(*font) : 0;
}

void StoreSettings(FontData* font, int size, int thickness, int fontType, int edgeSize, int italic)
{
    // The screens start at -1 so that ReleaseFont, run when creation fails before any screen
    // exists, deletes no picture.
    font->drawScreen = font->edgeScreen = -1;
    font->fontType = fontType;
    font->size = size;
    font->thickness = thickness;
    font->edgeSize = edgeSize;
    font->italic = italic;
    font->spacing = 0;
    // The texture cache depends on the hardware device being active at creation time;
    // SetUpTextureCache refuses the font without it.
    font->textureCache = CurrentDevice().hardwareActive ? 1 : 0;
}

} // namespace

FontData* LookupFont(int handle) { return Table().Lookup(handle); }

bool IsFontHandleValid(int handle) { return LookupFont(handle) != nullptr; }

namespace {

int CreateFont(const FontParameters& wanted, int slot, int checkCode, KeptCache* kept)
{
    // The timer lives to the end of the function, so it times the whole creation, failures
    // included.
    const StartupStepTimer timer(StartupStep::Fonts);
    const char* faceName = wanted.faceName.empty() ? nullptr : wanted.faceName.c_str();
    int size = wanted.size, thickness = wanted.thickness, fontType = wanted.fontType;
    int charSet = wanted.charSetIndex, edgeSize = wanted.edgeSize;
    const int italic = wanted.italic;
    if (CurrentWindowState().windowDestroyed) return SetLastErrorText("CreateFontToHandle: the window is closed");
    // -1 in any argument picks that argument's default.
    if (size == -1) size = kDefaultSize;
    if (thickness == -1) thickness = kDefaultThickness;
    if (fontType == -1) fontType = 0;
    if (charSet == -1) charSet = kDefaultCharSetIndex;
    if (edgeSize == -1) edgeSize = kDefaultEdgeSize;
    // An edge size above 1 turns the edge on even without the flag. The default size of 1 leaves
    // the flag as it was given.
    if (edgeSize > 1) fontType |= kFontTypeEdge;
    // Everything is checked before a record is taken, so a rejected argument leaves the table
    // untouched.
    if (size <= 0) return SetLastErrorText("CreateFontToHandle: size %d out of range (1 or more, -1 for 16)", size);
    if (edgeSize <= 0) return SetLastErrorText("CreateFontToHandle: edge size %d out of range (1 or more)", edgeSize);
    if (charSet < 0 || charSet > 4) return SetLastErrorText("CreateFontToHandle: character set %d out of range 0..4", charSet);
    const Handle handle = AllocateFontRecord(slot, checkCode);
    if (handle == -1) return -1;
    FontData* font = LookupFont(handle);
    // Only the edge and anti-alias bits are kept in the record, so ParametersOf returns the masked
    // type.
    StoreSettings(font, size, thickness, fontType & (kFontTypeEdge | kFontTypeAntialias), edgeSize, italic);
    StoreFaceName(font, faceName);
    font->charSetIndex = charSet;
    // The order matters: layout needs the open face's metrics, and the texture cache needs the
    // texture size from layout. Any failure releases the record and everything made so far.
    if (OpenFontFace(font) != 0 || LayOutCache(font) != 0 || SetUpTextureCache(handle, font, kept) != 0) {
        ReleaseFont(handle);
        return -1;
    }
    // This also empties the slots when a kept screen was taken, because EnsureFontScreen, which
    // resets them otherwise, is not called then.
    ResetGlyphCache(font);
    return handle;
}

} // namespace

int CreateFontToHandle(const char* faceName, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int slot, int checkCode)
{
    // Without the render device no glyph cache can be made; the face is not looked for.
    if (!GraphicsOpen()) return SetLastErrorText("CreateFontToHandle: the engine has not started");
    // An empty kept cache, so the font always gets a new screen and base image.
    KeptCache none;
    return CreateFont({faceName != nullptr ? faceName : "", size, thickness, fontType, charSet, edgeSize, italic}, slot,
                      checkCode, &none);
}

// Slot and check code -1 take the first free slot.
int CreateFontToHandle(const char* faceName, int size, int thickness)
{
    // Upright: the full form slants for any italic value but 0.
    return CreateFontToHandle(faceName, size, thickness, -1, -1, -1, 0, -1, -1);
}

int RemakeFont(int handle, const FontParameters& wanted)
{
    KeptCache kept;
    if (FontData* font = LookupFont(handle)) {
        // The old font's screens and base image are moved out before ReleaseFont, which would
        // otherwise delete them. The delete notify is detached so that a later deletion of the
        // picture does not write into the freed record.
        kept = {font->drawScreen,   font->edgeScreen,   font->fontType,      font->textureWidth,
                font->textureHeight, font->writtenRight, font->writtenBottom, font->baseImage};
        if (kept.drawScreen != -1) SetDeleteNotify(kept.drawScreen, nullptr);
        font->drawScreen = font->edgeScreen = -1;
        font->baseImage = PixelImage{};
    }
    // An invalid handle just makes ReleaseFont return -1, which is ignored, so the new font is
    // still made.
    ReleaseFont(handle);
    // Slot -1 takes the first free slot, so the new handle need not equal the old one.
    const int made = CreateFont(wanted, -1, -1, &kept);
    // This frees the kept screens and image when CreateFont did not take them, including when it
    // failed.
    ReleaseKeptCache(&kept);
    return made;
}

int DeleteFontHandle(int handle)
{
    // Only here does an invalid handle set the error text.
    if (ReleaseFont(handle) != 0) return SetLastErrorText("DeleteFontHandle: invalid font handle %d", handle);
    return 0;
}

int ReleaseFont(int handle)
{
    FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    PlatformDeleteFont(font->platformFont);
    if (font->drawScreen != -1) DeletePicture(font->drawScreen);
    if (font->edgeScreen != -1) DeletePicture(font->edgeScreen);
    ReleasePixelImage(&font->baseImage);
    // The holder of the flag learns that the font is gone.
    if (font->deletionFlag != nullptr) *font->deletionFlag = 1;
    return Table().Free(handle);
}

int GetFontSize(int handle)
{
    const FontData* font = LookupFont(handle);
    if (font == nullptr) return SetLastErrorText("GetFontSize: invalid font handle %d", handle);
    return font->size;
}

FontParameters ParametersOf(const FontData& font)
{
    return {font.faceName, font.size, font.thickness, font.fontType, font.charSetIndex, font.edgeSize, font.italic};
}

void DeleteAllFonts()
{
    Table().ForEach([](Handle handle) { ReleaseFont(handle); });
}

void RecreateAllFonts()
{
    Table().ForEach([](Handle handle) {
        const FontData* font = LookupFont(handle);
        // The parameters and spacing are read before ReleaseFont frees the record. Spacing is
        // restored only on success, because StoreSettings resets it to 0.
        const FontParameters parameters = ParametersOf(*font);
        const int spacing = font->spacing;
        ReleaseFont(handle);
        // The slot is taken from the low 16 bits of the handle and the check code from the next
        // 11, so that CreateFontToHandle rebuilds the font under the same handle. An empty face
        // name reaches CreateFont as empty and tries the fallback faces.
        const int slot = handle & 0xFFFF, checkCode = (handle >> 16) & 0x7FF;
        if (CreateFontToHandle(parameters.faceName.c_str(), parameters.size, parameters.thickness, parameters.fontType,
                               parameters.charSetIndex, parameters.edgeSize, parameters.italic, slot, checkCode) != -1)
            LookupFont(handle)->spacing = spacing;
    });
}
