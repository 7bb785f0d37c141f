// The program's icon files: read when they are whole square pictures, refused (with the reason)
// when missing, damaged or no regular file, and handed to the desktop in both sizes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "platform/sdl/WindowIcons.h"
#include "tests/FileFaults.h"

namespace {

// Appends the low bytes of v, lowest first, as BMP fields need whatever the byte order of the
// machine: 122 in four bytes becomes 7A 00 00 00.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 32-bit BMP with an alpha mask, as the generator writes them: top-left pixel red and opaque,
// the rest transparent blue.
std::vector<uint8_t> Bmp(int width, int height) {
    std::vector<uint8_t> b = {'B', 'M'};
    const uint32_t pixels = static_cast<uint32_t>(width * height * 4);
    // Pixels start after 122 bytes, the 14-byte file header plus the 108-byte info header, so a 32
    // by 32 picture takes 122 + 4096 = 4218 bytes.
    Put(b, 122 + pixels, 4);
    Put(b, 0, 4);
    Put(b, 122, 4);
    Put(b, 108, 4);
    Put(b, static_cast<uint32_t>(width), 4);
    Put(b, static_cast<uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, 32, 2);
    Put(b, 3, 4);
    Put(b, pixels, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put(b, mask, 4);
    Put(b, 0x73524742, 4);
    // The fields so far fill 74 bytes; the 48 zeros added here complete the header, so the pixels
    // begin at the offset written above.
    b.resize(122, 0);
    // A positive height in a BMP means rows stored from the bottom up, so y 0, the top row with
    // the red pixel, is written last.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) Put(b, x == 0 && y == 0 ? 0xFFFF0000u : 0x000000FFu, 4);
    return b;
}

class WindowIcons : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orbalon-icons-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // rmdir removes a folder only when it is empty, so each file made in it has to be listed
        // in files_ first.
        for (const std::string& f : files_) std::remove(f.c_str());
        rmdir(folder_.c_str());
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        files_.push_back(path);
        return path;
    }

    std::string folder_;
    std::vector<std::string> files_;
};

TEST_F(WindowIcons, AWholeSquarePictureIsReadWithItsAlpha) {
    plat::IconPicture icon;
    std::string why;
    ASSERT_TRUE(plat::ReadIconFile(Write("large.bmp", Bmp(32, 32)), icon, why)) << why;
    EXPECT_EQ(icon.side, 32);
    ASSERT_EQ(icon.argb.size(), 32u * 32u);
    EXPECT_EQ(icon.argb[0], 0xFFFF0000u);          // top-left: opaque red
    EXPECT_EQ(icon.argb[32 * 32 - 1], 0x000000FFu);  // transparent elsewhere
}

TEST_F(WindowIcons, AMissingDamagedOrOddFileIsRefusedWithItsReason) {
    std::vector<uint8_t> cut = Bmp(32, 32);
    // Keeps the 122-byte header whole and leaves 78 of the 4096 pixel bytes.
    cut.resize(200);
    std::vector<uint8_t> scrambled = Bmp(16, 16);
    scrambled[0] = 'X';
    const std::string fifo = folder_ + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    files_.push_back(fifo);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {folder_ + "/none.bmp", "missing"},
        {Write("cut.bmp", cut), "damaged"},
        {Write("scrambled.bmp", scrambled), "damaged"},
        {Write("wide.bmp", Bmp(32, 16)), "damaged"},
        {Write("tiny.bmp", Bmp(4, 4)), "damaged"},
        {Write("empty.bmp", {}), "not a picture file"},
        {Write("huge.bmp", std::vector<uint8_t>(300 * 1024 + 1, 'B')), "not a picture file"},
        {fifo, "not a picture file"},   // opened without blocking, and not read
        {folder_, "not a picture file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        plat::IconPicture icon;
        std::string why;
        // Starts true so that the check below also fails if the call never ran.
        bool read = true;
        ASSERT_TRUE(ReturnsWithoutWaiting(c.path, [&] { read = plat::ReadIconFile(c.path, icon, why); }));
        EXPECT_FALSE(read);
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(WindowIcons, BothSizesGoIntoOneDesktopProperty) {
    plat::IconPicture large, small;
    std::string why;
    ASSERT_TRUE(plat::ReadIconFile(Write("large.bmp", Bmp(32, 32)), large, why));
    ASSERT_TRUE(plat::ReadIconFile(Write("small.bmp", Bmp(16, 16)), small, why));
    // Each picture is its width, its height, then its pixels: the large one fills indexes 0 to
    // 1025, so the small one's width sits at 1026.
    const std::vector<long> property = plat::NetWmIconProperty({large, small});
    ASSERT_EQ(property.size(), 2u + 32 * 32 + 2u + 16 * 16);
    EXPECT_EQ(property[0], 32);
    EXPECT_EQ(property[1], 32);
    // The pixel must reach the long without sign extension: where long has 64 bits, a
    // sign-extended value would be negative and differ.
    EXPECT_EQ(property[2], 0xFFFF0000L);
    EXPECT_EQ(property[2 + 32 * 32], 16);
    EXPECT_EQ(property[3 + 32 * 32], 16);
    EXPECT_TRUE(plat::NetWmIconProperty({}).empty());
}

} // namespace
