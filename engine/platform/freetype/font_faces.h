// The faces fonts are made from, kept between fonts: what the system's matcher found for each
// request and the FreeType face opened on each matched file. Fonts are made again
// whenever a setting changes, and matching and opening take a millisecond or more each,
// while one open face serves any number of sizes.
#pragma once

#include "platform/platform_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// A face's slant as a 2x2 transform of its outlines (xx, xy, yx, yy).
struct FaceMatrix {
    double xx = 1, xy = 0, yx = 0, yy = 1;
};

struct MatchedFace {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool hasMatrix = false;
    FaceMatrix matrix{};
    std::string family;
    bool namedFamily = false; // one of the face's family names is the one asked for
};

// The face the matcher finds for the request (matched once, then remembered); false when
// none fits.
bool FindFace(const PlatformFontRequest& request, MatchedFace* out);
// The face opened on the matched file, shared with every other font made from it; null
// when the file cannot be opened. Each acquired face is released once.
FT_Face AcquireFace(const MatchedFace& matched);
void ReleaseFace(FT_Face face);
// Forgets the matches and closes the faces no font uses.
void ForgetFaces();
