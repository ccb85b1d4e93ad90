// Process-wide settings of the test binary: SDL's dummy video and audio drivers (no display or
// sound card on the machines that run the tests) and no leak report from the sanitizer, whose
// findings in the system libraries (fontconfig, SDL) are not ours to fix.
#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
const bool kDriversSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
