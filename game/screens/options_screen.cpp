// The options are a table of rows: each shows a caption and a value that Left and
// Right change, or opens another screen. Adding a row that opens a screen is one line
// of kRows: {UiText::Caption, nullptr, nullptr, &kThatScreen}.
#include "screens/options_screen.h"

#include "assets.h"
#include "screens/controls_screen.h"
#include "screens/replay_list_screen.h"
#include "screens/menu_keys.h"
#include "screens/ui_drawing.h"
#include "settings/player_settings.h"
#include "text/strings.h"

#include <korvex/graphics.h>
#include <korvex/text.h>

#include <iterator>
#include <string>

namespace {

// Builds the options menu from a constant table of rows. Each row pairs a caption with either a
// function that formats its current value and a function that changes it, or a screen to open. On
// each frame RunOptionsFrame first reads the menu keys, which move selected_row or act on the
// chosen row through ActOnRow, and then draws the frame and every row, so a change shows in the
// same frame. The value functions read SettingsInUse back, so the table keeps no copy of any
// setting. OpenOptions resets the selection each time the screen opens.
constexpr int kVolumeStep = 10;
constexpr int kCaptionX = 60;
constexpr int kValueX = 330;
constexpr int kFirstRowY = 100;
constexpr int kRowHeight = 40;

// A row is either a setting row (value and change set, opens null) or a screen row (value and
// change null, opens set). DrawRow picks its value text by whether value is null, and ActOnRow
// picks its action by opens and the direction.
struct OptionRow {
    UiText caption;
    std::string (*value)();        // what the row shows; null for a row that opens a screen
    void (*change)(int direction); // -1 Left, +1 Right (and Activate)
    const MenuScreen* opens;       // opened by Activate or Right
};

std::string LanguageValue() { return LanguageName(CurrentLanguage()); }

// Only two languages are offered here, so Left and Right both flip between them and the direction
// is ignored.
void ChangeLanguage(int)
{
    ChooseLanguage(CurrentLanguage() == Language::Japanese ? Language::English : Language::Japanese);
}

// The three full-screen choices in their order on screen: ask, always, never.
int FullScreenChoice()
{
    const std::optional<bool>& choice = SettingsInUse().fullScreen;
    // Maps unset to 0, true to 1 and false to 2. Both kNames and kChoices below are indexed in
    // this same order, so all three must change together.
    return !choice ? 0 : *choice ? 1 : 2;
}

std::string FullScreenValue()
{
    constexpr UiText kNames[] = {UiText::FullScreenAsk, UiText::FullScreenAlways, UiText::FullScreenNever};
    return UiString(kNames[FullScreenChoice()]);
}

void ChangeFullScreen(int direction)
{
    const std::optional<bool> kChoices[] = {std::nullopt, true, false};
    // Adding 3 before the modulo keeps the index non-negative. From ask (0), Left gives (0 - 1 +
    // 3) % 3 = 2, never; from never (2), Right gives (2 + 1 + 3) % 3 = 0, ask.
    ChooseFullScreen(kChoices[(FullScreenChoice() + direction + 3) % 3]);
}

std::string ScalingValue() { return ScalingName(SettingsInUse().scaling); }

// Cycles the scalings as the values 0..2, the same way ScalingName and the settings code index
// them; for example, value 2 with Right gives (2 + 1 + 3) % 3 = 0.
void ChangeScaling(int direction) { ChooseScaling(Scaling((int(SettingsInUse().scaling) + direction + 3) % 3)); }

std::string MusicValue() { return std::to_string(SettingsInUse().musicVolume); }

// Each press asks for one step of 10, so Right on a music volume of 90 asks for +10; the settings
// code clamps the result to 0..100 and ends the mute.
void ChangeMusic(int direction) { ChangeMusicVolume(direction * kVolumeStep); }

std::string EffectsValue() { return std::to_string(SettingsInUse().effectsVolume); }

void ChangeEffects(int direction) { ChangeEffectsVolume(direction * kVolumeStep); }

std::string MuteValue() { return UiString(SettingsInUse().muted ? UiText::On : UiText::Off); }

// Left and Right both toggle.
void ChangeMute(int) { ToggleMute(); }

// The order here is the order on screen and the order Up and Down walk; kRowCount follows the
// array's size, so adding a row needs no other change.
constexpr OptionRow kRows[] = {
    {UiText::Language, LanguageValue, ChangeLanguage, nullptr},
    {UiText::FullScreen, FullScreenValue, ChangeFullScreen, nullptr},
    {UiText::Scaling, ScalingValue, ChangeScaling, nullptr},
    {UiText::MusicVolume, MusicValue, ChangeMusic, nullptr},
    {UiText::EffectsVolume, EffectsValue, ChangeEffects, nullptr},
    {UiText::Mute, MuteValue, ChangeMute, nullptr},
    {UiText::Controls, nullptr, nullptr, &kControlsScreen},
    {UiText::Replays, nullptr, nullptr, &kReplayListScreen},
};
constexpr int kRowCount = int(std::size(kRows));

// The index into kRows of the highlighted row, kept between frames and held in 0..kRowCount-1 by
// the wrapping in ReadKeys.
int selected_row = 0;

void ActOnRow(const OptionRow& row, int direction)
{
    // Only a positive direction opens a screen, so Left on a screen row does nothing, since its
    // change is null. On a setting row, Activate acts like Right.
    if (row.opens != nullptr && direction > 0) OpenMenuScreen(*row.opens);
    else if (row.change != nullptr) row.change(direction);
}

// The keys of one frame; false when the screen closes.
bool ReadKeys()
{
    // Close is checked first, so a closing frame acts on no other key. The other keys can all be
    // handled in the same frame, in this order.
    if (MenuKeyPressed(MenuKey::Close)) return false;
    // Adding kRowCount - 1 instead of subtracting 1 keeps the modulo non-negative: with 8 rows, Up
    // from row 0 gives (0 + 7) % 8 = 7, the last row.
    if (MenuKeyPressed(MenuKey::Up)) selected_row = (selected_row + kRowCount - 1) % kRowCount;
    if (MenuKeyPressed(MenuKey::Down)) selected_row = (selected_row + 1) % kRowCount;
    if (MenuKeyPressed(MenuKey::Left)) ActOnRow(kRows[selected_row], -1);
    if (MenuKeyPressed(MenuKey::Right) || MenuKeyPressed(MenuKey::Activate)) ActOnRow(kRows[selected_row], 1);
    return true;
}

void DrawRow(int index)
{
    const OptionRow& row = kRows[index];
    const bool chosen = index == selected_row;
    // The chosen row is drawn in yellow and framed with a box and a > marker; the other rows are
    // white.
    const uint32_t colour = chosen ? GetColorCode(255, 224, 96) : GetColorCode(255, 255, 255);
    const int y = kFirstRowY + index * kRowHeight;
    if (chosen) DrawBox(kCaptionX - 40, y - 6, 620, y + kRowHeight - 8, GetColorCode(255, 224, 96), kOutline, 2);
    if (chosen) DrawTextWithFont(kCaptionX - 32, y, ">", colour, game_font, 0);
    DrawTextWithFont(kCaptionX, y, UiString(row.caption), colour, game_font, 0);
    // A setting row shows its value between arrows, such as "< 70 >"; a screen row shows ">>"
    // instead.
    const std::string value = row.value != nullptr ? "< " + row.value() + " >" : ">>";
    DrawTextWithFont(kValueX, y, value.c_str(), colour, game_font, 0);
}

void DrawOptions()
{
    DrawMenuFrame(UiString(UiText::OptionsTitle), UiString(UiText::OptionsHint));
    for (int i = 0; i < kRowCount; ++i) DrawRow(i);
}

void OpenOptions() { selected_row = 0; }

bool RunOptionsFrame()
{
    // Keys are read before drawing, so the highlight and the values already reflect this frame's
    // presses.
    const bool stays = ReadKeys();
    DrawOptions();
    return stays;
}

} // namespace

const MenuScreen kOptionsScreen = {OpenOptions, RunOptionsFrame};

bool OpenOptionsOnRequest(bool allowed)
{
    // Nothing opens while another menu screen is open or when the caller disallows it, so the key
    // cannot stack a second screen.
    if (!allowed || MenuScreenOpen() || !MenuKeyPressed(MenuKey::Open)) return false;
    OpenMenuScreen(kOptionsScreen);
    return true;
}

void DrawOptionsCaption(int left, int top)
{
    DrawTextOnPanel(left, top, UiString(UiText::OptionsCaption), small_font, GetColorCode(255, 255, 255));
}
