// Real fonts opened ahead of their first use on a thread of their own: the first CreateFont finds
// the font open or waits for its opening, and the layer's end waits for a preparation under way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include "platform/Font.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/internal/FontFace.h"
#include "platform/internal/ShellServices.h"

namespace {

class FontPreparation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::Init(plat::Backend::Sdl)); }
    void TearDown() override {
        plat::HoldFontPreparationsForTest(false);
        plat::CloseShellServices();
        plat::Shutdown();
    }

    static plat::FontRequest Request(const char* face, int height) {
        plat::FontRequest wanted;
        wanted.face = face;
        wanted.height = height;
        return wanted;
    }

    static int Width(plat::FontId font, const char* text) {
        int cx = -1, cy = -1;
        EXPECT_TRUE(plat::GetTextExtent(font, text, static_cast<int>(std::strlen(text)), cx, cy));
        return cx;
    }

    // Lets held preparations go after a while, from another thread.
    static std::thread ReleaseLater() {
        return std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            plat::HoldFontPreparationsForTest(false);
        });
    }
};

TEST_F(FontPreparation, TheFirstUseWaitsForTheOpeningUnderWayAndGetsTheSameFont) {
    const plat::FontRequest label = Request("Arial", 20);
    plat::HoldFontPreparationsForTest(true);
    plat::PrepareFont(label); // returns while the opening is held
    std::thread release = ReleaseLater();
    const uint64_t opened = plat::headless::FontsOpenedOnFirstUse();
    const plat::FontId prepared = plat::CreateFont(label);
    release.join();
    ASSERT_NE(prepared, 0u);
    EXPECT_EQ(plat::headless::FontsOpenedOnFirstUse(), opened) << "opened again on first use";
    // A font not prepared is opened when it is asked for.
    EXPECT_NE(plat::CreateFont(Request("Courier New", 20)), 0u);
    EXPECT_EQ(plat::headless::FontsOpenedOnFirstUse(), opened + 1);

    // The same face and metrics as the font opened when first asked for.
    const int width = Width(prepared, "Hello, World");
    int cx = 0, cell = 0;
    ASSERT_TRUE(plat::GetTextExtent(prepared, "", 0, cx, cell));
    plat::CloseShellServices();
    const plat::FontId onFirstUse = plat::CreateFont(label);
    EXPECT_EQ(Width(onFirstUse, "Hello, World"), width);
    int cellOnFirstUse = 0;
    ASSERT_TRUE(plat::GetTextExtent(onFirstUse, "", 0, cx, cellOnFirstUse));
    EXPECT_EQ(cellOnFirstUse, cell);
}

TEST_F(FontPreparation, TheLayersEndWaitsForAPreparationUnderWayAndItLeavesNothing) {
    const plat::FontRequest label = Request("Arial", 20);
    plat::HoldFontPreparationsForTest(true);
    plat::PrepareFont(label);
    std::atomic<bool> letGo{false};
    std::thread release([&letGo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        letGo = true;   // before the release: the preparation cannot end without it
        plat::HoldFontPreparationsForTest(false);
    });
    plat::CloseShellServices();
    EXPECT_TRUE(letGo) << "the layer ended while the preparation was still held";
    release.join();
    // Nothing of the ended run is found: the font is opened on its first use.
    const uint64_t opened = plat::headless::FontsOpenedOnFirstUse();
    EXPECT_NE(plat::CreateFont(label), 0u);
    EXPECT_EQ(plat::headless::FontsOpenedOnFirstUse(), opened + 1);
}

} // namespace
