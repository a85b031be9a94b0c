// Game controllers: any SDL knows a mapping for, hot-plugged.
#include "platform/gamepad.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace platform {

namespace {

// How often a controller whose device file cannot be watched is read: its presses arrive up to
// this late.
constexpr std::int64_t poll_ms = 8;

}  // namespace

// The test script's player: a virtual controller and the steps still to come, run by the
// window's own loop so that nothing wakes it from another thread.
struct Gamepads::TestPad {
    SDL_Joystick* joystick = nullptr;
    std::vector<std::string> steps;
    std::size_t next = 0;
    Uint64 due = 0;
    int held = -1;  // the button down, released at the next step

    void step() {
        if (held >= 0) {
            SDL_JoystickSetVirtualButton(joystick, held, SDL_RELEASED);
            held = -1;
        }
        while (next < steps.size()) {
            const std::string& s = steps[next++];
            char* end = nullptr;
            const long ms = std::strtol(s.c_str(), &end, 10);
            if (end && *end == '\0' && ms >= 0) {
                due = SDL_GetTicks64() + static_cast<Uint64>(ms);
                return;
            }
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(s.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID) {
                std::fprintf(stderr, "brellon: test pad: no button %s\n", s.c_str());
                continue;
            }
            SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
            held = b;
            // Down long enough for the controller to report it before it comes up.
            due = SDL_GetTicks64() + 40;
            return;
        }
        due = 0;
    }
};

Gamepads::Gamepads()
    : watch_([this] {
          if (input_queued_.exchange(true)) return;
          SDL_Event e{};
          e.type = input_event_;
          SDL_PushEvent(&e);
      }) {
    const char* script = SDL_getenv("BRELLON_TEST_PAD");
    const bool testing = script && *script;
    // The test's window may not hold the input focus; a real pad stays quiet in the background.
    if (testing) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Read by update(), not by every wait for events.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    ready_ = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 ||
             SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (ready_) input_event_ = SDL_RegisterEvents(1);
    if (input_event_ == static_cast<Uint32>(-1)) input_event_ = 0;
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
    if (!t->joystick) {
        std::fprintf(stderr, "brellon: test pad: %s\n", SDL_GetError());
        return;
    }
    t->due = SDL_GetTicks64();
    test_ = std::move(t);
}

std::int64_t Gamepads::wait_ms() const {
    std::int64_t wait = polled_.empty() ? -1 : poll_ms;
    if (test_ && test_->due != 0) {
        const Uint64 now = SDL_GetTicks64();
        const std::int64_t step =
            test_->due <= now ? 0 : static_cast<std::int64_t>(test_->due - now);
        wait = wait < 0 ? step : std::min(wait, step);
    }
    return wait;
}

void Gamepads::run_due() {
    if (test_ && test_->due != 0 && test_->due <= SDL_GetTicks64()) {
        test_->step();
        update();
    }
}

void Gamepads::update() {
    if (!ready_) return;
    // Input that comes while SDL reads is either read now or wakes the window again.
    input_queued_ = false;
    SDL_GameControllerUpdate();
}

Gamepads::~Gamepads() {
    if (test_) SDL_JoystickClose(test_->joystick);
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

void Gamepads::open(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    for (SDL_GameController* c : open_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    }
    if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) {
        open_.push_back(c);
        watch(c, device_index);
    }
}

// A real controller's device file is watched for input; the test's virtual one is pressed by
// run_due(), which reads it at once.
void Gamepads::watch(SDL_GameController* c, int device_index) {
    if (SDL_JoystickIsVirtual(device_index)) return;
    SDL_Joystick* j = SDL_GameControllerGetJoystick(c);
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    const char* path = SDL_JoystickPath(j);
    const int fd = path && input_event_ ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0 || !watch_.add(id, fd)) polled_.push_back(id);
}

void Gamepads::close(SDL_JoystickID id) {
    watch_.remove(id);
    std::erase(polled_, id);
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
    // The controllers were read when the window woke for it.
    if (input_event_ && ev.type == input_event_) return true;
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
