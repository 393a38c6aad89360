// The system's face matcher behind font_faces.cpp: fontconfig on Linux, the faces in
// the Fonts folders on Windows. Both match a face name with the language of the
// request's character set and compare family names ignoring case and blanks.
#pragma once

#include "platform/freetype/font_faces.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

struct FontLanguage {
    const char* tag;
    uint32_t sample; // a character every face of the language has
};

// The language of the request's character set.
inline const FontLanguage& RequestLanguage(const PlatformFontRequest& request)
{
    // By character set index.
    static constexpr FontLanguage kLanguages[] = {
        {"ja", 0x3042}, {"ja", 0x3042}, {"ko", 0xAC00}, {"zh-tw", 0x4E2D}, {"zh-cn", 0x4E2D},
    };
    return kLanguages[std::clamp(request.charSetIndex, 0, 4)];
}

inline std::string WithoutBlanks(const char* text)
{
    std::string kept(text);
    std::erase(kept, ' ');
    return kept;
}

// The face that fits the request best; nothing when none fits.
std::optional<MatchedFace> MatchFace(const PlatformFontRequest& request);
// Lets go of what the matcher holds (fontconfig's configuration, the catalogue of faces).
void ReleaseFaceMatcher();
