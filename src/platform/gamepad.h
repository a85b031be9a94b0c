#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/shell.h"
#include "platform/input_watch.h"

namespace platform {

// Every game controller SDL knows, opened as it comes and closed as it goes; each button press
// goes to the shell by SDL's name for the button ("a", "leftshoulder", "dpup").
//
// SDL would read the controllers by waking every millisecond while one is attached; here they
// are read when their device files have input (InputWatch), or every few milliseconds for one
// whose file cannot be watched, and the window sleeps in between.
//
// For the window tests only: BRELLON_TEST_PAD holds a script of button names and pauses in ms
// ("2500 a 300 dpright a"); a virtual controller is attached and presses the buttons in turn.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Reads the controllers, queueing their events, and notices controllers come or gone. The
    // window calls it each time it wakes, before taking the events.
    void update();
    // Takes the controller events; false for any other event.
    bool handle(const SDL_Event& ev, app::Shell& shell);
    // How long until the controllers want reading or the test script's next step is due (-1:
    // not until there is input), and running the step that is due.
    std::int64_t wait_ms() const;
    void run_due();

private:
    struct TestPad;
    void open(int device_index);
    void watch(SDL_GameController* c, int device_index);
    void close(SDL_JoystickID id);

    bool ready_ = false;
    std::vector<SDL_GameController*> open_;
    std::vector<SDL_JoystickID> polled_;  // controllers read on a clock, not on input
    std::unique_ptr<TestPad> test_;
    // The event that wakes the window when a watched controller has input; only one at a time
    // is in the queue.
    Uint32 input_event_ = 0;
    std::atomic<bool> input_queued_{false};
    InputWatch watch_;
};

}  // namespace platform
