// Engine windows on the headless backend for the tests: manual tick passes, a settable clock,
// solid sheets to draw, and read-back of what a window presented.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "engine/OBitmap.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the given logical size and background, started unless asked otherwise.
    OWindow* NewWindow(int width = 200, int height = 100, uint32_t back = 0x000000,
                       OWindow* owner = nullptr, bool start = true);
    // A bitmap filled with one pixel value (0xRRGGBB, as read back), attached at (x, y, z).
    // Its key is a colour it does not use, so every pixel is drawn.
    OBitmap* NewSheet(OWindow* window, double x, double y, int width, int height, uint32_t rgb,
                      double z = 0);
    // Delivers everything queued for the window thread.
    void Pump();
    // The pixel (0xRRGGBB) last presented at client (x, y).
    uint32_t Shown(OWindow* window, int x, int y);
};

// Pixel values used by the tests (0xRRGGBB).
enum : uint32_t { RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, GREY = 0x808080 };
