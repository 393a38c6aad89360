// The open screens are a short stack; only the top one runs.
#include "screens/menu_screens.h"

#include "screens/menu_keys.h"

#include <vector>

namespace {

// Holds pointers to screens it does not own; the top screen is the last element.
std::vector<const MenuScreen*> open_screens;

} // namespace

void OpenMenuScreen(const MenuScreen& screen)
{
    open_screens.push_back(&screen);
    QuietMenuKeysForAFrame();
    if (screen.open != nullptr) screen.open();
}

bool MenuScreenOpen() { return !open_screens.empty(); }

void RunMenuScreenFrame()
{
    if (open_screens.empty()) return;
    const MenuScreen* top = open_screens.back();
    BeginMenuKeysFrame();
    const bool stays = top->runFrame();
    // If runFrame opened another screen or closed them all, the stack stays as that call left it;
    // only a top still in place is popped.
    if (stays || open_screens.empty() || open_screens.back() != top) return;
    open_screens.pop_back();
    QuietMenuKeysForAFrame();
}

void CloseMenuScreens()
{
    open_screens.clear();
    QuietMenuKeysForAFrame();
}
