// Modules that a library unloads are kept mapped, so that the leak check at exit still sees what
// they hold (this program, built with the sanitizers, fails at exit when the block goes unseen).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include "platform/internal/Modules.h"

namespace {

TEST(KeptModules, ModuleUnloadedByItsUserStaysMappedWithWhatItHolds) {
    void* handle = ::dlopen(KEPT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    auto block = reinterpret_cast<void* (*)()>(::dlsym(handle, "KeptModuleBlock"));
    ASSERT_NE(block, nullptr);
    void* held = block();
    EXPECT_NE(held, nullptr);

    plat::KeepLoadedModules();
    EXPECT_EQ(::dlclose(handle), 0);
    void* again = ::dlopen(KEPT_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(again, nullptr) << "the module was unloaded";
    EXPECT_EQ(reinterpret_cast<void* (*)()>(::dlsym(again, "KeptModuleBlock"))(), held);
    ::dlclose(again);
}

} // namespace
