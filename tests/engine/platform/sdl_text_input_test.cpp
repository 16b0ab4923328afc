// Typed text in a window: on while the Input system wants it, into its text feed, and through
// to a focused input field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "tests/engine/platform/render_fixture.h"

namespace {

class SdlTextInputTest : public ::testing::Test {
protected:
    std::string ended;  // a field's last edit; outlives the engine, which may end an edit as it goes
    engine::SdlPlatform platform{testing_support::Offscreen()};
    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();

    void Frames(int n = 1) { engine::RunFrameLoop(engine, platform, n); }
    // What a keyboard sends: text as text events, editing keys as key presses.
    static void Type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer; the event was zeroed, so the text stays
        // terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlTextInputTest, TextAndEditingKeysReachTheFeedOnlyWhileWanted) {
    Frames();
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "SDL starts with it on; we turn it off";
    // Pushed straight into SDL's queue, these events arrive even with text input off, so the
    // platform itself has to keep them out of the feed.
    Type("x");
    Key(SDLK_BACKSPACE);
    Frames();
    EXPECT_EQ(input.TextThisFrame(), "");

    input.SetTextInputWanted(true);
    // The wish takes effect when a frame runs, so one has to pass before anything is typed.
    Frames();
    EXPECT_TRUE(platform.textInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());
    Type("h\xC3\xA9");  // "hé"
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_a);  // letters come as text, not as keys
    Key(SDLK_RETURN);
    Key(SDLK_RETURN, true);
    Key(SDLK_KP_ENTER);
    Frames();
    // The é passes through as its two UTF-8 bytes. Backspace counts twice because its repeat
    // deletes again, while the three Return and Enter presses give two newlines, as a held Return
    // submits once. The plain letter key adds nothing.
    EXPECT_EQ(input.TextThisFrame(), "h\xC3\xA9\b\b\n\n");

    input.SetTextInputWanted(false);
    Frames();
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive());
    Key(SDLK_BACKSPACE);
    Frames();
    EXPECT_EQ(input.TextThisFrame(), "");
}

TEST_F(SdlTextInputTest, AClickedInputFieldTakesWhatIsTypedUntilReturn) {
    engine.AddSystem<engine::UiEventSystem>(engine);
    engine::GameObject& canvas = engine.CreateScene("ui").CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& box = canvas.CreateChild("Field");
    // The field covers x 100 to 500 and y 100 to 180 in reference pixels, so the press at (300,
    // 140) below hits its centre.
    box.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {100, 100}, {400, 80});
    box.AddComponent<engine::Image>();
    engine::GameObject& label = box.CreateChild("Text");
    label.AddComponent<engine::RectTransform>();
    auto& field = box.AddComponent<engine::InputField>();
    field.textComponent = label.AddComponent<engine::Text>().handle<engine::Text>();
    // The handler writes to a fixture member declared before the engine, so the string is still
    // there if an edit ends during teardown.
    field.onEndEdit.Subscribe([&](const std::string& s) { ended = s; });

    const engine::Vec2 at = engine::ReferenceToScreen({300, 140});
    platform.fingers()->FingerDown(0, at);
    Frames();
    // Press and release go into separate frames, so the event system sees a whole click.
    platform.fingers()->FingerUp(0, at);
    Frames();
    ASSERT_TRUE(field.isFocused());
    // The field already has focus; the extra frame gives the platform time to turn text input on
    // for it.
    Frames();
    ASSERT_TRUE(platform.textInputActive());

    Type("Carpet");
    Key(SDLK_BACKSPACE);
    Frames();
    // The text and the Backspace arrive in the same frame and are applied in order: six letters,
    // then the last one removed.
    EXPECT_EQ(field.text(), "Carpe");
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "Carpe");
    Key(SDLK_RETURN);
    // The first frame ends the edit, and the second lets the platform follow by turning text input
    // off.
    Frames(2);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "Carpe");
    EXPECT_FALSE(platform.textInputActive());
}

}  // namespace
