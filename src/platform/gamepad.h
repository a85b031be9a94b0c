#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/shell.h"

namespace platform {

// Every game controller SDL knows, opened as it comes and closed as it goes; each button press
// goes to the shell by SDL's name for the button ("a", "leftshoulder", "dpup").
//
// For the window tests only: BRELLON_TEST_PAD holds a script of button names and pauses in ms
// ("2500 a 300 dpright a"); a virtual controller is attached and presses the buttons in turn.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controller events; false for any other event.
    bool handle(const SDL_Event& ev, app::Shell& shell);
    // The test script: how long until its next step is due (-1: none), and running what is due.
    std::int64_t wait_ms() const;
    void run_due();

private:
    struct TestPad;
    void open(int device_index);
    void close(SDL_JoystickID id);

    bool ready_ = false;
    std::vector<SDL_GameController*> open_;
    std::unique_ptr<TestPad> test_;
};

}  // namespace platform
