#pragma once
// The solver's online policy: given the live game (through the driver), the next tap or a wait.
// Called once a frame; it taps at most every few frames, as the game's touch area takes them.
//
// What it does, in order: a lead that stops the game is tapped where its ring points; a
// tutorial hint is tapped; otherwise it reads every guard's view cone as the cells it sees now
// (walls and boxes block the view, grass hides), picks the guard it can reach soonest along cells
// no cone sees, walks there by floor taps whose in-game path stays out of the cones, and taps the
// guard itself once the player stands close behind it (the player then follows and strikes).
// With no safe way it waits for the patrols to turn, stepping out of a cone that reaches the
// player. Variation (for the offline search) comes from its seed: the pick among near-equal
// guards, the decision cadence and how long a leg it walks.
//
// The soak mixes its taps with random ones; it keeps no plan between calls that a foreign tap
// could invalidate, only the frame of its own last tap.
#include "tools/driver/GameDriver.h"
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Tools {

struct PolicyAction {
    enum class Kind { Wait, Tap };
    Kind kind = Kind::Wait;
    float x = 0, y = 0; // screen pixels, origin bottom left
    std::string why;    // what the tap is for ("lead", "hint", "walk", "strike", "retreat")
    static PolicyAction Wait() { return {}; }
};

struct PolicyParams {
    std::uint32_t seed = 1;
    int minTapGap = 10;       // frames between taps (the touch area takes one per 0.12 s)
    int decideEvery = 6;      // frames between decisions while walking
    int maxLeg = 6;           // cells walked per floor tap at most
    float coneMargin = 1.5f;  // world units added to a cone's reach
    float angleMargin = 12;   // degrees added to each side of a cone
    float strikeDistance = 7; // world units from the guard at which the player taps it
};

class SolverPolicy {
public:
    explicit SolverPolicy(PolicyParams params = {});
    // The action for the frame after the driver's last one.
    PolicyAction Next(const GameDriver& driver);
    // The policy's own tap was played (or a foreign one, which it treats alike): frame is the
    // driver's frame the pointer went down on (driver.Frame() + 1 just before driver.Tap).
    void TapPlayed(std::int64_t frame) { _lastTap = frame; }
    // One move in a live game: the tap Next asks for (two frames), or one frame of waiting.
    PolicyAction Play(GameDriver& driver);
    const PolicyParams& Params() const { return _params; }
    // Where a tap on this world point goes on the screen, when it lands on the play area (on
    // screen, on the HUD's touch area rather than a button or another form).
    static std::optional<Engine::Vector3> PlayPoint(const GameDriver& driver, const Engine::Vector3& world);

private:
    PolicyAction Decide(const GameDriver& driver);
    bool TapPoint(const GameDriver& driver, const Engine::Vector3& world, PolicyAction& out,
                  const char* why) const;

    PolicyParams _params;
    std::mt19937 _rng;
    std::int64_t _lastTap = -1000;
    std::int64_t _lastDecision = -1000;
    std::int64_t _leadSeen = -1; // the frame the lead now up was first seen
    static constexpr int kLeadReadFrames = 20;
};

} // namespace Tools
