// Faces through fontconfig and FreeType, kept for reuse. A face name is matched with the
// language of its character set, so a Japanese name such as "ＭＳ ゴシック" finds an
// installed Japanese gothic face instead of a Latin one. Matches are remembered per
// request and faces stay open while idle, so that making a font again costs neither a
// match nor a file open; both are bounded and forgotten with the font library.
#include "platform/freetype/font_faces.h"

#include "platform/platform_thread.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr size_t kMatchesRemembered = 32;
constexpr int kIdleFacesKept = 4;

struct Language {
    const char* tag;
    uint32_t sample; // a character every face of the language has
};

// By character set index.
constexpr Language kLanguages[] = {
    {"ja", 0x3042}, {"ja", 0x3042}, {"ko", 0xAC00}, {"zh-tw", 0x4E2D}, {"zh-cn", 0x4E2D},
};

struct RememberedMatch {
    std::string faceName;
    int charSetIndex, weight;
    bool italic, requireLanguage;
    std::optional<MatchedFace> found;
};

struct OpenFace {
    std::string file;
    int index;
    FT_Face face;
    int users;
    PlatformThread pageReader; // joined before the face is closed
};

std::vector<RememberedMatch> matches;
std::vector<OpenFace> faces;

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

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

std::string WithoutBlanks(const char* text)
{
    std::string kept(text);
    std::erase(kept, ' ');
    return kept;
}

// Whether the matched face carries the name among its family names (a face may have
// several, one per language), compared as fontconfig compares families: ignoring case
// and blanks.
bool HasFamilyName(FcPattern* match, const char* faceName)
{
    if (faceName == nullptr || faceName[0] == '\0') return false;
    const std::string wanted = WithoutBlanks(faceName);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const std::string name = WithoutBlanks(reinterpret_cast<const char*>(family));
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                               reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0)
            return true;
    }
    return false;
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
    out->namedFamily = HasFamilyName(match, request.faceName);
    return true;
}

std::optional<MatchedFace> MatchFace(const PlatformFontRequest& request)
{
    const Language& language = kLanguages[std::clamp(request.charSetIndex, 0, 4)];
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

RememberedMatch KeyOf(const PlatformFontRequest& request)
{
    return {request.faceName != nullptr ? request.faceName : "", std::clamp(request.charSetIndex, 0, 4),
            request.weight, request.italic, request.requireLanguage, std::nullopt};
}

bool SameRequest(const RememberedMatch& a, const RememberedMatch& b)
{
    return a.faceName == b.faceName && a.charSetIndex == b.charSetIndex && a.weight == b.weight &&
           a.italic == b.italic && a.requireLanguage == b.requireLanguage;
}

void CloseFace(std::vector<OpenFace>::iterator open)
{
    open->pageReader.Join();
    FT_Done_Face(open->face);
    faces.erase(open);
}

// Glyph outlines are read straight from the font file's mapping, and the first read of
// each page faults: the glyphs of a text nobody drew before cost a fault or two each, a
// quarter of rasterising them. A thread reads one byte of every page once the face is
// open, so the glyphs are drawn without faults on the thread that draws them.
PlatformThread ReadEveryPage(FT_Face face)
{
    const FT_Stream stream = face->stream;
    if (stream == nullptr || stream->base == nullptr || stream->size == 0) return {};
    return PlatformThread("korvex-fontpage", [base = stream->base, size = size_t(stream->size)] {
        constexpr size_t kPage = 4096;
        unsigned char sum = 0;
        for (size_t at = 0; at < size; at += kPage) sum ^= *static_cast<volatile const unsigned char*>(base + at);
        (void)sum;
    });
}

// Closes the oldest idle faces beyond the few kept open.
void TrimIdleFaces()
{
    auto idle = [](const OpenFace& open) { return open.users == 0; };
    while (std::count_if(faces.begin(), faces.end(), idle) > kIdleFacesKept)
        CloseFace(std::find_if(faces.begin(), faces.end(), idle));
}

} // namespace

bool FindFace(const PlatformFontRequest& request, MatchedFace* out)
{
    RememberedMatch key = KeyOf(request);
    auto known = std::find_if(matches.begin(), matches.end(),
                              [&key](const RememberedMatch& match) { return SameRequest(match, key); });
    if (known == matches.end()) {
        if (matches.size() == kMatchesRemembered) matches.clear();
        key.found = MatchFace(request);
        known = matches.insert(matches.end(), std::move(key));
    }
    if (!known->found) return false;
    *out = *known->found;
    return true;
}

FT_Face AcquireFace(const MatchedFace& matched)
{
    for (OpenFace& open : faces) {
        if (open.file != matched.file || open.index != matched.index) continue;
        ++open.users;
        return open.face;
    }
    FT_Face face = nullptr;
    if (Library() == nullptr || FT_New_Face(Library(), matched.file.c_str(), matched.index, &face) != 0) return nullptr;
    faces.push_back({matched.file, matched.index, face, 1, ReadEveryPage(face)});
    return face;
}

void ReleaseFace(FT_Face face)
{
    for (OpenFace& open : faces)
        if (open.face == face) --open.users;
    TrimIdleFaces();
}

void ForgetFaces()
{
    matches.clear();
    std::erase_if(faces, [](OpenFace& open) {
        if (open.users != 0) return false;
        open.pageReader.Join();
        FT_Done_Face(open.face);
        return true;
    });
}
