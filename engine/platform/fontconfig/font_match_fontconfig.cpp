// Face matching through fontconfig. A face name is matched with the language of its
// character set, so a Japanese name such as "ＭＳ ゴシック" finds an installed Japanese
// gothic face instead of a Latin one.
#include "platform/freetype/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

FcPattern* BuildPattern(const PlatformFontRequest& request, const FontLanguage& language)
{
    FcPattern* pattern = FcPatternCreate();
    if (request.faceName != nullptr && request.faceName[0] != '\0')
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.faceName));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.tag));
    FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    // FcWeightFromOpenType takes weights on the OpenType 1 to 1000 scale, so the clamp keeps
    // out-of-range requests valid: a weight of 0 is sent as 1, and 1500 as 1000.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's substitutions run before the defaults are filled in. The caller owns the
    // returned pattern and must destroy it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Whether the matched face carries the name among its family names (a face may have
// several, one per language), compared as fontconfig compares families: ignoring case
// and blanks.
bool HasFamilyName(FcPattern* match, const char* faceName)
{
    if (faceName == nullptr || faceName[0] == '\0') return false;
    const std::string wanted = WithoutBlanks(faceName);
    FcChar8* family = nullptr;
    // A face may list several family names, so each index is read until fontconfig reports no
    // more.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const std::string name = WithoutBlanks(reinterpret_cast<const char*>(family));
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                               reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0)
            return true;
    }
    return false;
}

// Copies what the engine needs out of the match. The caller destroys the match right after this,
// so every string it yields is copied into a std::string here. Returns false when the match has no
// file, or when the request requires the language and the face lacks its sample character.
bool ReadMatch(FcPattern* match, const PlatformFontRequest& request, const FontLanguage& language, MatchedFace* out)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    FcCharSet* characters = nullptr;
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                        FcCharSetHasChar(characters, language.sample);
    if (request.requireLanguage && !covers) return false;
    out->file = reinterpret_cast<const char*>(file);
    // If the match has no index, out->index keeps its prior value, which is 0 for a fresh
    // MatchedFace.
    FcPatternGetInteger(match, FC_INDEX, 0, &out->index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    out->embolden = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    out->hasMatrix = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch;
    // The matrix is copied only when the match has one; otherwise out->matrix keeps its identity
    // default.
    if (out->hasMatrix) out->matrix = {matrix->xx, matrix->xy, matrix->yx, matrix->yy};
    FcChar8* family = nullptr;
    // Only the first family name is reported, while namedFamily checks all of them.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) out->family = reinterpret_cast<const char*>(family);
    out->namedFamily = HasFamilyName(match, request.faceName);
    return true;
}

} // namespace

// The request pattern is destroyed as soon as fontconfig has matched it, and the match once it has
// been read. The result is nothing when fontconfig finds no face or when ReadMatch rejects the one
// it found.
std::optional<MatchedFace> MatchFace(const PlatformFontRequest& request)
{
    const FontLanguage& language = RequestLanguage(request);
    FcPattern* pattern = BuildPattern(request, language);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    MatchedFace found;
    const bool fits = ReadMatch(match, request, language, &found);
    FcPatternDestroy(match);
    if (!fits) return std::nullopt;
    return found;
}

// FcFini releases fontconfig's library-wide state.
void ReleaseFaceMatcher() { FcFini(); }
