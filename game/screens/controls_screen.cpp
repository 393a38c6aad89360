// Each control is one text of the game's texts, its keys and what they do parted by a
// tab, drawn in two columns.
#include "screens/controls_screen.h"

#include "assets.h"
#include "screens/menu_keys.h"
#include "screens/ui_drawing.h"
#include "text/strings.h"

#include <korvex/graphics.h>
#include <korvex/text.h>

#include <string>

namespace {

// The rows are drawn in this order, 26 pixels apart from y = 96, so the twelfth row sits at 96 +
// 11 × 26 = 382.
constexpr UiText kControls[] = {
    UiText::ControlFly,         UiText::ControlFire,          UiText::ControlStart,
    UiText::ControlPause,       UiText::ControlGiveUp,        UiText::ControlQuit,
    UiText::ControlOptions,     UiText::ControlFullScreen,    UiText::ControlEffectsVolume,
    UiText::ControlMusicVolume, UiText::ControlMute,          UiText::ControlScreenshot,
};
constexpr int kKeysX = 40;
constexpr int kActionX = 250;
constexpr int kFirstLineY = 96;
constexpr int kLineHeight = 26;

// The keys are the text before the first tab, in yellow at x = 40; the action is what follows it,
// in white at x = 250. A text without a tab is drawn whole as keys, with an empty action.
void DrawControl(UiText control, int y)
{
    const std::string text = UiString(control);
    const size_t tab = text.find('\t');
    const std::string keys = text.substr(0, tab);
    const std::string action = tab == std::string::npos ? "" : text.substr(tab + 1);
    DrawTextWithFont(kKeysX, y, keys.c_str(), GetColorCode(255, 224, 96), small_font, 0);
    DrawTextWithFont(kActionX, y, action.c_str(), GetColorCode(255, 255, 255), small_font, 0);
}

void DrawControls()
{
    DrawMenuFrame(UiString(UiText::ControlsTitle), UiString(UiText::ControlsHint));
    int y = kFirstLineY;
    for (const UiText control : kControls) {
        DrawControl(control, y);
        y += kLineHeight;
    }
}

bool RunControlsFrame()
{
    // The keys are read before drawing, and this frame is drawn even when Close or Activate ends
    // the screen.
    const bool stays = !MenuKeyPressed(MenuKey::Close) && !MenuKeyPressed(MenuKey::Activate);
    DrawControls();
    return stays;
}

} // namespace

// No open step: the screen draws everything afresh in each frame.
const MenuScreen kControlsScreen = {nullptr, RunControlsFrame};
