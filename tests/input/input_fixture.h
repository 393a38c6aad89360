// A started engine driven through SDL's own event queue and virtual joysticks, the
// way a player's keys and pads reach it.
#pragma once

#include <korvex/core.h>
#include <korvex/input.h>
#include "log_capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include "posix_calls.h"
#include <vector>

class InputEngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("korvex-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        SetLogFolder(folder_.string());
        SetLogTimeStamps(0);
        ChangeWindowMode(1);
        // Lets a test attach a virtual pad before the engine starts.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }

    void TearDown() override
    {
        for (SDL_Joystick* joystick : opened_) SDL_JoystickClose(joystick);
        EngineShutdown();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        std::filesystem::remove_all(folder_);
    }

    static void StartEngine() { ASSERT_EQ(EngineStartup(), 0); }

    // Pumps until SDL's queue is empty, then once more: every pushed event is seen.
    static void PumpAll()
    {
        for (int i = 0; i < 100 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; ++i)
            PumpMessages();
        PumpMessages();
    }

    static void PushKey(SDL_Scancode scancode, bool down, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // The cursor moved to a point of the window.
    static void PushCursorAt(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void PushFocus(bool gained)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // A virtual game controller (SDL's automatic layout: buttons A, B, X, Y, Back,
    // Guide, Start, ...; axes left X, left Y, ...). Returns its joystick.
    SDL_Joystick* AttachPad()
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        opened_.push_back(joystick);
        return joystick;
    }

    // A virtual game controller of SDL's automatic layout with a name of its own and,
    // given a function, rumble motors: SDL calls it with the two motors' strengths.
    using RumbleFunction = int(SDLCALL*)(void* userdata, Uint16 low, Uint16 high);
    SDL_Joystick* AttachNamedPad(const char* name, RumbleFunction rumble, void* userdata)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = name;
        desc.userdata = userdata;
        desc.Rumble = rumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        opened_.push_back(joystick);
        return joystick;
    }

    // A virtual flight stick SDL knows no layout for: a plain joystick.
    SDL_Joystick* AttachJoystick(int buttons, int hats)
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_FALSE(SDL_IsGameController(index));
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        opened_.push_back(joystick);
        return joystick;
    }

    void DetachPad(SDL_Joystick* joystick)
    {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
            }
        }
    }

    std::filesystem::path folder_;
    LogCapture log_;
    std::vector<SDL_Joystick*> opened_;
};
