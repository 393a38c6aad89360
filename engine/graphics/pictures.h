// Picture records and the textures behind them, for the drawing and draw-target code.
#pragma once

#include "core/handle_table.h"
#include "graphics/pixel_format.h"
#include "platform/platform_render_device.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TextureRequest {
    bool hasAlpha = false;
    bool drawable = false;
    bool colorKey = false;
    int bits = 32;
    int dxtType = 0;
    int mipLevels = 1;
};

struct TextureTile {
    DeviceTexture* texture = nullptr;
    int x = 0, y = 0;
    int contentWidth = 0, contentHeight = 0;
    int textureWidth = 0, textureHeight = 0;
};

struct TextureSet {
    int refCount = 0;
    int formatIndex = 0;
    TextureRequest request;
    uint32_t transparentColor = 0;
    int width = 0, height = 0;
    std::vector<TextureTile> tiles;
};

struct TileDrawEntry {
    int x = 0, y = 0; // in the picture
    int u = 0, v = 0; // in the texture
    int width = 0, height = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    int tile = 0;
};

// Where a picture's pixels come from again after a lost device: its file, or kept
// copies of the images it was made from.
struct ReloadInfo {
    std::string path;
    int flag = 0;
    PixelImage kept{}; // owned copies; no pixels when the picture came from a file
    PixelImage keptAlpha{};
    ~ReloadInfo();
};

struct PictureRecord {
    int checkCode;
    Handle handle;
    int* deleteNotify;
    int movieHandle;
    std::shared_ptr<ReloadInfo> reloadInfo;
    int imageOriginX, imageOriginY;
    TextureSet* textureSet;
    int x, y;
    int width, height;
    std::vector<TileDrawEntry> tileDraw;
};

// A valid picture's record, or null.
PictureRecord* LookupPicture(int handle);
// The render surface of a drawable picture, or null.
DeviceTexture* PictureRenderTarget(int handle);
void ResetPictureSettings();

// Handles and records (picture_table.cpp).
Handle AddPictureHandle();
// Textures (picture_textures.cpp).
int SetupPictureTextures(Handle handle, int width, int height, bool hasAlpha, int dxtType, int mipLevels, bool drawable);
void BuildTileDrawEntries(PictureRecord* record);
void ReleaseTextureSet(TextureSet* set);
void ReleaseAllPictureTextures();
void ForEachTextureSet(void (*action)(TextureSet* set));
// Every live picture in slot order.
void ForEachPicture(const std::function<void(PictureRecord*)>& action);
void RecreateAllPictureTextures();
// Pixel transfer and restore (picture_load.cpp).
int CreatePictureFromImage(PixelImage* image, PixelImage* alphaImage);
// The images PreparePictureFile decoded ahead for `path`, handed over; false when there
// are none (the load then decodes the file itself).
bool TakePreparedPicture(const std::string& path, PixelImage* image, PixelImage* alphaImage);
// Draws waiting in the batch are drawn first unless `replaced` says none of them reads
// the texels the transfer replaces.
int TransferImageToPicture(int handle, PixelImage* image, PixelImage* alphaImage, int left, int top, int right,
                           int bottom, int destX, int destY, ReplacedTexels replaced = ReplacedTexels::MayBeRead);
void RestoreAllPictures();

// Engine-wide picture settings.
struct PictureSettings {
    uint32_t transparentColor = 0;
    bool useTransparentColor = true;
    int bitDepth = 0;
    bool useColourKey = true;
    bool emptyPictureAlpha = false;
};
const PictureSettings& CurrentPictureSettings();
// A 16-bit empty picture for a font's glyphs: its transparency is its alpha
// (`alphaTransparency`) or the colour key; the game's picture settings stay as they are.
int CreateGlyphPicture(int width, int height, bool alphaTransparency);
// Copies a rectangle of texels that are final already to the same place in the
// picture: no colour is keyed on the way.
int TransferFinalTexels(int handle, PixelImage* image, int left, int top, int right, int bottom,
                        ReplacedTexels replaced = ReplacedTexels::MayBeRead);
// Splits one dimension into texture sizes (powers of two, at most `limit`).
std::vector<int> SplitTextureSizes(int length, int limit, int screenWidth, bool exactAllowed);
