/*
 * Starts and ends the platform layer around one active backend, and holds the pointers through
 * which other code reaches it. Init builds the chosen backend and publishes it only once it has
 * started; while that pointer is set the layer counts as up, and GetScreenSize and IsWindowThread
 * go by it. Shutdown undoes this on the same thread, and afterwards Init may be called again.
 */
#include "platform/Platform.h"
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/internal/Backend.h"
#include "platform/internal/InputTranslator.h"
#include "platform/internal/Lifecycle.h"
#include "platform/internal/Queue.h"
#include "platform/internal/BackendServices.h"
#include "platform/internal/ShellServices.h"
#include "platform/internal/WindowState.h"

namespace plat {
namespace {

std::atomic<NativeBackend*> gNative{nullptr};
std::atomic<const BackendServices*> gServices{nullptr};
std::atomic<std::thread::id> gWindowThread{};
std::atomic<bool> gStartFailureSaid{false};
std::mutex gStepsMutex;
std::vector<void (*)()> gShutdownSteps;

} // namespace

NativeBackend* ActiveBackend() {
    return gNative;
}

void NoteStartFailureSaid() {
    gStartFailureSaid = true;
}

bool InitFailureSaid() {
    return gStartFailureSaid;
}

void AddShutdownStep(void (*step)()) {
    std::lock_guard<std::mutex> hold(gStepsMutex);
    gShutdownSteps.push_back(step);
}

bool Init(Backend backend) {
    if (gNative)
        return false;
    const BackendServices& chosen = backend == Backend::Sdl ? SdlServices() : HeadlessServices();
    NativeBackend* native = chosen.newNative();
    gServices = &chosen;
    gWindowThread = std::this_thread::get_id();
    // Cleared before Start, so that a note made while the backend starts is still there when Init
    // fails.
    gStartFailureSaid = false;
    if (!native->Start()) {
        delete native;
        gWindowThread = std::thread::id{};
        return false;
    }
    gNative = native;
    // The services end with the layer, whatever was used of them.
    AddShutdownStep(&CloseShellServices);
    return true;
}

void Shutdown() {
    NativeBackend* native = gNative;
    if (!native || !IsWindowThread())
        return;
    // gNative stays set while the windows and the steps go, so that they can still reach the
    // backend.
    DestroyAllWindows();
    std::vector<void (*)()> steps;
    {
        std::lock_guard<std::mutex> hold(gStepsMutex);
        // Taken out under the lock and run without it, so a step may itself call AddShutdownStep;
        // what it adds waits for the next Shutdown. The newest runs first, which puts
        // CloseShellServices after the steps added later than Init.
        steps.swap(gShutdownSteps);
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        (*it)();
    // No other thread's post reaches the backend once the queue has been cleared after this.
    gNative = nullptr;
    ClearQueue();
    ResetInput();
    native->Stop();
    delete native;
    gWindowThread = std::thread::id{};
}

const BackendServices& ActiveServices() {
    const BackendServices* services = gServices;
    // Headless services answer until the first Init; its choice then outlives a failed start and
    // Shutdown.
    return services ? *services : HeadlessServices();
}

std::array<const BackendServices*, 2> EveryBackendServices() {
    return {&SdlServices(), &HeadlessServices()};
}

void GetScreenSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (NativeBackend* native = gNative)
        native->ScreenSize(width, height);
}

bool IsWindowThread() {
    return gNative && gWindowThread.load() == std::this_thread::get_id();
}

} // namespace plat
