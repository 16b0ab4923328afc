#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace testing_support;

namespace {

// Pulls the mix from a thread of its own, as a sound card's callback does.
class ThreadDevice : public engine::AudioDevice {
public:
    void Open(engine::Mixer& mixer, int, int) override {
        thread_ = std::thread([this, &mixer] {
            float buffer[2 * 256];
            while (!closing_) {
                mixer.Mix(buffer, 256);
                for (float s : buffer) inRange_ = inRange_ && s >= -1 && s <= 1;
                ++buffers_;
            }
        });
    }
    void Close() override {
        closing_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int buffers() const { return buffers_; }
    bool inRange() const { return inRange_; }

private:
    std::thread thread_;
    std::atomic<bool> closing_{false};
    std::atomic<int> buffers_{0};
    std::atomic<bool> inRange_{true};
};

}  // namespace

TEST(AudioThread, MixesWhileTheMainThreadChangesSources) {
    engine::Engine e;
    auto& scene = e.CreateScene("audio");
    auto& audio = e.AddSystem<engine::AudioSystem>(e, std::make_unique<ThreadDevice>());
    auto& device = static_cast<ThreadDevice&>(audio.device());
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 8; ++i)
        sources.push_back(&scene.CreateObject("s").AddComponent<engine::AudioSource>(
            engine::AudioSourceSettings{.clip = ConstantClip({0.9f}, 512), .loop = i % 2 == 0}));
    // Each frame replaces clips (the old ones die on the main thread while the mixer may be
    // mid-buffer), restarts, stops and re-enables sources.
    // However busy the machine, the mixer must have pulled buffers while the frames ran.
    for (int frame = 0; frame < 300 || (device.buffers() < 20 && frame < 1'000'000); ++frame) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            auto& s = *sources[i];
            if ((frame + i) % 3 == 0) s.settings.clip = ConstantClip({0.9f}, 256 + static_cast<int>(i));
            if ((frame + i) % 2 == 0) s.Play();
            if ((frame + i) % 7 == 0) s.SetEnabled(!s.enabled());
            s.settings.pitch = 0.5f + 0.1f * static_cast<float>((frame + i) % 10);
        }
        e.Step(kFrameSeconds);
        std::this_thread::yield();
    }
    audio.device().Close();
    EXPECT_GT(device.buffers(), 0);
    EXPECT_TRUE(device.inRange()) << "eight voices of 0.9 must clip, never overflow";
}
