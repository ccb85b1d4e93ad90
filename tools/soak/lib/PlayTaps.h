#pragma once
// The taps the soak and the crash-safety driver play the game with, on top of the game driver:
// close a shown advertisement, walk at the nearest guard, press a button by name, press any button
// on screen, tap anywhere. Each is a real tap (down one frame, up the next) that goes through the
// game's hit-testing, so a button under another form is not pressed. Each returns false when it
// found nothing to tap, and then taps nothing.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tools {

class GameDriver;

class PlayTaps {
public:
    using Rng = std::mt19937;

    // The close button of the full-screen stand-in advertisement, once it shows.
    static bool CloseAd(GameDriver& game);
    // The nearest living guard, where the screen shows it (the player walks at it and strikes).
    static bool ChaseNearestGuard(GameDriver& game);
    // The button of that name when it is active on screen.
    static bool Button(GameDriver& game, const std::string& name);
    // One of the buttons active on screen now, chosen by rng; its name in pressed.
    static bool AnyButton(GameDriver& game, Rng& rng, std::string* pressed = nullptr);
    // Anywhere on the screen.
    static void Anywhere(GameDriver& game, Rng& rng);
    static void At(GameDriver& game, float x, float y);

    // The game's buttons (CusButton and Button) active in the scene.
    static std::vector<Engine::GameObject*> ActiveButtons(GameDriver& game);
    static bool IsActive(GameDriver& game, const std::string& name);
};

} // namespace Tools
