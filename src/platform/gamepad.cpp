// Game controllers: any SDL knows a mapping for, hot-plugged.
#include "platform/gamepad.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace platform {

// The test script's player: a virtual controller and the steps still to come. Each step runs on
// the UI thread, from an event SDL's timer thread pushes when the step is due.
struct Gamepads::TestPad {
    SDL_Joystick* joystick = nullptr;
    Uint32 event_type = 0;
    SDL_TimerID timer = 0;
    std::vector<std::string> steps;
    std::size_t next = 0;
    int held = -1;  // the button down, released at the next step

    static Uint32 due(Uint32, void* param) {
        SDL_Event ev{};
        ev.type = static_cast<TestPad*>(param)->event_type;
        SDL_PushEvent(&ev);
        return 0;
    }
    void after(Uint32 ms) { timer = SDL_AddTimer(ms == 0 ? 1 : ms, &TestPad::due, this); }

    void step() {
        timer = 0;
        if (held >= 0) {
            SDL_JoystickSetVirtualButton(joystick, held, SDL_RELEASED);
            held = -1;
        }
        while (next < steps.size()) {
            const std::string& s = steps[next++];
            char* end = nullptr;
            const long ms = std::strtol(s.c_str(), &end, 10);
            if (end && *end == '\0' && ms >= 0) return after(static_cast<Uint32>(ms));
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(s.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID) {
                std::fprintf(stderr, "brellon: test pad: no button %s\n", s.c_str());
                continue;
            }
            SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
            held = b;
            // Down long enough for the controller to report it before it comes up.
            return after(40);
        }
    }
};

Gamepads::Gamepads() {
    const char* script = SDL_getenv("BRELLON_TEST_PAD");
    const bool testing = script && *script;
    // The test's window may not hold the input focus; a real pad stays quiet in the background.
    if (testing) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ready_ = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 ||
             SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_ || !testing) return;
    auto t = std::make_unique<TestPad>();
    std::istringstream in(script);
    for (std::string w; in >> w;) t->steps.push_back(w);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every button present, so the virtual button i is the controller's button i.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Brellon test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    t->joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    t->event_type = SDL_RegisterEvents(1);
    if (!t->joystick || t->event_type == static_cast<Uint32>(-1)) {
        std::fprintf(stderr, "brellon: test pad: %s\n", SDL_GetError());
        return;
    }
    test_ = std::move(t);
    test_->after(1);
}

Gamepads::~Gamepads() {
    if (test_) {
        if (test_->timer) SDL_RemoveTimer(test_->timer);
        SDL_JoystickClose(test_->joystick);
    }
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

void Gamepads::open(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    for (SDL_GameController* c : open_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    }
    if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) open_.push_back(c);
}

void Gamepads::close(SDL_JoystickID id) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            open_.erase(it);
            return;
        }
    }
}

bool Gamepads::handle(const SDL_Event& ev, app::Shell& shell) {
    if (!ready_) return false;
    if (test_ && ev.type == test_->event_type) {
        test_->step();
        return true;
    }
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(ev.cbutton.button));
            if (name) shell.pad(name);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
