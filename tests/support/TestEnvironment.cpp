// Linked into every test program: tests run headless, with SDL's dummy video and audio drivers and the
// build's assets, unless the caller's environment says otherwise.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("ZAREZORA_ASSETS_DIR", ZAREZORA_ASSETS_DIR, 0);
    }
};

const TestEnvironment environment;

} // namespace
