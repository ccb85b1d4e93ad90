/*
 * Tests an animator driven by a controller written as JSON, from playing clips to rejecting faulty
 * controllers. The fixture parses the controller, builds the objects that its track paths name,
 * and registers listeners that record clip ends and events. The tests then set parameters, run
 * frames and compare the current clip, the animated objects and the recorded calls. The controller
 * test at the end needs no fixture and feeds broken JSON straight to the parser.
 */
#include "Engine/Render/Animator.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderFixture.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;

namespace {

// Idle and Run loop; Attack is a half-second one-shot with an event at its end.
const char* kController = R"({
  "parameters": [ {"name": "Value", "type": "int"}, {"name": "Battle", "type": "bool"},
                  {"name": "Attack", "type": "trigger"} ],
  "defaultClip": "Idle",
  "clips": [
    { "name": "Idle", "length": 1, "loop": true,
      "tracks": [ {"path": "Body", "property": "position",
                   "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]} ]} ] },
    { "name": "Run", "length": 0.4, "loop": true,
      "tracks": [ {"path": "Body", "property": "rotation", "keys": [ {"time": 0, "value": 0}, {"time": 0.4, "value": 40} ]} ],
      "events": [ {"time": 0.2, "function": "Step"} ] },
    { "name": "Attack", "length": 0.5,
      "tracks": [ {"path": "Body/Arm", "property": "active", "keys": [ {"time": 0, "value": true}, {"time": 0.25, "value": false} ]},
                  {"path": "Body", "property": "alpha", "keys": [ {"time": 0, "value": 1}, {"time": 0.5, "value": 0} ]} ],
      "events": [ {"time": 0.5, "function": "OnAnimationEvent"} ] },
    { "name": "Alert", "length": 0.2 }
  ],
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [ {"parameter": "Attack"} ]},
    {"from": "Any", "to": "Alert", "conditions": [ {"parameter": "Battle", "mode": "if"}, {"parameter": "Value", "mode": "greater", "value": 5} ]},
    {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Value", "mode": "equals", "value": 1} ]},
    {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "Value", "mode": "equals", "value": 0} ]},
    {"from": "Attack", "to": "Idle", "exitTime": true}
  ] })";

class AnimatorTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller =
            AnimatorController::FromJson(nlohmann::json::parse(kController), "test controller", &error);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use the
        // controller without a check.
        ASSERT_TRUE(controller) << error.message;
        root = scene().CreateGameObject("Enemy");
        // The names and nesting have to match the track paths "Body" and "Body/Arm".
        body = scene().CreateGameObject("Body", root->transform());
        bodySprite = body->AddComponent<SpriteRenderer>();
        arm = scene().CreateGameObject("Arm", body->transform());
        // Starts inactive, so that the first key of Attack, which switches it on, has a visible
        // effect.
        arm->SetActive(false);
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        animator->AddClipEndListener([this](const std::string& clip) { ends.push_back(clip); });
        animator->AddEventListener("OnAnimationEvent",
                                   [this](const AnimationEvent& e) { events.push_back(e.time); });
        animator->AddEventListener("Step", [this](const AnimationEvent&) { ++steps; });
    }
    // 1/60 s frames until t seconds have passed.
    void StepSeconds(float t) { Step(static_cast<int>(std::lround(t * 60))); }

    AssetError error;
    std::shared_ptr<AnimatorController> controller;
    GameObject *root = nullptr, *body = nullptr, *arm = nullptr;
    SpriteRenderer* bodySprite = nullptr;
    Animator* animator = nullptr;
    // Names of clips in the order they ended; a looping clip adds its name once per cycle.
    std::vector<std::string> ends;
    // Holds the time set on each event, not the moment at which it was delivered.
    std::vector<float> events;
    int steps = 0;
};

TEST_F(AnimatorTest, PlaysTheDefaultClipAndInterpolatesKeys) {
    EXPECT_EQ(animator->currentClipName(), "Idle");
    StepSeconds(0.25f);
    // Halfway between the keys at 0 s (y = 0) and 0.5 s (y = 1), so y is about 0.5.
    EXPECT_NEAR(body->transform()->localPosition().y, 0.5f, 0.02f);
    StepSeconds(0.25f);
    EXPECT_NEAR(body->transform()->localPosition().y, 1.0f, 0.02f);
    // A looping clip reports each completed cycle.
    StepSeconds(1.0f);
    // 1.5 s have passed in all, which completes the 1 s loop once.
    EXPECT_EQ(ends, (std::vector<std::string>{"Idle"}));
    EXPECT_EQ(animator->currentClipName(), "Idle");
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    animator->SetInteger("Value", 1);
    Step();
    EXPECT_EQ(animator->currentClipName(), "Run");
    StepSeconds(0.6f); // past 0.2 s of the 0.4 s loop, twice
    EXPECT_EQ(steps, 2);
    animator->SetInteger("Value", 0);
    Step();
    EXPECT_EQ(animator->currentClipName(), "Idle");
    // Both conditions must hold.
    animator->SetBool("Battle", true);
    // Battle is set but Value is 0, and the transition to Alert also needs it above 5.
    Step();
    EXPECT_EQ(animator->currentClipName(), "Idle");
    animator->SetInteger("Value", 6);
    Step();
    EXPECT_EQ(animator->currentClipName(), "Alert");
    // A from-any transition that still holds does not restart its clip every frame.
    StepSeconds(0.1f);
    // About 0.1 s were played; a clip restarted on every frame would stay close to 0.
    EXPECT_GT(animator->time(), 0.05f);
}

TEST_F(AnimatorTest, TriggerIsConsumedAndTheOneShotEndsOnce) {
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    Step();
    EXPECT_EQ(animator->currentClipName(), "Attack");
    // Taking the transition clears the trigger; otherwise the from-any rule could start Attack
    // again later.
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    EXPECT_TRUE(arm->activeSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(arm->activeSelf());
    // Alpha falls from 1 to 0 over 0.5 s, so after 0.3 s it is about 0.4.
    EXPECT_LT(bodySprite->color().a, 0.5f);
    EXPECT_TRUE(ends.empty());
    // Brings the total to about 0.55 s, just past the clip's length of 0.5 s.
    StepSeconds(0.25f);
    // The end event at exactly the clip's length fired once, the end hook once, then exit to Idle.
    EXPECT_EQ(events, (std::vector<float>{0.5f}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Attack"}));
    EXPECT_EQ(animator->currentClipName(), "Idle");
    StepSeconds(0.5f);
    // Further frames in Idle must not deliver the old event again.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, EventAddedAtRunTimeAndClipSwitchFromAHook) {
    // Callers may add an event to a clip (the clip is shared by every animator of the controller).
    AnimationClip* alert = controller->FindClip("Alert");
    ASSERT_TRUE(alert);
    alert->AddEvent({alert->length, "OnAnimationEvent"});
    ASSERT_TRUE(animator->Play("Alert"));
    // A hook may start another clip; the animator carries on with that one.
    animator->AddClipEndListener([this](const std::string& clip) {
        // The name check matters, as this listener also hears the end of Attack and would
        // otherwise start it again.
        if (clip == "Alert") animator->Play("Attack");
    });
    StepSeconds(0.25f);
    EXPECT_EQ(events, (std::vector<float>{0.2f}));
    EXPECT_EQ(animator->currentClipName(), "Attack");
    // Alert ends at 0.2 s of the 0.25 s played; the new clip has run for the remaining 0.05 s.
    EXPECT_NEAR(animator->time(), 0.05f, 0.02f);
    EXPECT_FALSE(animator->Play("Nope"));
    EXPECT_TRUE(log.ContainsError("no clip \"Nope\""));
}

TEST_F(AnimatorTest, ReEnablingRestartsTheDefaultClipAndKeepsParameters) {
    animator->SetInteger("Value", 1);
    Step();
    ASSERT_EQ(animator->currentClipName(), "Run");
    animator->SetEnabled(false);
    StepSeconds(0.5f);
    // Run would have passed its event at 0.2 s during this half second.
    EXPECT_EQ(steps, 0); // a disabled animator does not advance
    animator->SetEnabled(true);
    // The default clip is back as soon as the animator is enabled, before another frame runs.
    EXPECT_EQ(animator->currentClipName(), "Idle");
    EXPECT_EQ(animator->GetInteger("Value"), 1);
    Step();
    // Value is still 1, so the first frame leads from Idle to Run again.
    EXPECT_EQ(animator->currentClipName(), "Run");
}

TEST_F(AnimatorTest, ListenerExceptionsAreContainedAndUnknownParametersWarn) {
    animator->AddClipEndListener([](const std::string&) { throw std::runtime_error("hook broke"); });
    animator->SetTrigger("Attack");
    StepSeconds(0.6f);
    EXPECT_TRUE(log.ContainsError("hook broke"));
    EXPECT_EQ(ends, (std::vector<std::string>{"Attack"})); // the other listener still heard it
    // The exit to Idle is still taken after a listener has thrown at the end of the clip.
    EXPECT_EQ(animator->currentClipName(), "Idle");
    animator->SetInteger("Missing", 3);
    // Value is an int, so setting it as a bool is refused with the same warning as an unknown
    // name, and it keeps its 0.
    animator->SetBool("Value", true); // wrong type
    EXPECT_TRUE(log.ContainsWarning("no parameter \"Missing\""));
    EXPECT_TRUE(log.ContainsWarning("no parameter \"Value\""));
    EXPECT_EQ(animator->GetInteger("Value"), 0);
}

TEST_F(AnimatorTest, TimeScaleZeroStopsScaledAnimatorsOnly) {
    Time::SetTimeScale(0);
    StepSeconds(0.25f);
    // Compared exactly, since no scaled time may have been added at all.
    EXPECT_EQ(animator->time(), 0.0f);
    animator->SetUseUnscaledTime(true);
    StepSeconds(0.25f);
    EXPECT_NEAR(animator->time(), 0.25f, 0.02f);
    // The scale is static state, so it is set back to normal.
    Time::SetTimeScale(1);
}

TEST(AnimatorControllerTest, BadControllersNameTheFaultyEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row pairs a faulty controller with a fragment of the expected message, which often
    // includes the position of the entry, such as clips[0] or tracks[0].
    const Case cases[] = {
        {R"({"clips": []})", "\"clips\" must be a non-empty list"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}]})",
         "clips[0] \"A\": tracks[0]: unknown property \"wobble\""},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": 1}]}]}]})",
         "tracks[0]: keys[0]: value: expected [x, y] or [x, y, z]"},
        {R"({"clips": [{"name": "A"}], "defaultClip": "B"})", "default clip \"B\" does not exist"},
        {R"({"clips": [{"name": "A"}], "transitions": [{"to": "C", "exitTime": true}]})",
         "transitions[0]: clip \"C\""},
        {R"({"clips": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]})",
         "parameter \"P\" does not exist"},
        {R"({"parameters": [{"name": "P", "type": "int"}], "clips": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "if"}]}]})",
         "mode \"if\" does not fit parameter \"P\""},
        {R"({"parameters": [{"name": "P", "type": "float"}], "clips": [{"name": "A"}]})",
         "unknown type \"float\""},
        {R"({"clips": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs conditions or exitTime"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "Assets/none.svg"}]}]}]})",
         "Assets/none.svg"},
    };
    for (auto& c : cases) {
        AssetError e;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "Assets/ctl.json", &e))
            << c.json;
        // The message must also carry the source name passed in, so a reader can tell which file
        // is wrong.
        EXPECT_NE(e.message.find("Assets/ctl.json"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

} // namespace
