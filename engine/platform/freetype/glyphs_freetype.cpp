// Fonts on FreeType faces: each font is its own size of a shared face (font_faces.cpp).
// Text metrics come from the face's Windows metrics (OS/2 win ascent and descent),
// which is how the cell heights the caches are laid out by were defined, not from
// FreeType's size metrics.
#include "platform/platform_glyphs.h"
#include "platform/freetype/font_faces.h"

#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

struct PlatformFont {
    FT_Face face = nullptr; // shared with the other fonts of the same file
    FT_Size size = nullptr; // this font's own
    bool embolden = false;
    bool hasMatrix = false;
    FT_Matrix transform{};
    PlatformTextMetrics metrics;
    std::string family;
    bool namedFamily = false;
};

namespace {

constexpr int kGreyLevels = 16;

// Windows-style metrics for a cell of `height` pixels; sets the rendering size.
bool MeasureAndSize(PlatformFont* font, int height)
{
    FT_Face face = font->face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const double winAscent = os2 != nullptr ? os2->usWinAscent : face->ascender;
    const double winDescent = os2 != nullptr ? os2->usWinDescent : -face->descender;
    if (winAscent + winDescent <= 0 || face->units_per_EM == 0) return false;
    const double scale = double(height) / (winAscent + winDescent);
    const double ppem = face->units_per_EM * scale;
    PlatformTextMetrics& m = font->metrics;
    m.height = height;
    m.ascent = int(std::lround(winAscent * scale));
    m.descent = height - m.ascent;
    m.internalLeading = height - int(std::lround(ppem));
    const double lineAscent = hhea != nullptr ? hhea->Ascender : face->ascender;
    const double lineDescent = hhea != nullptr ? hhea->Descender : face->descender;
    const double lineGap = hhea != nullptr ? hhea->Line_Gap : 0;
    const double gap = lineGap - ((winAscent + winDescent) - (lineAscent - lineDescent));
    m.externalLeading = int(std::lround(std::max(0.0, gap) * scale));
    m.maxCharWidth = int(std::lround(face->max_advance_width * scale));
    return FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1L, std::lround(ppem)))) == 0;
}

FT_Matrix ToTransform(const FaceMatrix& matrix)
{
    FT_Matrix transform;
    transform.xx = FT_Fixed(matrix.xx * 0x10000);
    transform.xy = FT_Fixed(matrix.xy * 0x10000);
    transform.yx = FT_Fixed(matrix.yx * 0x10000);
    transform.yy = FT_Fixed(matrix.yy * 0x10000);
    return transform;
}

// Makes the font's size and slant the face's current ones before the face is used for it.
void SelectOnFace(PlatformFont* font)
{
    FT_Activate_Size(font->size);
    FT_Set_Transform(font->face, font->hasMatrix ? &font->transform : nullptr, nullptr);
}

void CopyCoverage(const FT_Bitmap& bitmap, bool grey, PlatformGlyph* glyph)
{
    glyph->width = int(bitmap.width);
    glyph->height = int(bitmap.rows);
    glyph->coverage.assign(size_t(glyph->width) * size_t(glyph->height), 0);
    for (int y = 0; y < glyph->height; ++y) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        uint8_t* out = glyph->coverage.data() + size_t(y) * size_t(glyph->width);
        for (int x = 0; x < glyph->width; ++x) {
            if (grey) out[x] = uint8_t((row[x] * kGreyLevels + 127) / 255);
            else out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }
}

} // namespace

PlatformFont* PlatformCreateFont(const PlatformFontRequest& request)
{
    MatchedFace matched;
    if (request.height <= 0 || !FindFace(request, &matched)) return nullptr;
    auto* font = new PlatformFont;
    font->face = AcquireFace(matched);
    if (font->face == nullptr || !FT_IS_SCALABLE(font->face) || FT_New_Size(font->face, &font->size) != 0 ||
        FT_Activate_Size(font->size) != 0 || !MeasureAndSize(font, request.height)) {
        PlatformDeleteFont(font);
        return nullptr;
    }
    font->embolden = matched.embolden;
    font->family = matched.family;
    font->namedFamily = matched.namedFamily;
    font->hasMatrix = matched.hasMatrix;
    if (matched.hasMatrix) font->transform = ToTransform(matched.matrix);
    return font;
}

void PlatformDeleteFont(PlatformFont* font)
{
    if (font == nullptr) return;
    if (font->size != nullptr) FT_Done_Size(font->size);
    if (font->face != nullptr) ReleaseFace(font->face);
    delete font;
}

PlatformTextMetrics PlatformGetTextMetrics(const PlatformFont* font) { return font->metrics; }

const char* PlatformFontFamily(const PlatformFont* font) { return font->family.c_str(); }

bool PlatformFontHasRequestedName(const PlatformFont* font) { return font->namedFamily; }

bool PlatformFontHasCharacter(const PlatformFont* font, uint32_t codePoint)
{
    return FT_Get_Char_Index(font->face, codePoint) != 0;
}

bool PlatformGetGlyph(PlatformFont* font, uint32_t codePoint, bool grey, PlatformGlyph* glyph)
{
    SelectOnFace(font);
    FT_Face face = font->face;
    // Light hinting for grey glyphs: the full hinter can flatten thin strokes, such as
    // an underscore at small sizes, to nothing.
    const FT_Int32 target = grey ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_BITMAP | target) != 0) return false;
    if (font->embolden) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    CopyCoverage(slot->bitmap, grey, glyph);
    glyph->originX = slot->bitmap_left;
    glyph->originY = slot->bitmap_top;
    glyph->advance = int((slot->advance.x + 32) >> 6);
    return true;
}

void PlatformReleaseFontLibrary()
{
    ForgetFaces();
}
