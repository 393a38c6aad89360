// The default font: its settings, the font made from them (made again before the next
// draw with it after a setting changed, so settings changed together cost one rebuild),
// and the font initialisation run when the graphics open and close.
#include "text/fonts.h"
#include "text/text_subsystem.h"

#include <korvex/text.h>

#include "core/run_state.h"
#include "core/log.h"

#include <optional>
#include <string>

namespace {

struct DefaultFontSettings {
    std::string faceName;
    int size = 16;
    int thickness = 6;
    int fontType = 0;
    int charSetIndex = 0;
    int edgeSize = 1;
    int italic = 0;
    int spacing = 0;
};

DefaultFontSettings defaults;
int defaultHandle = -1;

// The default font's size and thickness kept across a screen-mode change, which closes
// and reopens the graphics while the engine runs.
struct KeptSize {
    bool kept = false;
    int size = 0, thickness = 0;
};
KeptSize keptAcrossModeChange;

bool Matches(const FontParameters& font, const DefaultFontSettings& wanted)
{
    return font.faceName == wanted.faceName && font.fontType == wanted.fontType && font.size == wanted.size &&
           font.thickness == wanted.thickness && font.charSetIndex == wanted.charSetIndex &&
           font.edgeSize == wanted.edgeSize && font.italic == wanted.italic;
}

FontParameters ParametersFrom(const DefaultFontSettings& settings)
{
    const int edgeSize = (settings.fontType & kFontTypeEdge) != 0 ? settings.edgeSize : -1;
    return {settings.faceName, settings.size, settings.thickness, settings.fontType, settings.charSetIndex, edgeSize,
            settings.italic};
}

int CreateFromSettings(const DefaultFontSettings& settings)
{
    const FontParameters made = ParametersFrom(settings);
    return CreateFontToHandle(made.faceName.c_str(), made.size, made.thickness, made.fontType, made.charSetIndex,
                              made.edgeSize, made.italic, -1, -1);
}

// Deletes every font and makes the default font again, as it was if it existed.
void InitialiseFonts()
{
    LogWrite("フォントの初期化を行います\n");
    LogIndent();
    std::optional<FontParameters> remembered;
    if (const FontData* font = LookupFont(defaultHandle)) remembered = ParametersOf(*font);
    DeleteAllFonts();
    DefaultFontSettings settings = defaults;
    if (remembered) {
        settings.faceName = remembered->faceName;
        settings.size = remembered->size;
        settings.thickness = remembered->thickness;
        settings.fontType = remembered->fontType;
        settings.charSetIndex = remembered->charSetIndex;
        settings.edgeSize = remembered->edgeSize;
        settings.italic = remembered->italic;
    } else {
        settings.faceName.clear();
    }
    defaultHandle = CreateFromSettings(settings);
    LogUnindent();
    LogWrite("フォントの初期化は正常に終了しました\n");
}

} // namespace

void ResetDefaultFontSettings()
{
    defaults = DefaultFontSettings{};
    defaultHandle = -1;
}

int DefaultFontHandle() { return defaultHandle; }

int EnsureDefaultFont()
{
    const FontData* font = LookupFont(defaultHandle);
    if (font != nullptr && Matches(ParametersOf(*font), defaults)) return 0;
    defaultHandle = RemakeFont(defaultHandle, ParametersFrom(defaults));
    if (FontData* made = LookupFont(defaultHandle)) made->spacing = defaults.spacing;
    return defaultHandle == -1 ? -1 : 0;
}

int SetDefaultFontSize(int size)
{
    defaults.size = size == -1 ? 16 : size;
    return 0;
}

int SetDefaultFontSizeThickness(int size, int thickness)
{
    defaults.size = size == -1 ? 16 : size;
    defaults.thickness = thickness == -1 ? 6 : thickness;
    return 0;
}

int ChangeDefaultFont(const char* faceName, int charSet)
{
    defaults.faceName = faceName != nullptr ? faceName : "";
    defaults.charSetIndex = charSet == -1 ? 0 : charSet;
    return 0;
}

void FontStartup()
{
    DeleteAllFonts();
    ResetDefaultFontSettings();
    InitialiseFonts();
    if (keptAcrossModeChange.kept) SetDefaultFontSizeThickness(keptAcrossModeChange.size, keptAcrossModeChange.thickness);
    keptAcrossModeChange = KeptSize{};
}

void FontShutdown()
{
    // The settings, which a font not yet made again for them would not show.
    if (LookupFont(defaultHandle) != nullptr && !CurrentRunState().shutdownRunning)
        keptAcrossModeChange = {true, defaults.size, defaults.thickness};
    InitialiseFonts();
    ReleaseFont(defaultHandle);
    defaultHandle = -1;
    PlatformReleaseFontLibrary();
}
