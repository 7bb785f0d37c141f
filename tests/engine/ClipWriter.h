// Builds clip files in memory for the tests: images of one colour (or given rows) and frames
// with their commands, in the byte layout the reader expects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TestImage {
    int32_t width = 0;
    int32_t height = 0;            // negative: rows top-down
    uint32_t key = 0;
    uint8_t channelBits[3] = {8, 8, 8};
    int32_t type = 1;
    int32_t sizeField = 0;         // 0: the real record size
    std::vector<uint8_t> rows;     // stride x abs(height) bytes
};

struct TestFrame {
    double x = 0, y = 0, z = 0;
    int16_t image = 0;
    std::vector<int32_t> commands;
};

struct TestClip {
    int32_t magic = 137;
    float fps = 10;
    std::vector<TestImage> images;
    std::vector<TestFrame> frames;
    // Overrides of the header counts, for damaged files.
    bool overrideCounts = false;
    int32_t dirSize = 0, imageCount = 0, frameCount = 0;
};

// A 24-bit image of width x height filled with color (0x00RRGGBB written as B, G, R bytes).
TestImage SolidImage(int32_t width, int32_t height, uint32_t color, uint32_t key = 0xFF00FF);
int32_t TestStride(int32_t width, int bits);
// The file's bytes.
std::string WriteClip(const TestClip& clip);
// A clip of n frames, each its own solid image of the given size, colours 1, 2, 3, ...
TestClip FramesClip(int n, float fps, int32_t size = 4);
