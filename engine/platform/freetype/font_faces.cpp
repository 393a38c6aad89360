// Faces matched by the system's matcher (font_match.h) and opened with FreeType, kept
// for reuse. Matches are remembered per
// request and faces stay open while idle, so that making a font again costs neither a
// match nor a file open; both are bounded and forgotten with the font library.
#include "platform/freetype/font_faces.h"
#include "platform/freetype/font_match.h"

#include "platform/platform_thread.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr size_t kMatchesRemembered = 32;
constexpr int kIdleFacesKept = 4;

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
    ReleaseFaceMatcher();
}
