// In a real window the graded frame and its interface are drawn straight into the window's
// buffer instead of into the frame target and copied over: the window must show what a
// screenshot of the same frame holds, to a level or two on a few pixels. Runs under an Xvfb of
// its own (skipped where there is none).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/graphics/render_pipeline.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/platform/render_fixture.h"

extern char** environ;

namespace {

using engine::RenderPipeline;
using engine::RenderPipelineSettings;

// A virtual X server on a display it picks itself, for the life of the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x1536x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), nullptr};
        const bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started) pid_ = 0;
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (started && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // empty when none started

private:
    pid_t pid_ = 0;
    std::string name_;
};

// What the window's buffer holds in the picture's rectangle, bottom row first, alpha 255.
engine::Screenshot ReadWindow(const engine::SdlWindow& window) {
    const engine::PixelRect& v = window.viewport();
    engine::Screenshot image{v.Width(), v.Height(),
                             std::vector<engine::Color32>(static_cast<std::size_t>(v.Width()) * v.Height())};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(v.x0, v.y0, v.Width(), v.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (engine::Color32& p : image.pixels) p.a = 255;
    return image;
}

struct Difference {
    int largest = 0;    // levels, in any channel
    int differing = 0;  // pixels
};

Difference Compare(const engine::Screenshot& a, const engine::Screenshot& b) {
    Difference d;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const engine::Color32 p = a.pixels[i], q = b.pixels[i];
        const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        d.largest = std::max(d.largest, most);
        d.differing += most > 0;
    }
    return d;
}

TEST(WindowGrading, TheWindowShowsWhatTheScreenshotHolds) {
    VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    {
        engine::SdlPlatform platform{engine::SdlWindowSettings{}};
        ASSERT_FALSE(platform.window()->offscreen());
        engine::Engine engine;
        engine::Scene& scene = engine.CreateScene("window");
        auto& renderer = engine.AddSystem<engine::GlRenderer>(engine, platform);
        auto& cameraObject = scene.CreateObject("camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.4f, 0.5f, 0.6f, 1};
        for (auto [color, x] :
             {std::pair{engine::Color32{200, 60, 70, 255}, -1.5f}, {{30, 160, 90, 255}, 1.5f}}) {
            auto& quad = scene.CreateObject("quad");
            quad.transform().SetPosition({x, 0, 0});
            quad.AddComponent<engine::MeshFilter>(testing_support::Quad());
            auto material = std::make_shared<engine::Material>();
            material->SetMainTexture(testing_support::Solid(color));
            quad.AddComponent<engine::MeshRenderer>(material);
        }
        // A half-clear panel blends the interface over the graded corner.
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& panel = canvas.CreateChild("Panel");
        panel.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {200, 200});
        panel.AddComponent<engine::Image>().color = {0.9f, 0.8f, 0.2f, 0.5f};
        // A small picture stretched over many pixels, filtered between its texels.
        auto texture = std::make_shared<engine::Texture>(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                texture->Row(y)[x] = {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 51),
                                      90, 255};
        auto& picture = canvas.CreateChild("Picture");
        picture.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300},
                                                            {333, 211});
        picture.AddComponent<engine::Image>().sprite = engine::Sprite::Create(texture);

        for (const RenderPipelineSettings& settings :
             {RenderPipelineSettings::High(), RenderPipelineSettings::Low()}) {
            RenderPipeline::Use(settings);
            engine::RunFrameLoop(engine, platform, 1);
            // The same frame again, read from the window's buffer before it is swapped away.
            renderer.EndFrame();
            EXPECT_EQ(renderer.drewIntoWindow(), settings.colorGrading) << settings.name;
            const engine::Screenshot window = ReadWindow(*platform.window());
            const engine::Screenshot shot = renderer.Capture();
            ASSERT_EQ(window.width, shot.width);
            ASSERT_EQ(window.height, shot.height);
            // The copy is exact. Drawn into the window's buffer, a few pixels round otherwise:
            // Mesa rasterizes a window's rows upside down to a texture's, so interpolated
            // coordinates (the vignette's, a filtered picture's) run through other floats.
            const Difference d = Compare(window, shot);
            EXPECT_LE(d.largest, settings.colorGrading ? 2 : 0) << settings.name;
            EXPECT_LE(d.differing, settings.colorGrading ? shot.width * shot.height / 1000 : 0)
                << settings.name;
            std::cout << settings.name << ": " << d.differing << " pixels differ, by at most " << d.largest
                      << "\n";
        }
        RenderPipeline::Use(RenderPipelineSettings::Low());
    }
}

}  // namespace
