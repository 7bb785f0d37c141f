// Which wave images the sound paths accept: only the canonical 44-byte header with PCM samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/SoundWave.h"

namespace {

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

class SoundWaveTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        plat::headless::ClearRecords();
    }
    void TearDown() override { plat::Shutdown(); }
};

TEST_P(SoundWaveTest, DamagedImageIsRefusedAndNothingPlays) {
    std::vector<uint8_t> image = MakeWaveImage();
    GetParam().apply(image);
    plat::WaveImage wave;
    EXPECT_FALSE(plat::ParseWaveImage(image.data(), image.size(), wave));
    EXPECT_FALSE(plat::PlayWaveImage(image.data(), image.size(), false));
    EXPECT_TRUE(plat::headless::Sounds().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Images, SoundWaveTest,
    ::testing::Values(
        Damage{"ShorterThanHeader", [](auto& im) { im.resize(43); }},
        Damage{"DataPastEnd", [](auto& im) { im.pop_back(); }},
        // 44 + size wraps round to a small number in 32 bits.
        Damage{"DataSizeWraps", [](auto& im) { Put32(im, 40, 0xFFFFFFD4u); }},
        Damage{"DataSizeHuge", [](auto& im) { Put32(im, 40, 0xFFFFFFFFu); }},
        Damage{"NoRiffTag", [](auto& im) { im[0] = 'X'; }},
        Damage{"NoWaveTag", [](auto& im) { im[8] = 'X'; }},
        Damage{"NoFmtTag", [](auto& im) { im[12] = 'X'; }},
        Damage{"NoDataTagAt36", [](auto& im) { im[36] = 'L'; }},
        Damage{"LongerFormatBlock", [](auto& im) { Put32(im, 16, 18); }},
        Damage{"NotPcm", [](auto& im) { Put16(im, 20, 3); }},
        Damage{"NoChannels", [](auto& im) { Put16(im, 22, 0); }},
        Damage{"ThreeChannels", [](auto& im) { Put16(im, 22, 3); Put16(im, 32, 6); }},
        Damage{"TwelveBits", [](auto& im) { Put16(im, 34, 12); }},
        Damage{"BlockSizeMismatch", [](auto& im) { Put16(im, 32, 4); }},
        Damage{"RateZero", [](auto& im) { Put32(im, 24, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundWave, AcceptsCanonicalImagesAndKeepsWholeFramesOnly) {
    for (uint16_t channels : {1, 2})
        for (uint16_t bits : {8, 16}) {
            std::vector<uint8_t> image = MakeWaveImage(WaveSpec{channels, bits, 11025, 100});
            plat::WaveImage wave;
            ASSERT_TRUE(plat::ParseWaveImage(image.data(), image.size(), wave)) << channels << "x" << bits;
            EXPECT_EQ(wave.samples, image.data() + 44);
            EXPECT_EQ(wave.bytes, 100u * channels * bits / 8);
            EXPECT_EQ(wave.format.samplesPerSec, 11025u);
        }
    // A stereo 16-bit image whose data ends inside a frame: the partial frame is not played.
    std::vector<uint8_t> image = MakeWaveImage(WaveSpec{2, 16, 22050, 10});
    Put32(image, 40, 38);
    plat::WaveImage wave;
    ASSERT_TRUE(plat::ParseWaveImage(image.data(), image.size(), wave));
    EXPECT_EQ(wave.bytes, 36u);
    // Bytes after the data (other chunks at the end) do no harm.
    image.resize(image.size() + 16, 0);
    EXPECT_TRUE(plat::ParseWaveImage(image.data(), image.size(), wave));
}

// A wave file is read up to its limit, far above any sound effect; one byte more and it is not read
// at all (the file is sparse: nothing of it is on the disk), which is said once for the whole run.
TEST(SoundWave, AWaveFileAboveTheLimitIsNotReadAndIsSaidOnce) {
    for (size_t size : {plat::kWaveFileMaxSize, plat::kWaveFileMaxSize + 1}) {
        const std::string path = "wave-of-" + std::to_string(size) + ".wav";
        std::vector<uint8_t> header = MakeWaveImage(WaveSpec{1, 8, 22050, 0});
        Put32(header, 40, static_cast<uint32_t>(size - header.size()));
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        }
        std::filesystem::resize_file(path, size);
        testing::internal::CaptureStderr();
        std::vector<uint8_t> bytes = {1};
        const bool read = plat::ReadWaveFile(path, bytes);
        EXPECT_EQ(plat::ReadWaveFile(path, bytes), read);
        const std::string said = testing::internal::GetCapturedStderr();
        std::filesystem::remove(path);
        EXPECT_EQ(read, size == plat::kWaveFileMaxSize) << size;
        EXPECT_EQ(bytes.size(), read ? size : 0u) << size;
        EXPECT_EQ(said, read ? "" : path + " cannot be used as a sound (larger than 16 MiB): it stays silent\n");
    }
}

TEST(SoundWave, NullImageIsRefused) {
    plat::WaveImage wave;
    EXPECT_FALSE(plat::ParseWaveImage(nullptr, 100, wave));
}

} // namespace
