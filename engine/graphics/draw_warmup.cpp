// Warming the driver's draw states: a software rasteriser (and many hardware drivers)
// compiles the code for a combination of program, blending, texture and target the
// first time a draw meets it, which takes milliseconds in the middle of a frame. Once
// the first frame is shown, every combination the pictures made so far can be drawn
// with under the current draw settings is met once by a quad of no area, which
// draws nothing.
#include "graphics/draw_warmup.h"

#include "graphics/draw_batch.h"
#include "graphics/pictures.h"
#include "platform/render_backend.h"
#include <korvex/graphics.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What of a texture a driver specialises its code for: the format, the levels and
// whether each side is a power of two; and whether the picture has an alpha channel,
// which picks the blending or the alpha test.
struct TextureKind {
    int format;
    int levels;
    bool powerWidth, powerHeight;
    bool hasAlpha;
    bool operator<(const TextureKind& other) const
    {
        return std::tie(format, levels, powerWidth, powerHeight, hasAlpha) <
               std::tie(other.format, other.levels, other.powerWidth, other.powerHeight, other.hasAlpha);
    }
};

bool PowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

void DrawNothing(DeviceTexture* texture)
{
    if (texture != nullptr) {
        SetCachedTexture(texture);
        DeviceTexturedVertex* corners = ReserveTexturedQuad();
        for (int i = 0; i < 4; ++i) corners[i] = DeviceTexturedVertex{0, 0, 0, 1.0f, 0, 0, 0};
    } else {
        DevicePlainVertex* corners = ReservePlainQuad();
        for (int i = 0; i < 4; ++i) corners[i] = DevicePlainVertex{0, 0, 0, 1.0f, 0};
    }
    FlushDrawBatch();
}

int warmedGeneration = 0;

} // namespace

void WarmDrawStates()
{
    if (!DeviceExists() || warmedGeneration == DeviceGeneration()) return;
    warmedGeneration = DeviceGeneration();
    std::set<TextureKind> seen;
    std::vector<std::pair<DeviceTexture*, bool>> kinds; // one texture of each kind
    ForEachPicture([&](PictureRecord* record) {
        if (record->textureSet == nullptr) return;
        for (const TextureTile& tile : record->textureSet->tiles) {
            DeviceTexture* texture = tile.texture;
            if (texture == nullptr || texture->renderTarget) continue;
            const bool hasAlpha = record->textureSet->request.hasAlpha;
            const TextureKind kind{texture->format, texture->levels, PowerOfTwo(texture->width),
                                   PowerOfTwo(texture->height), hasAlpha};
            if (seen.insert(kind).second) kinds.emplace_back(texture, hasAlpha);
        }
    });
    FlushDrawBatch();
    const DrawSettings saved = CurrentDrawSettings();
    // Brightness at full and below it: the texture's colour alone, or modulated.
    for (const int bright : {255, 254}) {
        SetBrightness(bright, bright, bright);
        ApplyUntexturedState();
        DrawNothing(nullptr);
        for (const auto& [texture, hasAlpha] : kinds) {
            for (const bool transFlag : {false, true}) {
                for (const bool plainDraw : {false, true}) {
                    ApplyPictureState(hasAlpha, transFlag, plainDraw);
                    DrawNothing(texture);
                }
            }
        }
    }
    SetBrightness(saved.brightRed, saved.brightGreen, saved.brightBlue);
}
