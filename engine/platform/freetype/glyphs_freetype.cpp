// Fonts through fontconfig and FreeType. A face name is matched with the language of
// its character set, so a Japanese name such as "ＭＳ ゴシック" finds an installed
// Japanese gothic face instead of a Latin one. Text metrics come from the face's
// Windows metrics (OS/2 win ascent and descent), which is how the cell heights the
// caches are laid out by were defined, not from FreeType's size metrics.
#include "platform/platform_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

struct PlatformFont {
    FT_Face face = nullptr;
    bool embolden = false;
    PlatformTextMetrics metrics;
    std::string family;
};

namespace {

constexpr int kGreyLevels = 16;

struct Language {
    const char* tag;
    uint32_t sample; // a character every face of the language has
};

// By character set index.
constexpr Language kLanguages[] = {
    {"ja", 0x3042}, {"ja", 0x3042}, {"ko", 0xAC00}, {"zh-tw", 0x4E2D}, {"zh-cn", 0x4E2D},
};

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

struct MatchedFace {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool hasMatrix = false;
    FcMatrix matrix{};
    std::string family;
};

FcPattern* BuildPattern(const PlatformFontRequest& request, const Language& language)
{
    FcPattern* pattern = FcPatternCreate();
    if (request.faceName != nullptr && request.faceName[0] != '\0')
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.faceName));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.tag));
    FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool ReadMatch(FcPattern* match, const PlatformFontRequest& request, const Language& language, MatchedFace* out)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    FcCharSet* characters = nullptr;
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                        FcCharSetHasChar(characters, language.sample);
    if (request.requireLanguage && !covers) return false;
    out->file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out->index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    out->embolden = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    out->hasMatrix = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch;
    if (out->hasMatrix) out->matrix = *matrix;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) out->family = reinterpret_cast<const char*>(family);
    return true;
}

bool MatchFace(const PlatformFontRequest& request, MatchedFace* out)
{
    const Language& language = kLanguages[std::clamp(request.charSetIndex, 0, 4)];
    FcPattern* pattern = BuildPattern(request, language);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    const bool found = ReadMatch(match, request, language, out);
    FcPatternDestroy(match);
    return found;
}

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

void ApplyMatrix(FT_Face face, const FcMatrix& matrix)
{
    FT_Matrix transform;
    transform.xx = FT_Fixed(matrix.xx * 0x10000);
    transform.xy = FT_Fixed(matrix.xy * 0x10000);
    transform.yx = FT_Fixed(matrix.yx * 0x10000);
    transform.yy = FT_Fixed(matrix.yy * 0x10000);
    FT_Set_Transform(face, &transform, nullptr);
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
    if (Library() == nullptr || request.height <= 0 || !MatchFace(request, &matched)) return nullptr;
    auto* font = new PlatformFont;
    if (FT_New_Face(Library(), matched.file.c_str(), matched.index, &font->face) != 0 ||
        !FT_IS_SCALABLE(font->face) || !MeasureAndSize(font, request.height)) {
        PlatformDeleteFont(font);
        return nullptr;
    }
    font->embolden = matched.embolden;
    font->family = matched.family;
    if (matched.hasMatrix) ApplyMatrix(font->face, matched.matrix);
    return font;
}

void PlatformDeleteFont(PlatformFont* font)
{
    if (font == nullptr) return;
    if (font->face != nullptr) FT_Done_Face(font->face);
    delete font;
}

PlatformTextMetrics PlatformGetTextMetrics(const PlatformFont* font) { return font->metrics; }

const char* PlatformFontFamily(const PlatformFont* font) { return font->family.c_str(); }

bool PlatformFontHasCharacter(const PlatformFont* font, uint32_t codePoint)
{
    return FT_Get_Char_Index(font->face, codePoint) != 0;
}

bool PlatformGetGlyph(PlatformFont* font, uint32_t codePoint, bool grey, PlatformGlyph* glyph)
{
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

void PlatformReleaseFontLibrary() { FcFini(); }
