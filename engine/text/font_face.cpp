// A font's face and the cache laid out from its metrics: the face name tried as the
// font asks and then with the fallbacks (a stand-in for a face not installed is
// reported), the height corrected once so that the characters themselves (not the
// line with its leading) reach the requested size, and the square cells and texture
// that hold the glyphs.
#include "text/fonts.h"

#include "core/last_error.h"
#include "core/log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kDefaultFace = "ＭＳ ゴシック";
constexpr int kFirstTextureSide = 512;
constexpr int kLargestTextureSide = 16384;
constexpr int kFewestCells = 10;
constexpr int kDefaultCharSetIndex = 0;
constexpr int kJapaneseCharSetIndex = 1;

struct FaceAttempt {
    const char* face;
    int charSetIndex;
    bool keepItalic;
    bool requireLanguage;
};

PlatformFont* TryFaces(const FontData& font, int height, const FaceAttempt* attempts, int count)
{
    for (int i = 0; i < count; ++i) {
        PlatformFontRequest request;
        request.faceName = attempts[i].face;
        request.height = height;
        request.weight = font.thickness * 100;
        request.italic = attempts[i].keepItalic && font.italic != 0;
        request.charSetIndex = attempts[i].charSetIndex;
        request.requireLanguage = attempts[i].requireLanguage;
        if (PlatformFont* made = PlatformCreateFont(request)) return made;
    }
    return nullptr;
}

PlatformFont* CreateFace(const FontData& font, int height)
{
    if (font.faceName[0] != '\0') {
        const FaceAttempt named[] = {{font.faceName, font.charSetIndex, true, true},
                                     {font.faceName, kDefaultCharSetIndex, true, true},
                                     {font.faceName, kJapaneseCharSetIndex, true, true}};
        PlatformFont* made = TryFaces(font, height, named, 3);
        if (made == nullptr) LogWrite("指定のフォントの作成に失敗しました\n");
        return made;
    }
    const FaceAttempt fallback[] = {{kDefaultFace, font.charSetIndex, true, true},
                                    {kDefaultFace, kDefaultCharSetIndex, false, true},
                                    {nullptr, kDefaultCharSetIndex, false, false}};
    PlatformFont* made = TryFaces(font, height, fallback, 3);
    if (made == nullptr) LogWrite("フォントの作成に失敗しました\n");
    return made;
}

// The height that leaves `size` pixels for the characters once the leading is taken
// off; the first height when the metrics make no sense.
int CorrectedHeight(int size, const PlatformTextMetrics& metrics)
{
    const int leading = metrics.internalLeading + metrics.externalLeading;
    const double divisor = 1.0 - double(leading) / double(metrics.height);
    if (divisor < 0.25) return size;
    return int(double(size) / divisor);
}

int RoundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

int64_t CellsThatFit(int64_t width, int64_t height, int64_t cellSize)
{
    return ((width - 1) / cellSize) * ((height - 1) / cellSize);
}

// A face asked for by name that is not installed gets another face in its place; the
// game maker is told which. The engine's own default name stands for the language's
// gothic face, whatever that face is called.
void ReportStandInFace(const FontData& font, const PlatformFont* face)
{
    if (font.faceName[0] == '\0' || std::strcmp(font.faceName, kDefaultFace) == 0) return;
    if (PlatformFontHasRequestedName(face)) return;
    ReportError("CreateFontToHandle: font face \"%s\" not found, using \"%s\" instead", font.faceName,
                PlatformFontFamily(face));
}

int NoFace(const FontData& font)
{
    return SetLastErrorText("CreateFontToHandle: no face for \"%s\" has the characters of character set %d",
                            font.faceName, font.charSetIndex);
}

} // namespace

int OpenFontFace(FontData* font)
{
    PlatformFont* face = CreateFace(*font, font->size);
    if (face == nullptr) return NoFace(*font);
    const PlatformTextMetrics first = PlatformGetTextMetrics(face);
    font->verticalOffset = 0;
    if (first.internalLeading + first.externalLeading > 0) {
        PlatformDeleteFont(face);
        face = CreateFace(*font, CorrectedHeight(font->size, first));
        if (face == nullptr) return NoFace(*font);
        font->verticalOffset = PlatformGetTextMetrics(face).height - first.height;
    }
    font->platformFont = face;
    ReportStandInFace(*font, face);
    return 0;
}

int LayOutCache(FontData* font)
{
    const PlatformTextMetrics metrics = PlatformGetTextMetrics(font->platformFont);
    const int edge = (font->fontType & kFontTypeEdge) != 0 ? 2 * font->edgeSize : 0;
    const int cellWidth = RoundUp(metrics.maxCharWidth + 2 + edge, 8);
    font->cellHeight = RoundUp(metrics.height + edge, 2);
    font->cellSize = std::max(cellWidth, font->cellHeight);
    font->ascent = metrics.ascent;
    int64_t width = kFirstTextureSide, height = kFirstTextureSide;
    while (CellsThatFit(width, height, font->cellSize) < kFewestCells) {
        if (height < width) height *= 2;
        else width *= 2;
        if (width > kLargestTextureSide) {
            LogWrite("テクスチャ文字キャッシュの作成に失敗しました\n");
            return SetLastErrorText("CreateFontToHandle: size %d is too large for a glyph cache", font->size);
        }
    }
    font->textureWidth = int(width);
    font->textureHeight = int(height);
    font->capacity = int(std::min<int64_t>(CellsThatFit(width, height, font->cellSize), kMaxGlyphCells));
    font->cellsPerColumn = int((height - 1) / font->cellSize);
    return 0;
}
