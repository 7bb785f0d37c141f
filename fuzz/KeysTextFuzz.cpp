// The key bindings' text ("keys.dat") on arbitrary bytes, read alone, with no game window, over
// the default codes: every code names a key (1 to 255), and the text of the codes reads back as
// them.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzCheck.h"
#include "games/floatrix/AGameFloatrixSave.h"
#include "platform/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Check;
    int32_t codes[4] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_DOWN, plat::VK_UP};
    ReadKeyCodes(std::string(reinterpret_cast<const char*>(data), size), codes);
    for (int32_t code : codes)
        Check(code >= 1 && code <= 255);
    const std::string written = KeyCodesText(codes);
    int32_t again[4] = {1, 1, 1, 1};
    ReadKeyCodes(written, again);
    for (int i = 0; i < 4; ++i)
        Check(again[i] == codes[i]);
    Check(KeyCodesText(again) == written);
    return 0;
}
