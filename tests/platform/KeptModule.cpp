// A module that keeps a block in a global of its own and never frees it, as drivers do.
#include <cstdlib>

namespace {

void* gBlock = std::calloc(56, 1);

} // namespace

extern "C" void* KeptModuleBlock() {
    return gBlock;
}
