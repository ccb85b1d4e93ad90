/*
 * Compares what is happening around the grass with two flags and starts an animation only when a
 * flag changes. UpdateGrassState polls the player each frame and drives _isFade with FadeCC, while
 * the trigger callbacks drive _isScale with ScaleCC. Each animation keeps its own coroutine
 * handle, so a new fade replaces the old fade without touching the scaling. OnHide stops both, and
 * OnShow restores the look they may have left half changed.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Grass.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"
#include "GameMain/Scripts/Entity/LevelPlayer.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr int GrassTileId = 300;
constexpr float GrassTime = 0.25f;
} // namespace

void Grass::OnShow(const Framework::UserData& userData) {
    TileEntityLogin::OnShow(userData);
    if (!_data) return;
    Engine::Transform* front = transform()->Find("Front Face");
    Engine::Transform* side = transform()->Find("Side Face");
    _frontRender = front ? front->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
    _sortingGroup = side ? side->gameObject()->GetComponent<Engine::SortingGroup>() : nullptr;
    _events.Listen([this] { _player = LevelPlayer::Get(); }, [this] { _player.Reset(); });
    // Covers a player who is already in the level when this grass is shown.
    _player = LevelPlayer::Get();
    // Both flags must agree with the look restored below, since a change is noticed only by
    // comparing against them.
    _isFade = false;
    _isScale = false;
    // A pooled grass comes back looking untouched.
    if (auto* r = _frontRender.Get()) r->SetColor(Engine::Color::white());
    if (auto* g = _sortingGroup.Get()) g->SetEnabled(true);
    transform()->SetLocalScale({1, 1, 1});
}

void Grass::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TileEntityLogin::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_data) return;
    UpdateGrassState();
    // Sways 2 degrees to either side, a full swing taking π seconds.
    transform()->SetLocalEulerAngles({0, 0, 2.0f * std::sin(2.0f * Engine::Time::time())});
}

void Grass::UpdateGrassState() {
    bool occupied = false;
    if (Player* player = _player.Get()) {
        Engine::Vector3 p = player->transform()->position();
        // Being near is not enough: the player's own cell must also hold the grass tile. That cell
        // need not belong to this grass, so neighbouring patches within 6 units fade together.
        if (Engine::Vector3::Distance(p, transform()->position()) <= _distance) {
            GameGridPos cell = UniversalExtension::WorldPosToGridPos(p);
            // Contains is asked before At, so a player outside the grid counts as not in grass.
            const GameGrid& grid = TileEntityData::GridMap();
            occupied = grid.Contains(cell.x, cell.y) && grid.At(cell.x, cell.y).HasTile(GrassTileId);
        }
    }
    // Without this test the fade would restart every frame and never get past its beginning.
    if (occupied == _isFade) return;
    _isFade = occupied;
    if (auto* g = _sortingGroup.Get()) g->SetEnabled(!occupied);
    if (_fadeCC) StopCoroutine(_fadeCC);
    _fadeCC = StartCoroutine(FadeCC(occupied));
}

Engine::Routine Grass::FadeCC(bool state) {
    float s = state ? 1.0f : 0.0f, t = state ? 0.0f : 1.0f;
    // A child of this grass: it lives as long as the routine does.
    Engine::SpriteRenderer* front = _frontRender.Get();
    // Without a front renderer the fade ends here, though the flag and sorting group have already
    // switched.
    if (!front) co_return;
    co_await FrameSteps::Over(GrassTime, [front, s, t](float k) {
        // The factor 4 * k reaches 1 at k = 0.25 and is clamped after that. Fading out at k =
        // 0.125 gives alpha 1 + 0.5 * (0 - 1) = 0.5.
        front->SetColor({1, 1, 1, s + Engine::Mathf::Clamp01(4 * k) * (t - s)});
    });
}

Engine::Routine Grass::ScaleCC(bool state) {
    float s = state ? 1.0f : 1.2f, t = state ? 1.2f : 1.0f;
    Engine::Transform* self = transform();
    co_await FrameSteps::Over(GrassTime, [self, s, t](float k) {
        // Swelling at k = 0.125 gives 1 + 0.5 * 0.2 = 1.1.
        float v = s + Engine::Mathf::Clamp01(4 * k) * (t - s);
        self->SetLocalScale({v, v, 1});
    });
}

void Grass::OnTriggerEnter2D(Engine::Collider2D* other) {
    // An enter while already swollen starts nothing, so the growth does not begin again.
    if (!_data || !other || !other->CompareTag("Enemy") || _isScale) return;
    _isScale = true;
    if (_scaleCC) StopCoroutine(_scaleCC);
    _scaleCC = StartCoroutine(ScaleCC(true));
}

void Grass::OnTriggerExit2D(Engine::Collider2D* other) {
    if (!_data || !other || !other->CompareTag("Enemy") || !_isScale) return;
    _isScale = false;
    if (_scaleCC) StopCoroutine(_scaleCC);
    _scaleCC = StartCoroutine(ScaleCC(false));
}

void Grass::OnHide(bool isShutdown, const Framework::UserData& userData) {
    _events.Stop();
    // Stopped before the references are dropped, and the handles are cleared so the next showing
    // does not stop a coroutine of this one.
    StopAllCoroutines();
    _fadeCC = {};
    _scaleCC = {};
    _frontRender.Reset();
    _sortingGroup.Reset();
    _player.Reset();
    TileEntityLogin::OnHide(isShutdown, userData);
}

} // namespace RunTime
