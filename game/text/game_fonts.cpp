// A named face is found only among faces with the language's characters, so a font of
// the Japanese gothic name that cannot be made means no Japanese face is installed.
#include "text/game_fonts.h"

#include "assets.h"
#include "screens/notice_overlay.h"

#include <korvex/text.h>

#include <cstdio>

namespace {

constexpr const char* kJapaneseFace = "ＭＳ ゴシック";

bool japanese_face_installed = true;

bool JapaneseFaceInstalled()
{
    const int probe = CreateFontToHandle(kJapaneseFace, 16, -1);
    if (probe == -1) return false;
    DeleteFontHandle(probe);
    return true;
}

} // namespace

void CreateGameFonts()
{
    game_font = CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1);
    small_font = CreateFontToHandle(nullptr, 16, -1);
    japanese_face_installed = JapaneseFaceInstalled();
    if (japanese_face_installed) return;
    std::fputs("vellantor: no Japanese font is installed (fonts-ipafont-gothic): every text is drawn in the "
               "desktop's default font, where Japanese characters cannot be shown\n",
               stderr);
    ShowNotice(NoticeKind::FontMissing, "The desktop's default font is used instead");
}

void DeleteGameFonts()
{
    DeleteFontHandle(game_font);
    DeleteFontHandle(small_font);
}

const char* DefaultFontFace() { return japanese_face_installed ? kJapaneseFace : ""; }
