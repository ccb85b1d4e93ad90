/*
 * Checks that queued pointer, key and SDL events become per-frame input state. Injected events
 * wait until the next Step, which then sets the down, held and up flags and the touch phases for
 * that frame. Finger 0 doubles as mouse button 0, so many checks read both views of the same
 * press.
 */
#include "Engine/Input/Input.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
class InputTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Install();
    }
};
class InputWindowTest : public TestSupport::EngineFixture {
protected:
    InputWindowTest() : EngineFixture(true) {}
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Install();
    }
};

// Packs a frame's state into one string: down, held and up for button 0, then the touch count.
// "DH-1" means pressed in this frame, held, with one touch.
std::string Flags() {
    std::string s;
    s += Input::GetMouseButtonDown(0) ? "D" : "-";
    s += Input::GetMouseButton(0) ? "H" : "-";
    s += Input::GetMouseButtonUp(0) ? "U" : "-";
    s += std::to_string(Input::touchCount());
    return s;
}
} // namespace

TEST_F(InputTest, DownAndUpLastOneFrameAndTouchPhasesFollow) {
    Input::InjectPointerDown({10, 20});
    EXPECT_EQ(Flags(), "---0"); // applied at the next poll, not at once
    Step();
    EXPECT_EQ(Flags(), "DH-1");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    Step();
    EXPECT_EQ(Flags(), "-H-1");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointerMove({15, 30});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move since the previous frame: (15, 30) - (10, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 10));
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 30));
    Input::InjectPointerUp({15, 30});
    Step();
    // The ended touch still counts in the frame of its release, so code that polls can see the
    // Ended phase. It is gone one step later.
    EXPECT_EQ(Flags(), "--U1");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Flags(), "---0");
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSpreadOverTwo) {
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({2, 2});
    Input::InjectPointerDown({3, 3}); // a second tap, also queued
    Input::InjectPointerUp({3, 3});
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) {
        Step();
        frames.push_back(Flags());
    }
    // One change per frame for the finger: four queued events take four frames, and the fifth is
    // idle. Applied together, the first tap would never show as held.
    EXPECT_EQ(frames, (std::vector<std::string>{"DH-1", "--U1", "DH-1", "--U1", "---0"}));
}

TEST_F(InputTest, SecondFingerAndKeys) {
    Input::InjectPointerDown({1, 1}, 0);
    Input::InjectPointerDown({50, 60}, 1);
    Input::InjectKey(SDLK_a, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(50, 60));
    EXPECT_TRUE(Input::GetKeyDown(SDLK_a));
    EXPECT_TRUE(Input::GetKey(SDLK_a));
    // The second argument is the finger, and finger 0 stays down for the rest of the test.
    Input::InjectPointerUp({50, 60}, 1);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_a));
    EXPECT_TRUE(Input::GetKey(SDLK_a));
    EXPECT_FALSE(Input::GetMouseButtonUp(0)); // finger 1 is not the mouse
    Input::InjectKey(SDLK_a, false);
    Step();
    EXPECT_FALSE(Input::GetKey(SDLK_a));
    // Finger 1 was still counted in the frame it ended, so the count drops from 2 to 1 only now.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputWindowTest, PlatformEventsAreFlippedToBottomLeftOrigin) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 10;
    e.button.y = 100;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again
    // below.
    SDL_PushEvent(&e);
    Step();
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top, so 100 in a window 720 high becomes 620 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 720 - 100));
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // A finger reports normalised window coordinates from the top left.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0); // the first touch, whatever the platform's id
    // In a window of 360 by 720, x is 0.5 * 360 = 180 and y is (1 - 0.25) * 720 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(180, 540));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}
