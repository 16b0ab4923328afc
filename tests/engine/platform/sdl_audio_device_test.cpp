/*
 * Plays a mixer through the SDL audio device with SDL's disk driver standing in for a sound card,
 * then reads the raw file back as floats. SetUp must set the driver's environment variables before
 * Open, because SDL reads them while starting audio and opening the device. The playback test
 * loads a voice, opens the device and polls the file while SDL's thread fills it. The other tests
 * cover a refused channel count and a failed open followed by a good one.
 */
#include "engine/platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"
#include "tests/support/temp_dir.h"

namespace {

// SDL's disk driver writes what the callback produced into a file, as a sound card would play it.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    testing_support::TempDataDir dir;
    // Built from dir, so it must stay declared after it.
    std::string file = (dir / "out.raw").string();
    engine::Mixer mixer{44100};

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void PlayConstant(float left, float right) {
        std::vector<float> samples;
        // 64 stereo frames, 128 floats; looping makes them an endless constant signal.
        for (int i = 0; i < 64; ++i) samples.insert(samples.end(), {left, right});
        auto locked = mixer.Lock();
        locked.voices[0].clip = std::make_shared<engine::AudioClip>("constant", 44100, 2, std::move(samples));
        locked.voices[0].loop = true;
        locked.voices[0].playing = true;
    }
    std::vector<float> Written() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // A file read in the middle of a write can end in part of a float; the division drops it,
        // so 10 bytes give 2 floats.
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }
};

TEST_F(SdlAudioDeviceTest, CallbackPullsTheMixInInterleavedStereoFloats) {
    PlayConstant(0.25f, -0.5f);
    engine::SdlAudioDevice device;
    device.Open(mixer, 44100, 2);
    EXPECT_TRUE(device.isOpen());
    // The callback runs on SDL's thread whenever it is scheduled, and the driver writes silence
    // until the device is unpaused: wait for two buffers of the mix, however long a loaded
    // machine takes.
    const std::size_t wanted = 2u * engine::SdlAudioDevice::kBufferFrames * 2;
    // Drops the leading silence. Neither channel's constant is zero, so the mix starts at the
    // first non-zero sample.
    auto mixed = [&] {
        std::vector<float> out = Written();
        const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0; });
        return std::vector<float>(first, out.end());
    };
    // A device that plays nothing ends in the failed size check below instead of hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixed().size() < wanted && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device.Close();
    // The second call checks that closing a closed device does no harm.
    device.Close();
    EXPECT_FALSE(device.isOpen());

    const std::vector<float> out = mixed();
    ASSERT_GE(out.size(), wanted);
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        ASSERT_FLOAT_EQ(out[i], 0.25f) << "frame " << i / 2;
        ASSERT_FLOAT_EQ(out[i + 1], -0.5f) << "frame " << i / 2;
    }
}

TEST_F(SdlAudioDeviceTest, RefusesAChannelCountTheMixerDoesNotRender) {
    engine::SdlAudioDevice device;
    EXPECT_THROW(device.Open(mixer, 44100, 1), std::invalid_argument);
    EXPECT_FALSE(device.isOpen());
}

TEST_F(SdlAudioDeviceTest, AFailedOpenLeavesSdlsAudioUpForTheNextOpenWhichTakesItOver) {
    // The disk driver cannot write into a folder that does not exist.
    setenv("SDL_DISKAUDIOFILE", (dir / "missing" / "out.raw").c_str(), 1);
    engine::SdlAudioDevice device;
    EXPECT_THROW(device.Open(mixer, 44100, 2), std::runtime_error);
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "not shut down on the way to the first frame";

    // The same device object is used again, so its failed attempt must not block this one.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    device.Open(mixer, 44100, 2);
    EXPECT_TRUE(device.isOpen());
    device.Close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the failed open's start-up was taken over, not doubled";
}

}  // namespace
