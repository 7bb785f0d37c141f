#include "platform/internal/ShellServices.h"

#include "platform/internal/BackendServices.h"
#include "platform/internal/FontFace.h"
#include "platform/internal/Notices.h"
#include "platform/internal/SoundBackend.h"

namespace plat {

void CloseShellServices() {
    CloseFonts();
    for (const BackendServices* services : EveryBackendServices()) {
        services->sound.Close();
        services->shell.Close();
    }
    // After the openers: none tells a window of its failure any more.
    ForgetNotices();
}

} // namespace plat
