/*
 * Turns a choice of target into a screen point and sends it through the driver's Tap. Buttons are
 * looked up in the running scene, must be active in the hierarchy and are tapped at their middle;
 * guards are mapped from world position to screen point. Nothing is kept between calls, and the
 * caller owns the random generator, so its seed drives the random picks.
 */
#include "tools/soak/lib/PlayTaps.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "tools/driver/GameDriver.h"
#include <algorithm>
#include <limits>

namespace Tools {

namespace {
// Taps the middle of the object's screen rectangle: x 100 and width 40 give 120. An object without
// a RectTransform, or with a rectangle of no area, is refused.
bool TapObject(GameDriver& game, Engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return false;
    Engine::Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) return false;
    game.Tap(r.x + r.width / 2, r.y + r.height / 2);
    return true;
}
} // namespace

void PlayTaps::At(GameDriver& game, float x, float y) {
    game.Tap(x, y);
}

bool PlayTaps::CloseAd(GameDriver& game) {
    auto at = game.AdClosePoint();
    if (!at) return false;
    game.Tap(at->x, at->y);
    return true;
}

bool PlayTaps::ChaseNearestGuard(GameDriver& game) {
    auto player = game.Player();
    if (!player || !player->entered) return false;
    auto guards = game.Guards();
    // Points into guards, so that list must stay unchanged until best->position has been read.
    const GuardView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& g : guards) {
        float dx = g.position.x - player->position.x, dy = g.position.y - player->position.y;
        // Squared distance orders the guards as the true one would: offsets (3,4) give 25 and beat
        // (0,6) with 36. On a tie the earlier guard stays.
        float d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = &g;
        }
    }
    if (!best) return false;
    // Only the nearest guard is tried: without a screen point for it the call fails, even if a
    // farther one is in view.
    auto screen = game.ScreenOf(best->position);
    if (!screen) return false;
    game.Tap(screen->x, screen->y);
    return true;
}

std::vector<Engine::GameObject*> PlayTaps::ActiveButtons(GameDriver& game) {
    std::vector<Engine::GameObject*> out;
    if (!game.App()) return out;
    auto& scene = game.App()->scene();
    for (auto* b : scene.FindObjectsOfType<RunTime::CusButton>())
        if (b->gameObject()->activeInHierarchy()) out.push_back(b->gameObject());
    for (auto* b : scene.FindObjectsOfType<Engine::Button>())
        if (b->gameObject()->activeInHierarchy() && b->IsInteractable()) out.push_back(b->gameObject());
    return out;
}

bool PlayTaps::IsActive(GameDriver& game, const std::string& name) {
    auto* go = game.App() ? game.App()->scene().Find(name) : nullptr;
    return go && go->activeInHierarchy();
}

bool PlayTaps::Button(GameDriver& game, const std::string& name) {
    auto* go = game.App() ? game.App()->scene().Find(name) : nullptr;
    if (!go || !go->activeInHierarchy()) return false;
    return TapObject(game, go);
}

bool PlayTaps::AnyButton(GameDriver& game, Rng& rng, std::string* pressed) {
    auto buttons = ActiveButtons(game);
    if (buttons.empty()) return false;
    // Both bounds are inclusive, hence size() - 1; the empty test above keeps that from wrapping
    // round to a huge index.
    auto* go = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)];
    if (pressed) *pressed = go->name();
    return TapObject(game, go);
}

void PlayTaps::Anywhere(GameDriver& game, Rng& rng) {
    int w = game.App()->screenWidth(), h = game.App()->screenHeight();
    float x = std::uniform_real_distribution<float>(0, static_cast<float>(w - 1))(rng);
    float y = std::uniform_real_distribution<float>(0, static_cast<float>(h - 1))(rng);
    game.Tap(x, y);
}

} // namespace Tools
