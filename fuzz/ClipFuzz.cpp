// The clip reader on arbitrary bytes. Whatever it accepts is then attached to a window, stepped
// through its frames and commands, composed (with the blender) and released: no input may crash,
// leak or read outside a buffer.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

OWindow* gWindow = nullptr;
uint64_t gWindowSerial = 0;

OWindow* Window() {
    if (gWindow == nullptr || !IsWindowAlive(gWindow, gWindowSerial)) {
        gWindowTemplate.clientWidth = 64;
        gWindowTemplate.clientHeight = 48;
        gWindow = new OWindow(nullptr);
        gWindow->Start();
        gWindowSerial = gWindow->serial;
    }
    return gWindow;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::Init(plat::Backend::Headless);
    EngineUseManualTicks(true);
    plat::headless::SetTime(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineLockGuard lock;
    OWindow* window = Window();
    OClip* clip = new OClip;
    const uint64_t serial = clip->Serial();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const bool ok = clip->ReadStream(in, -1);
    if (ok && IsGraphAlive(clip, serial)) {
        window->AddGraph(clip);
        for (uint32_t step = 1; step <= 8 && IsGraphAlive(clip, serial); ++step) {
            clip->Tick(1000 + 100 * step);
            window->Present(false);
        }
    }
    if (IsGraphAlive(clip, serial)) clip->Release();
    window->Present(true);
    return 0;
}
