// The faces fonts are made from, kept between fonts: what fontconfig matched for each
// request and the FreeType face opened on each matched file. Fonts are made again
// whenever a setting changes, and matching and opening take a millisecond or more each,
// while one open face serves any number of sizes.
#pragma once

#include "platform/platform_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

struct MatchedFace {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool hasMatrix = false;
    FcMatrix matrix{};
    std::string family;
    bool namedFamily = false; // one of the face's family names is the one asked for
};

// The face fontconfig finds for the request (matched once, then remembered); false when
// none fits.
bool FindFace(const PlatformFontRequest& request, MatchedFace* out);
// The face opened on the matched file, shared with every other font made from it; null
// when the file cannot be opened. Each acquired face is released once.
FT_Face AcquireFace(const MatchedFace& matched);
void ReleaseFace(FT_Face face);
// Forgets the matches and closes the faces no font uses.
void ForgetFaces();
