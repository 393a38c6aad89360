// Keyboard, mouse and pads on SDL2: keyboard, mouse and device events from the
// window's event queue go to the engine's listener; pads are game controllers where
// SDL knows the layout, plain joysticks otherwise.
#include "platform/platform_input.h"
#include "platform/sdl/sdl_event_sink.h"
#include "platform/sdl/sdl_key_codes.h"

#include <algorithm>
#include <new>

// With a controller, joystick is the one the controller owns, so closing the controller closes it
// too.
struct PadDevice {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr; // null for a plain joystick
};

namespace {

constexpr Uint32 kPadSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

// A game controller's buttons in the pad's numbering, button 1 first.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// A game controller's D-pad buttons and the direction each one holds.
struct DpadButton {
    SDL_GameControllerButton button;
    uint8_t direction;
};
constexpr DpadButton kDpadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadHatUp},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadHatRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadHatDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadHatLeft},
};

// SDL's hat values use the same bits as the reading.
static_assert(SDL_HAT_UP == kPadHatUp && SDL_HAT_RIGHT == kPadHatRight && SDL_HAT_DOWN == kPadHatDown &&
              SDL_HAT_LEFT == kPadHatLeft);

// The default starter; on failure SDL's message goes into error and the pad systems stay down.
bool StartSdlPadSystems(std::string* error)
{
    // Pads keep reporting while another window has the focus; the engine decides
    // itself what to do while it is inactive.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(kPadSubsystems) == 0) return true;
    *error = SDL_GetError();
    return false;
}

// startPads can be swapped by PlatformSetPadSystemStarter; started records whether the pad systems
// came up.
struct SdlInputState {
    bool started = false; // the pad systems
    InputDeviceListener listener = nullptr;
    PadSystemStarter startPads = StartSdlPadSystems;
};

SdlInputState input;

// Events are dropped while no listener is set.
void Notify(InputDeviceEventKind kind, int value, int x = 0, int y = 0)
{
    if (input.listener != nullptr) input.listener({kind, value, x, y});
}

// SDL's buttons 1, 2 and 3 are left, middle and right; -1 for any other.
int MouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return kMouseButtonLeft;
    case SDL_BUTTON_RIGHT: return kMouseButtonRight;
    case SDL_BUTTON_MIDDLE: return kMouseButtonMiddle;
    default: return -1;
    }
}

void HandleMouseEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: Notify(InputDeviceEventKind::MouseMoved, 0, event.motion.x, event.motion.y); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons, such as the side buttons 4 and 5, are ignored entirely, without even a
        // move.
        const int button = MouseButton(event.button.button);
        if (button < 0) return;
        // A press or release also tells where the cursor is.
        Notify(InputDeviceEventKind::MouseMoved, 0, event.button.x, event.button.y);
        Notify(event.type == SDL_MOUSEBUTTONDOWN ? InputDeviceEventKind::MouseButtonDown
                                                 : InputDeviceEventKind::MouseButtonUp,
               button);
        return;
    }
    case SDL_MOUSEWHEEL: {
        // A flipped wheel is negated so a notch counts the same way on every device: y = 1 flipped
        // gives -1. Horizontal-only scrolls, with y 0, send nothing.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0) Notify(InputDeviceEventKind::MouseWheel, notches);
        return;
    }
    default: return;
    }
}

void HandleInputEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeats are dropped, so a held key gives one KeyDown.
        if (event.key.repeat != 0) return;
        const int keyCode = SdlScancodeToKeyCode(event.key.keysym.scancode);
        // Scancodes the engine has no key for map to 0 and are ignored.
        if (keyCode == 0) return;
        Notify(event.type == SDL_KEYDOWN ? InputDeviceEventKind::KeyDown : InputDeviceEventKind::KeyUp, keyCode);
        return;
    }
    // Every pad, controller or not, is announced as a joystick; the controller events
    // repeat those announcements and are not needed.
    case SDL_JOYDEVICEADDED: Notify(InputDeviceEventKind::PadAdded, event.jdevice.which); return;
    // Following SDL, which is a device index in the added event and an instance id in the removed
    // one.
    case SDL_JOYDEVICEREMOVED: Notify(InputDeviceEventKind::PadRemoved, event.jdevice.which); return;
    // Everything else, mouse events included, goes on to the mouse handler.
    default: HandleMouseEvent(event); return;
    }
}

int ClampAxis(int value) { return std::clamp(value, -32768, 32767); }

// axes[2] carries both triggers as one axis, left minus right: left fully in and right out gives
// 32767, the reverse gives -32767.
void ReadController(SDL_GameController* controller, PadReading* reading)
{
    const auto axis = [controller](SDL_GameControllerAxis which) {
        return int(SDL_GameControllerGetAxis(controller, which));
    };
    reading->axes[0] = axis(SDL_CONTROLLER_AXIS_LEFTX);
    reading->axes[1] = axis(SDL_CONTROLLER_AXIS_LEFTY);
    reading->triggers[0] = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    reading->triggers[1] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    reading->axes[2] = ClampAxis(reading->triggers[0] - reading->triggers[1]);
    reading->axes[3] = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    reading->axes[4] = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    // Slots follow kControllerButtons, so slot 0 is A and slot 9 the right stick.
    size_t slot = 0;
    for (const SDL_GameControllerButton button : kControllerButtons)
        reading->buttons[slot++] = SDL_GameControllerGetButton(controller, button) != 0;
    // Directions are ORed into the hat, which PlatformReadPad zeroed first: up and right held give
    // kPadHatUp | kPadHatRight.
    for (const DpadButton& dpad : kDpadButtons)
        if (SDL_GameControllerGetButton(controller, dpad.button) != 0) reading->hat |= dpad.direction;
}

// Axes and buttons beyond what the reading holds are ignored; only the first hat is read.
void ReadJoystick(SDL_Joystick* joystick, PadReading* reading)
{
    const int axes = std::min(SDL_JoystickNumAxes(joystick), kPadAxisCount);
    for (int i = 0; i < axes; ++i) reading->axes[i] = SDL_JoystickGetAxis(joystick, i);
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), kPadButtonSlots);
    for (int i = 0; i < buttons; ++i) reading->buttons[i] = SDL_JoystickGetButton(joystick, i) != 0;
    if (SDL_JoystickNumHats(joystick) > 0) reading->hat = SDL_JoystickGetHat(joystick, 0);
}

} // namespace

// Listener and sink are replaced on every call. The pad systems start once; after a failure
// started stays false and the next call tries again.
bool PlatformInputStart(InputDeviceListener listener, std::string* padError)
{
    input.listener = listener;
    SdlSetInputEventSink(HandleInputEvent);
    if (!input.started) input.started = input.startPads(padError);
    return input.started;
}

void PlatformSetPadSystemStarter(PadSystemStarter starter)
{
    // nullptr restores the SDL starter.
    input.startPads = starter != nullptr ? starter : StartSdlPadSystems;
}

void PlatformInputStop()
{
    SdlSetInputEventSink(nullptr);
    input.listener = nullptr;
    if (!input.started) return;
    SDL_QuitSubSystem(kPadSubsystems);
    input.started = false;
}

// A negative count from SDL, which is an error, is reported as 0.
int PlatformPadDeviceCount() { return input.started ? std::max(SDL_NumJoysticks(), 0) : 0; }

int PlatformPadDeviceId(int deviceIndex)
{
    return input.started ? int(SDL_JoystickGetDeviceInstanceID(deviceIndex)) : -1;
}

// A device SDL knows the layout of is opened as a game controller, any other as a plain joystick.
PadDevice* PlatformOpenPad(int deviceIndex, PadDeviceInfo* info)
{
    if (!input.started) return nullptr;
    PadDevice* pad = new (std::nothrow) PadDevice;
    if (pad == nullptr) return nullptr;
    if (SDL_IsGameController(deviceIndex)) {
        pad->controller = SDL_GameControllerOpen(deviceIndex);
        if (pad->controller != nullptr) pad->joystick = SDL_GameControllerGetJoystick(pad->controller);
    } else {
        pad->joystick = SDL_JoystickOpen(deviceIndex);
    }
    // A failed open is cleaned up through PlatformClosePad, which copes with neither handle set.
    if (pad->joystick == nullptr) {
        PlatformClosePad(pad);
        return nullptr;
    }
    const char* name = SDL_JoystickName(pad->joystick);
    const char* layout = pad->controller != nullptr ? SDL_GameControllerName(pad->controller) : nullptr;
    info->registeredName = name != nullptr ? name : "";
    // Without a controller name the product name repeats the registered one.
    info->productName = layout != nullptr ? layout : info->registeredName;
    return pad;
}

void PlatformClosePad(PadDevice* pad)
{
    if (pad == nullptr) return;
    // The joystick is closed on its own only for a plain joystick, since the controller owns its
    // own.
    if (pad->controller != nullptr) SDL_GameControllerClose(pad->controller);
    else if (pad->joystick != nullptr) SDL_JoystickClose(pad->joystick);
    delete pad;
}

// pad must not be null.
int PlatformPadId(const PadDevice* pad) { return int(SDL_JoystickInstanceID(pad->joystick)); }

void PlatformUpdatePads()
{
    // Refreshes the joystick state that PlatformReadPad reads.
    if (input.started) SDL_JoystickUpdate();
}

bool PlatformReadPad(const PadDevice* pad, PadReading* reading)
{
    *reading = PadReading{};
    // A detached pad returns false with an all-zero reading.
    if (!SDL_JoystickGetAttached(pad->joystick)) return false;
    if (pad->controller != nullptr) ReadController(pad->controller, reading);
    else ReadJoystick(pad->joystick, reading);
    return true;
}

bool PlatformRumblePad(const PadDevice* pad, uint16_t strength, uint32_t milliseconds, std::string* error)
{
    // A game controller rumbles through SDL's controller layer; a plain joystick through
    // the joystick layer beneath it.
    SDL_GameController* controller = pad->controller;
    const bool hasRumble = controller != nullptr ? SDL_GameControllerHasRumble(controller) == SDL_TRUE
                                                 : SDL_JoystickHasRumble(pad->joystick) == SDL_TRUE;
    if (!hasRumble) {
        *error = "the device has no rumble motors";
        return false;
    }
    // Both motors run at the same strength.
    const int result = controller != nullptr ? SDL_GameControllerRumble(controller, strength, strength, milliseconds)
                                             : SDL_JoystickRumble(pad->joystick, strength, strength, milliseconds);
    if (result == 0) return true;
    *error = SDL_GetError();
    return false;
}
