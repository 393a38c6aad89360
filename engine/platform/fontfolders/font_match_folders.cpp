// Face matching over the font files in the system's font folders (on Windows the Fonts
// folder and the user's own), for systems without fontconfig. Every face of every file
// is read once with FreeType into a catalogue: its family names in every language its
// name table holds (so "ＭＳ ゴシック" finds the face whose English name is "MS Gothic"),
// weight, slant, fixed pitch and whether it has the languages' sample characters. A
// request then takes the face that fits best; bold and italic a face lacks are
// synthesised, as fontconfig does.
#include "platform/freetype/font_match.h"

#include "platform/platform_disk.h"
#include "platform/platform_folders.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <vector>

namespace {

constexpr int kBoldWeight = 600;
// fontconfig's slant for an italic made from an upright face.
constexpr FaceMatrix kSyntheticOblique{1, 0.2, 0, 1};

struct CataloguedFace {
    std::string file;
    int index = 0;
    std::vector<std::string> families; // the first is the face's own (English) name
    int weight = 400;
    bool italic = false;
    bool fixedPitch = false;
    std::vector<uint32_t> samples; // the language samples the face has glyphs for
};

std::string Folded(const std::string& name)
{
    std::string folded = WithoutBlanks(name.c_str());
    for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool IsFontFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = Folded(name.substr(dot + 1));
    return extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "otc";
}

// A name-table string in UTF-16 big-endian (the Unicode and Windows platforms) as UTF-8.
std::string NameFromUtf16(const FT_SfntName& name)
{
    std::string utf8;
    for (FT_UInt at = 0; at + 1 < name.string_len; at += 2) {
        uint32_t unit = (uint32_t(name.string[at]) << 8) | name.string[at + 1];
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < name.string_len) {
            const uint32_t low = (uint32_t(name.string[at + 2]) << 8) | name.string[at + 3];
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        if (unit < 0x80) utf8 += char(unit);
        else if (unit < 0x800) utf8 += {char(0xC0 | (unit >> 6)), char(0x80 | (unit & 0x3F))};
        else if (unit < 0x10000)
            utf8 += {char(0xE0 | (unit >> 12)), char(0x80 | ((unit >> 6) & 0x3F)), char(0x80 | (unit & 0x3F))};
        else
            utf8 += {char(0xF0 | (unit >> 18)), char(0x80 | ((unit >> 12) & 0x3F)), char(0x80 | ((unit >> 6) & 0x3F)),
                     char(0x80 | (unit & 0x3F))};
    }
    return utf8;
}

// The family names the face's name table gives in Unicode, beside FreeType's own.
std::vector<std::string> FamilyNames(FT_Face face)
{
    std::vector<std::string> names;
    if (face->family_name != nullptr) names.push_back(face->family_name);
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
        if (name.platform_id != TT_PLATFORM_MICROSOFT && name.platform_id != TT_PLATFORM_APPLE_UNICODE) continue;
        const std::string text = NameFromUtf16(name);
        if (!text.empty()) names.push_back(text);
    }
    return names;
}

CataloguedFace Catalogue(FT_Face face, const std::string& file, int index)
{
    CataloguedFace entry;
    entry.file = file;
    entry.index = index;
    entry.families = FamilyNames(face);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    entry.weight = os2 != nullptr && os2->usWeightClass != 0 ? os2->usWeightClass
                   : (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700
                                                               : 400;
    entry.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    entry.fixedPitch = FT_IS_FIXED_WIDTH(face);
    for (const uint32_t sample : {0x3042u, 0xAC00u, 0x4E2Du})
        if (FT_Get_Char_Index(face, sample) != 0) entry.samples.push_back(sample);
    return entry;
}

void CatalogueFile(FT_Library library, const std::string& file, std::vector<CataloguedFace>& catalogue)
{
    FT_Face face = nullptr;
    for (FT_Long index = 0; FT_New_Face(library, file.c_str(), index, &face) == 0; ++index) {
        const FT_Long count = face->num_faces;
        if (face->family_name != nullptr) catalogue.push_back(Catalogue(face, file, int(index)));
        FT_Done_Face(face);
        if (index + 1 >= count) break;
    }
}

std::optional<std::vector<CataloguedFace>> catalogue;

const std::vector<CataloguedFace>& TheCatalogue()
{
    if (catalogue) return *catalogue;
    catalogue.emplace();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return *catalogue;
    for (const std::string& folder : PlatformSystemFontFolders()) {
        std::vector<PlatformDirectoryEntry> entries;
        if (!PlatformListDirectory(folder, entries)) continue;
        for (const PlatformDirectoryEntry& entry : entries)
            if (!entry.isDirectory && IsFontFile(entry.name)) CatalogueFile(library, folder + "/" + entry.name, *catalogue);
    }
    FT_Done_FreeType(library);
    return *catalogue;
}

bool HasFamilyName(const CataloguedFace& face, const char* faceName)
{
    if (faceName == nullptr || faceName[0] == '\0') return false;
    const std::string wanted = Folded(faceName);
    for (const std::string& family : face.families)
        if (Folded(family) == wanted) return true;
    return false;
}

bool HasSample(const CataloguedFace& face, uint32_t sample)
{
    return std::find(face.samples.begin(), face.samples.end(), sample) != face.samples.end();
}

// Higher for a better fit: the name first, then the language, the slant, the weight
// and fixed pitch (the engine's default faces are the fixed-pitch gothics).
long Score(const CataloguedFace& face, const PlatformFontRequest& request, const FontLanguage& language)
{
    long score = 0;
    if (HasFamilyName(face, request.faceName)) score += 1'000'000;
    if (HasSample(face, language.sample)) score += 100'000;
    if (face.italic == request.italic) score += 10'000;
    score += 2'000 - std::abs(face.weight - std::clamp(request.weight, 1, 1000)) * 2;
    if (face.fixedPitch) score += 1;
    return score;
}

MatchedFace Matched(const CataloguedFace& face, const PlatformFontRequest& request)
{
    MatchedFace out;
    out.file = face.file;
    out.index = face.index;
    out.embolden = request.weight >= kBoldWeight && face.weight < kBoldWeight;
    out.hasMatrix = request.italic && !face.italic;
    if (out.hasMatrix) out.matrix = kSyntheticOblique;
    out.family = face.families.empty() ? std::string() : face.families.front();
    out.namedFamily = HasFamilyName(face, request.faceName);
    return out;
}

} // namespace

std::optional<MatchedFace> MatchFace(const PlatformFontRequest& request)
{
    const FontLanguage& language = RequestLanguage(request);
    const CataloguedFace* best = nullptr;
    long bestScore = 0;
    for (const CataloguedFace& face : TheCatalogue()) {
        const long score = Score(face, request, language);
        if (best == nullptr || score > bestScore) {
            best = &face;
            bestScore = score;
        }
    }
    if (best == nullptr || (request.requireLanguage && !HasSample(*best, language.sample))) return std::nullopt;
    return Matched(*best, request);
}

void ReleaseFaceMatcher() { catalogue.reset(); }
