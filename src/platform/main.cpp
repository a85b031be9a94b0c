// Brellon.
#include "platform/platform.h"

int main(int, char**) {
    // The value run_game returns becomes the process's exit status, unchanged.
    return platform::run_game();
}
