/*
 * Takes the player through a level: entrance, walking, killing, being hit and dying. A touch picks
 * a guard or a floor tile; a tile is walked to at once, while a guard is stored and FollowEnemy
 * replans from OnUpdate as it moves. Both share one path: FindPath gives cells, PathOptimize_Z
 * turns them into points and the Move coroutine walks those. Walks are the player's own
 * coroutines, so StopAllCoroutines ends them and a new walk must start after it. Speed and hit
 * points are 0 until the skin entity attaches.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Ray.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BulletHit.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/PathCurves.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <cmath>
#include <map>
#include <string>

namespace RunTime {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Time;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using AnimType = PlayerAnimator::AnimType;

namespace {

constexpr float kEntranceStep = 0.4f;
constexpr float kDoorReturnStep = 0.6f;
constexpr float kArrive = 0.1f;
constexpr float kKillRayInterval = 0.12f;
constexpr float kKillRayLength = 3.0f;
constexpr float kForcedStepBack = 3.0f;
constexpr float kTurnDegreesPerSecond = 600.0f;
constexpr int kShieldSoundId = 3011;
constexpr float kLifeBallHp = 5.0f;

// Rotation about z that turns the local x axis along dir (angle 0 for a zero direction).
Quaternion Facing(const Vector3& dir) {
    Vector3 d = dir.normalized();
    return Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * Mathf::Rad2Deg);
}

// The event component takes over the arguments. Without one they go straight back to the pool,
// since nothing else here would release them.
void Fire(void* sender, Framework::GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(sender, e);
    else
        Framework::ReferencePool::Release(e);
}

bool IsShieldKind(int skinId) {
    return skinId == 405 || skinId == 406 || skinId == 407;
}

bool SamePoint(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

int Player::KillSoundId() const {
    return _data ? _data->KillSoundId() : 0;
}

int Player::KillEffectId() const {
    return _data ? _data->KillEffectId() : 0;
}

Engine::Camera* Player::Camera() {
    if (!_camera) _camera = Engine::Camera::main();
    return _camera.Get();
}

void Player::OnInit(const Framework::UserData& userData) {
    _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    _Collider2D = GetComponent<Engine::CircleCollider2D>();
}

// Without a PlayerData record nothing is set up or subscribed, and OnHide returns early on the
// same test.
void Player::OnShow(const Framework::UserData& userData) {
    _data = userData.Get<PlayerData>();
    if (!_data) return;
    CurHp = MaxHp = MoveSpeed = 0;
    _levelWon = false;
    _isEnterGame = false;
    if (_Collider2D) CollisionRadius = _Collider2D->radius();
    if (Transform* door = PlayerData::Door()) transform()->SetPosition(door->position() - Vector3(0, 4, 0));
    // The skin load is not one of the player's routines: stopping the walk must not stop it.
    gameObject()->scene()->Routines().Start(LoadSkin(Id()), nullptr, LifeToken());
    _pathRenderer = GameEntry::PathRenderer();
    if (auto* events = GameEntry::Event()) {
        _touchHandle = events->Subscribe<GameTouchEventArgs>(
            [this](void*, GameTouchEventArgs& e) { TouchScreen(e.TouchPos); });
        _successHandle = events->Subscribe<GameSuccessEventArgs>(
            [this](void*, GameSuccessEventArgs&) { _levelWon = true; });
    }
    // StopMove stops the player's coroutines, so the entrance starts after it; the other way round
    // it would be stopped at once.
    StopMove();
    StartCoroutine(EnterGame());
}

void Player::OnHide(bool isShutdown, const Framework::UserData& userData) {
    if (!_data) return;
    if (auto* events = GameEntry::Event()) {
        if (_touchHandle) events->Unsubscribe(GameTouchEventArgs::EventId(), _touchHandle);
        if (_successHandle) events->Unsubscribe(GameSuccessEventArgs::EventId(), _successHandle);
    }
    _touchHandle = _successHandle = 0;
    // Only a won level counts for the full-health task, and only with a body that gave hit points.
    if (!isShutdown && _levelWon && MaxHp > 0 && CurHp == MaxHp)
        Fire(this, TaskFullHealthEventArgs::Create());
    Framework::ReferencePool::Release(_data);
    _data = nullptr;
    _playerAnimator.Reset();
    _pathRenderer.Reset();
    _touchTarget.Reset();
    _camera.Reset();
    _isEnterGame = false;
    _isMoveing = false;
    _levelWon = false;
    _aStartPath.clear();
}

// LoadSkin asks this after its wait, when the player may have been hidden, or shown again under
// another id. Going on then would show a skin for a player who is no longer there.
bool Player::StillShownAs(int playerId) const {
    return Available() && Id() == playerId && _data;
}

// Loads the skin asset first and shows the skin entity once that has succeeded. The asset and
// group names are copied before the wait, because the row is reached through _data, which may be
// released meanwhile. A missing row, a failed load or a player no longer shown ends the routine
// and leaves the player without a body.
Engine::Routine Player::LoadSkin(int playerId) {
    const DRPlayerSkin* row = _data ? _data->DRPlayerSkin() : nullptr;
    if (!row) co_return;
    const std::string asset = AssetUtility::GetEntityAsset(row->EntityAssetName);
    const std::string group = row->EntityGroupName;
    auto skin = std::make_shared<PlayerAnimatorData>(playerId, row->SkinAssetName);
    auto load = co_await skin->LoadSkin();
    if (load.IsFaulted()) {
        Engine::Debug::LogWarning("Player skin '" + skin->SkinAssetName() +
                                  "' did not load: " + load.Error());
        co_return;
    }
    auto* entities = GameEntry::Entity();
    if (!entities || !StillShownAs(playerId)) co_return;
    entities->ShowEntity<PlayerAnimator>(EntityExtension::GenerateSerialId(), asset, group, 0,
                                         Framework::UserData(skin));
}

// Reacts to a PlayerAnimator in the user data and ignores other attachments. The speed set here is
// what lets TouchScreen accept touches.
void Player::OnAttached(Framework::EntityLogic* childEntity, Transform* parentTransform,
                        const Framework::UserData& userData) {
    auto* skin = userData.Get<PlayerAnimator>();
    if (!skin) return;
    _playerAnimator = skin;
    CurHp = MaxHp = skin->MaxHP();
    MoveSpeed = skin->MoveSpeed();
    PlayAnim(AnimType::Idle);
}

void Player::PlayAnim(AnimType type) {
    if (PlayerAnimator* skin = _playerAnimator.Get()) skin->PlayAnim(type);
}

// The value is 0 at full health and rises as hit points fall: 5 of 20 left gives 1 - 0.25 = 0.75.
// Before a skin has set MaxHp, 0 is passed to avoid dividing by zero.
void Player::Tint() {
    if (PlayerAnimator* skin = _playerAnimator.Get()) skin->ChangeColor(MaxHp > 0 ? 1 - CurHp / MaxHp : 0);
}

void Player::DrawLine(const std::vector<Vector3>& points, bool towardsEnemy) {
    PathRenderer* line = _pathRenderer.Get();
    if (!line) return;
    if (towardsEnemy)
        line->DrawPathEnemyPath(points, Constant::Setting::SamplingRate);
    else
        line->DrawPathLine(points);
}

void Player::ClearLine() {
    if (PathRenderer* line = _pathRenderer.Get()) line->ClearAllPoint();
}

// ---- entrance --------------------------------------------------------------------------------

Engine::Routine Player::EnterGame() {
    // Runs strictly in order: the door slides 4 units left, the player walks through, the door
    // slides back, music and effect start, and the camera's own entrance is awaited. Until
    // _isEnterGame is set at the end, FeedBack ignores pickups and bullets.
    _isMoveing = true;
    Transform* self = transform();
    Engine::WeakRef<Transform> door = PlayerData::Door();
    const Vector3 doorStart = door ? door->position() : self->position() + Vector3(0, 4, 0);
    // With the door at y = 10 the player starts at 6 and ends at 14; at 0.4 a frame those 8 units
    // take about 20 frames.
    const Vector3 playerTarget = doorStart + Vector3(0, 4, 0);
    const Vector3 doorTarget = doorStart - Vector3(4, 0, 0);
    self->SetRotation(Facing(playerTarget - self->position()));

    // Fixed steps per frame, whatever the frame time: the entrance looks the same at any speed.
    auto slide = [](Transform* t, Vector3 target, float step) -> Engine::Routine {
        // Held weakly across the waits, so a door that goes away ends the slide instead of leaving
        // a dangling pointer. The loop stops within 0.1 of the target, hence the exact placement
        // after it.
        Engine::WeakRef<Transform> moved = t;
        while (moved && Vector2::Distance(moved->position(), target) > kArrive) {
            moved->SetPosition(Vector3::MoveTowards(moved->position(), target, step));
            co_await Engine::NextFrame{};
        }
        if (moved) moved->SetPosition(target);
    };
    if (door) co_await slide(door.Get(), Vector3(doorTarget.x, doorTarget.y, 0), kEntranceStep);
    PlayAnim(AnimType::Run);
    co_await slide(self, playerTarget, kEntranceStep);
    PlayAnim(AnimType::Idle);
    if (door) co_await slide(door.Get(), Vector3(doorStart.x, doorStart.y, 0), kDoorReturnStep);

    SoundExtension::PlayMusic(Constant::Sound::cur_music);
    if (auto* entities = GameEntry::Entity())
        EntityExtension::ShowEffect(*entities, Effects::EnterGame, self->position());
    auto* cameras = GameEntry::CameraComponent();
    if (GameCamera* camera = cameras ? cameras->GameCamera.Get() : nullptr; camera && camera->Available())
        co_await camera->StartCoroutine(camera->EnterGameCC());

    GameData::transientData().Player = this;
    _isMoveing = true;
    _isEnterGame = true;
    Fire(this, PlayerEnterEventArgs::Create());
}

// ---- touches and planning --------------------------------------------------------------------

void Player::TouchScreen(const Vector3& touchPos) {
    if (!_data || !Camera()) return;
    // Without a body there is no speed to walk at.
    if (MoveSpeed <= 0) return;
    Transform* target = RayCheckTouch(touchPos);
    if (!target) return;
    const bool enemy = target->gameObject()->CompareTag("Enemy");
    _touchTarget = enemy ? target : nullptr;
    // Forgets when and where the last guard was planned for. FollowEnemy does the walking towards
    // guards, and would otherwise hold a new target to the old one's interval and distance.
    _lastUpPathTime = 0;
    _lastEnemyPos = Vector3::zero();
    std::optional<int> selected;
    if (enemy)
        if (auto* logic = target->gameObject()->GetComponentInParent<Framework::EntityLogic>())
            selected = logic->Id();
    Fire(this, EnemySelectEventArgs::Create(selected));
    if (enemy) return;

    auto path = FindPath(transform()->position(), target);
    _aStartPath = path ? std::move(*path) : std::vector<GameGridPos>{};
    // No path, or one of a single cell, drops the touch. A walk already under way goes on, because
    // nothing has been stopped yet.
    if (_aStartPath.size() <= 1) return;
    std::vector<Vector3> points;
    points.reserve(_aStartPath.size());
    for (const GameGridPos& c : _aStartPath)
        points.push_back(UniversalExtension::GridPosToVector3(c));
    // Starts from where the body really stands and not from its cell's point, so the walk does not
    // begin with a jump.
    points.front() = transform()->position();
    auto movePath = PathOptimize_Z(points, Constant::Setting::SamplingRate, 2);
    // Has to come before the next two calls, since it clears the drawn line and stops the player's
    // coroutines.
    StopMove();
    DrawLine(movePath, false);
    StartMove(std::move(movePath));
}

// Casts a ray to find the touched floor; a guard within 4 units of that floor's position wins over
// it. Otherwise the floor itself is returned when its cell can be walked on, or else the floor of
// the walkable neighbour nearest the touch. Null makes the caller drop the touch, as when no floor
// was hit or the point is off the grid.
Transform* Player::RayCheckTouch(const Vector3& screenPos) {
    Engine::Camera* cam = Camera();
    if (!cam) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(cam->ScreenPointToRay(screenPos), hit, Mathf::Infinity,
                                  Constant::Layer::GroundLayerId) ||
        !hit.transform)
        return nullptr;
    Transform* ground = hit.transform;

    // Of the guards within reach of the touched floor, the one nearest the touch (then by id).
    Transform* nearest = nullptr;
    float best = Mathf::Infinity;
    int bestId = 0;
    for (Engine::Collider2D* c :
         Engine::Physics2D::OverlapCircleAll(ground->position(), 4.0f, Constant::Layer::EnemyLayerId)) {
        float d = Vector2::Distance(c->transform()->position(), hit.point);
        auto* logic = c->gameObject()->GetComponentInParent<Framework::EntityLogic>();
        int id = logic ? logic->Id() : 0;
        // Equal distances go to the lower id, so the choice does not depend on the order in which
        // the colliders come.
        if (!nearest || d < best || (d == best && id < bestId)) {
            nearest = c->transform();
            best = d;
            bestId = id;
        }
    }
    if (nearest) return nearest;

    const GameGrid& grid = GameData::transientData().GridMap;
    // Truncation would fold the strip just left of or below the grid into its first cells.
    if (hit.point.x < 0 || hit.point.y < 0) return nullptr;
    const GameGridPos cell = UniversalExtension::WorldPosToGridPos(hit.point);
    if (!grid.Contains(cell.x, cell.y)) return nullptr;
    if (grid.At(cell.x, cell.y).CanWalk()) return ground;

    std::optional<GameGridPos> pick;
    float pickDistance = Mathf::Infinity;
    for (const GameGridPos& step : Constant::Setting::EightWayArray) {
        GameGridPos n(cell.x + step.x, cell.y + step.y);
        if (!grid.Contains(n.x, n.y) || !grid.At(n.x, n.y).CanWalk()) continue;
        float d = Vector2::Distance(UniversalExtension::GridPosToVector3(n), hit.point);
        if (d < pickDistance) {
            pick = n;
            pickDistance = d;
        }
    }
    if (!pick) return ground;
    return CheckGroundIsNull(*pick);
}

// Finds the floor object of a cell by casting from the camera through the cell's point, because a
// GameGridPos carries no transform. Null when the ray meets no ground.
Transform* Player::CheckGroundIsNull(const GameGridPos& cell) {
    Engine::Camera* cam = Camera();
    if (!cam) return nullptr;
    const Vector3 eye = cam->position();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(Engine::Ray(eye, UniversalExtension::GridPosToVector3(cell) - eye), hit,
                                  Mathf::Infinity, Constant::Layer::GroundLayerId))
        return nullptr;
    return hit.transform;
}

std::optional<std::vector<GameGridPos>> Player::FindPath(const Vector3& from, const Transform* target) const {
    if (!target) return std::nullopt;
    const GameGrid& grid = GameData::transientData().GridMap;
    auto path = AStart::FindPathFormEigh(UniversalExtension::WorldPosToGridPos(from),
                                         UniversalExtension::WorldPosToGridPos(target->position()), grid);
    if (!path) return std::nullopt;
    std::vector<GameGridPos> cells;
    cells.reserve(path->size());
    for (const IAStartNode* n : *path)
        cells.emplace_back(n->X(), n->Y());
    return cells;
}

// Turns the path into the dense points that Move walks through. With the goal in sight they form a
// straight line; otherwise bends become Bezier curves and the stretches between them are sampled
// evenly. The start is left out, because the body already stands there, and the last point is the
// goal. A path of fewer than two points comes back unchanged.
std::vector<Vector3> Player::PathOptimize_Z(const std::vector<Vector3>& path, int samplingRate,
                                            int count) const {
    std::vector<Vector3> result;
    if (path.size() < 2) return path;
    const Vector3 goal = path.back();
    const int n = static_cast<int>(path.size());

    // Goal in sight from all four corners of the body: a straight, evenly sampled line.
    bool blocked = false;
    // Testing the corners and not the centre keeps the body from catching on an edge that its
    // centre line would miss. Without a collider the goal counts as in sight.
    if (_Collider2D) {
        Engine::Bounds b = _Collider2D->bounds();
        const Vector3 c = b.center, e = b.extents;
        const Vector3 corners[4] = {{c.x - e.x, c.y + e.y, 0},
                                    {c.x + e.x, c.y + e.y, 0},
                                    {c.x - e.x, c.y - e.y, 0},
                                    {c.x + e.x, c.y - e.y, 0}};
        for (const Vector3& corner : corners)
            if (Engine::Physics2D::Linecast(corner, goal, Constant::Layer::BuildingLayerId)) {
                blocked = true;
                break;
            }
    }
    if (!blocked) {
        const int total = 4 * n;
        for (int i = 1; i <= total; ++i)
            result.push_back(Vector3::Lerp(path.front(), goal, static_cast<float>(i) / total));
        return result;
    }
    const float rate = static_cast<float>(samplingRate);
    if (n < 3) {
        for (int j = 1; j <= samplingRate; ++j)
            result.push_back(Vector3::Lerp(path[0], path[1], j / rate));
        return result;
    }

    // Corners of the path, each kept under the index before it with its two neighbours.
    auto dir2 = [](const Vector3& a, const Vector3& b) {
        Vector2 d(b.x - a.x, b.y - a.y);
        return d.normalized();
    };
    std::map<int, std::vector<Vector3>> corners;
    for (int i = 1; i <= n - 2; ++i) {
        // The dot product of the two unit directions is 1 while the heading stays the same, so a
        // straight run makes no entry; a right-angled turn gives 0. For i = 2 the entry has key 1
        // and holds points 1, 2 and 3.
        float dot = Vector2::Dot(dir2(path[i - 1], path[i]), dir2(path[i], path[i + 1]));
        if (!Mathf::Approximately(dot, 1.0f)) corners[i - 1] = {path[i - 1], path[i], path[i + 1]};
    }
    // Corners close together become one curve.
    for (int d = n - 1; d >= 1; --d) {
        auto di = corners.find(d);
        if (di == corners.end()) continue;
        for (int k = d - 1; k >= d - count + 1 && k >= 0; --k) {
            auto ki = corners.find(k);
            if (ki == corners.end()) continue;
            std::vector<Vector3>& list = ki->second;
            // A list holds consecutive path points from its key on, which these bounds rely on.
            // For corners keyed 1 and 2, list 1 holds points 1 to 3, from is 4 and to is 2 + 3 - 1
            // = 4, so point 4 is added and entry 2 erased. Going down through d folds a chain of
            // corners into its first one.
            const int from = k + static_cast<int>(list.size());
            const int to = d + static_cast<int>(di->second.size()) - 1;
            for (int idx = from; idx <= to && idx < n; ++idx) {
                bool present = false;
                for (const Vector3& p : list)
                    present = present || SamePoint(p, path[idx]);
                if (!present) list.push_back(path[idx]);
            }
            corners.erase(di);
            break;
        }
    }
    for (int k = 0; k < n - 1;) {
        if (auto ki = corners.find(k); ki != corners.end()) {
            auto curve = BezierPathGenerator::GeneratePath(ki->second, samplingRate);
            // The curve's last point is left out because the next stretch begins with it.
            if (!curve.empty()) result.insert(result.end(), curve.begin(), curve.end() - 1);
            // Moves on to the path point where the curve ends: key 1 with 4 points covers 1 to 4,
            // so k becomes 1 + 3 = 4.
            k += static_cast<int>(ki->second.size()) - 1;
        } else {
            for (int j = 0; j < samplingRate; ++j) {
                Vector3 p = Vector3::Lerp(path[k], path[k + 1], j / rate);
                p.z = 0;
                result.push_back(p);
            }
            k += 1;
        }
    }
    if (result.empty()) return {goal};
    // The final sample stops short of the end and is replaced by the goal; the first one is the
    // start position and is removed.
    result.back() = goal;
    result.erase(result.begin());
    return result;
}

// ---- walking ---------------------------------------------------------------------------------

void Player::StartMove(std::vector<Vector3> points) {
    StartCoroutine(Move(std::move(points)));
}

// Takes the points by value, since the list must outlive the waits. The distance to a point at
// MoveSpeed sets its time: 0.5 units at speed 5 take 0.1 s. Speed 0 gives a duration of 0, so the
// body is put on the point without waiting and nothing is divided by zero.
Engine::Routine Player::Move(std::vector<Vector3> points) {
    _isMoveing = true;
    PlayAnim(AnimType::Run);
    Transform* self = transform();
    for (const Vector3& point : points) {
        const Vector3 start = self->position();
        const Quaternion target = Facing(point - start);
        const float duration = MoveSpeed > 0 ? Vector3::Distance(start, point) / MoveSpeed : 0.0f;
        float elapsed = 0;
        while (elapsed < duration) {
            self->SetPosition(Vector3::Lerp(start, point, elapsed / duration));
            // Closes a share of the remaining turn per frame, about a sixth at 60 frames a second,
            // and so does not quite arrive; the exact rotation is set once the point is reached.
            self->SetRotation(Quaternion::Slerp(self->rotation(), target, Time::deltaTime() * 10));
            elapsed += Time::deltaTime();
            co_await Engine::NextFrame{};
        }
        self->SetPosition(point);
        self->SetRotation(target);
        if (PathRenderer* line = _pathRenderer.Get()) line->UpdatePath();
    }
    _aStartPath.clear();
    PlayAnim(AnimType::Idle);
    // _isMoveing stays true through this final turn, so StepBack does nothing until it is over.
    co_await ReviseDir();
    _isMoveing = false;
}

// Turns a resting player towards where the way leads on. A single free side is faced directly. Two
// sides at a corner are faced through the middle between them, so free cells to the right and
// above give about 45 degrees. None, three or four free sides leave the heading alone.
Engine::Routine Player::ReviseDir() {
    const GameGrid& grid = GameData::transientData().GridMap;
    const GameGridPos cell = UniversalExtension::WorldPosToGridPos(transform()->position());
    std::vector<GameGridPos> open;
    for (const GameGridPos& step : Constant::Setting::FourWayArray) {
        GameGridPos n(cell.x + step.x, cell.y + step.y);
        if (grid.Contains(n.x, n.y) && grid.At(n.x, n.y).CanWalk()) open.push_back(n);
    }
    Quaternion target;
    const Vector3 here = transform()->position();
    if (open.size() == 1) {
        target = Facing(UniversalExtension::GridPosToVector3(open[0]) - here);
    } else if (open.size() == 2) {
        // Two free sides facing each other across the cell: a corridor, keep the heading.
        if (open[0].x == open[1].x || open[0].y == open[1].y) co_return;
        Vector3 mid =
            (UniversalExtension::GridPosToVector3(open[0]) + UniversalExtension::GridPosToVector3(open[1])) *
            0.5f;
        target = Facing(mid - here);
    } else {
        co_return;
    }
    while (Quaternion::Angle(transform()->rotation(), target) > 0.05f) {
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), target,
                                                           kTurnDegreesPerSecond * Time::deltaTime()));
        co_await Engine::NextFrame{};
    }
}

void Player::FollowEnemy() {
    Transform* target = _touchTarget.Get();
    if (!target) return;
    // A guard that has been hidden (killed) is not followed into its pool.
    if (!target->gameObject()->activeInHierarchy()) {
        _touchTarget.Reset();
        return;
    }
    // At 60 frames a second 10 * deltaTime is about 0.17 s between tries. The time is stamped even
    // when the guard has hardly moved, so a guard standing still costs one distance test per
    // interval.
    if (Time::time() - _lastUpPathTime < 10 * Time::deltaTime()) return;
    _lastUpPathTime = Time::time();
    const Vector3 enemyPos = target->position();
    if (Vector3::Distance(enemyPos, _lastEnemyPos) <= 1.0f) return;
    // Stored before the search, so a guard that cannot be reached is not searched for again until
    // it has moved more than 1 unit.
    _lastEnemyPos = enemyPos;
    auto path = FindPath(transform()->position(), target);
    _aStartPath = path ? std::move(*path) : std::vector<GameGridPos>{};
    if (_aStartPath.size() <= 1 || MoveSpeed <= 0) return;
    std::vector<Vector3> points;
    for (const GameGridPos& c : _aStartPath)
        points.push_back(UniversalExtension::GridPosToVector3(c));
    points.front() = transform()->position();
    points.back() = enemyPos;
    auto movePath = PathOptimize_Z(points, Constant::Setting::SamplingRate, 2);
    DrawLine(movePath, true);
    // Not StopMove: the guard stays the target.
    StopAllCoroutines();
    StartMove(std::move(movePath));
}

// Does more than end the walk: it also drops the followed guard, clears the line and fires a
// selection event without an id, even when nothing was selected.
void Player::StopMove() {
    StopAllCoroutines();
    _isMoveing = false;
    PlayAnim(AnimType::Idle);
    _touchTarget.Reset();
    ClearLine();
    Fire(this, EnemySelectEventArgs::Create(std::nullopt));
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!_data) return;
    FollowEnemy();
    RayCheckEnemy();
}

// ---- combat ----------------------------------------------------------------------------------

bool Player::CanKillEnemy(const Transform* enemy) const {
    // d points from the guard to the player, so a negative dot product puts the player behind the
    // guard's local x axis. With the guard at the origin and right = (1, 0), a player at (-2, 0)
    // gives -1 and can kill, one at (2, 0) gives 1 and cannot. Exactly beside gives 0, which
    // cannot either.
    Vector3 d = (transform()->position() - enemy->position()).normalized();
    return Vector3::Dot(d, enemy->right()) < 0;
}

void Player::RayCheckEnemy() {
    if (Time::time() - _lastRayCheckEnemyTime < kKillRayInterval) return;
    _lastRayCheckEnemyTime = Time::time();
    const Vector3 pos = transform()->position();
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(pos, transform()->right(), kKillRayLength, Constant::Layer::EnemyLayerId);
    if (!hit || !hit.collider->CompareTag("Enemy")) return;
    Engine::GameObject* go = hit.collider->gameObject();
    auto* enemy = go->GetComponent<TileEntityLogin<EnemyData>>();
    if (enemy && enemy->Data() && IsShieldKind(enemy->Data()->EnemySkinId()) &&
        !CanKillEnemy(enemy->transform())) {
        StopAllCoroutines();
        SoundExtension::PlaySound(kShieldSoundId, 0.1f);
        // Clears _isMoveing, without which StepBack would return at once.
        StopMove();
        StepBack(enemy->transform()->position(), true);
        return;
    }
    if (IFeedBack* target = IFeedBack::Of(go)) {
        target->FeedBack({FreeBackType::KillEnemy, Framework::UserData(this)});
        PlayAnim(AnimType::Attack);
    }
}

void Player::StepBack(const Vector3& source, bool force) {
    if (_isMoveing) return;
    const Vector3 d = (transform()->position() - source).normalized();
    if (force || !_Collider2D || !_Collider2D->IsTouchingLayers(Constant::Layer::BuildingLayerId))
        PushBy(d, kForcedStepBack);
}

// Pushes 1 unit away from the hit point, provided the bullet lies farther from the player's centre
// than the body's radius.
void Player::StepBack(const Vector3& bulletPos, const Vector3& hitPoint) {
    if (_isMoveing) return;
    const Vector3 pos = transform()->position();
    const Vector3 d = (pos - hitPoint).normalized();
    if (Vector3::Distance(pos, bulletPos) > CollisionRadius) PushBy(d, 1.0f);
}

// dir has to be a unit vector for distance to be in world units. With distance 3, a wall at 2 and
// a radius of 0.5 the wall limit is 1.5. The grid is then probed at 0.25, 0.5 and so on up to that
// limit, and the body goes to the last probe that passed, or stays put when the first one fails.
void Player::PushBy(const Vector3& dir, float distance) {
    const Vector3 pos = transform()->position();
    if (dir.sqrMagnitude() == 0 || distance <= 0) return;
    float allowed = distance;
    // Stop short of a building: the body ends touching it, never inside.
    if (Engine::RaycastHit2D wall =
            Engine::Physics2D::Linecast(pos, pos + dir * distance, Constant::Layer::BuildingLayerId))
        allowed = Mathf::Max(0.0f, wall.distance - CollisionRadius);
    // And at the last point that still lies on a walkable cell of the grid.
    const GameGrid& grid = GameData::transientData().GridMap;
    const GameGridPos startCell = UniversalExtension::WorldPosToGridPos(pos);
    constexpr float kProbe = 0.25f;
    float reached = 0;
    for (float s = kProbe; s <= allowed + 1e-4f; s += kProbe) {
        const Vector3 p = pos + dir * Mathf::Min(s, allowed);
        const GameGridPos cell = UniversalExtension::WorldPosToGridPos(p);
        const bool inside = p.x >= 0 && p.y >= 0 && grid.Contains(cell.x, cell.y);
        // The start cell is exempt from the walkable test, so a player standing on a cell that is
        // not walkable can still be pushed off it.
        if (!inside || (!(cell == startCell) && !grid.At(cell.x, cell.y).CanWalk())) break;
        reached = Mathf::Min(s, allowed);
    }
    const Vector3 to = pos + dir * reached;
    if (_rigidbody2D)
        _rigidbody2D->MovePosition(to);
    else
        transform()->SetPosition(to);
}

void Player::FeedBack(FreeBackData freeBackData) {
    if (!_isEnterGame) return;
    auto& level = GameData::transientData();
    switch (freeBackData.freeBackType) {
    case FreeBackType::PlayerInteract: {
        const std::string* what = freeBackData.userData.Get<std::string>();
        if (!what) return;
        if (*what == "Gem") {
            level.GemCount += Constant::Setting::GemEntityPerCount;
            // Picked up after the last kill: part of the win already saved.
            GameData::persistentData().AddToWin(Constant::Setting::GemEntityPerCount, 0);
            Fire(this, TaskCollectGemEventArgs::Create(Constant::Setting::GemEntityPerCount));
        } else if (*what == "GoldenKey") {
            level.KeyCount += 1;
            GameData::persistentData().AddToWin(0, 1);
            Fire(this, TaskCollectKeyEventArgs::Create(1));
        } else if (*what == "LifeBall") {
            // Healing stops at the maximum: 18 of 20 becomes 20, not 23.
            CurHp = Mathf::Max(0.0f, Mathf::Min(CurHp + kLifeBallHp, MaxHp));
            Tint();
        }
        break;
    }
    case FreeBackType::BulletType: {
        const std::optional<BulletHit> hit = BulletHit::Of(freeBackData);
        if (!hit) return;
        const Bullet* bullet = freeBackData.userData.Get<Bullet>();
        OnBulletHit(hit->Damage, bullet->transform()->position(), hit->ShowPos);
        break;
    }
    default:
        break;
    }
}

void Player::OnBulletHit(float damage, const Vector3& bulletPos, const Vector3& showPos) {
    CurHp -= damage;
    Tint();
    // Exactly 0 still lives.
    if (CurHp < 0)
        Die();
    else
        StepBack(bulletPos, showPos);
    // Placed by showPos alone, so the effect also appears when Die has just hidden the player.
    if (auto* entities = GameEntry::Entity())
        EntityExtension::ShowEffect(*entities, Effects::Injuried, showPos);
}

// _data is null once the player has been hidden, so a player who is already dead does not die
// twice; the callback runs either way.
void Player::CountdownEnds(std::function<void()> callBack) {
    if (_data) Die();
    if (callBack) callBack();
}

// The order matters here: the position is read while the player is still shown, the counters are
// cleared after the loops that drop gems and keys by them, and hiding comes last because OnHide
// releases _data.
void Player::Die() {
    SoundExtension::PlaySound(_data ? _data->DieSoundId() : 0, 0.1f);
    ClearLine();
    PlayAnim(AnimType::Idle);
    auto& level = GameData::transientData();
    level.Player.Reset();
    const Vector3 pos = transform()->position();
    if (auto* entities = GameEntry::Entity()) {
        if (level.GemCount > 3)
            for (int i = 0; i < level.GemCount / Constant::Setting::GemEntityPerCount; ++i)
                EntityExtension::ShowEntity(*entities, std::string(EntityExtension::ClassPrefix) + "Gem",
                                            Constant::Setting::GemAssetPath, "Props",
                                            Framework::UserData(GemData::Create(pos)));
        TileEntityInfo key(true);
        key.HoldGrid = {UniversalExtension::WorldPosToGridPos(pos)};
        for (int i = 0; i < level.KeyCount; ++i)
            EntityExtension::ShowEntity(*entities, std::string(EntityExtension::ClassPrefix) + "GoldenKey",
                                        Constant::Setting::KeyAssetPath, "Props",
                                        Framework::UserData(TileEntityData::CrateData<GoldenKeyData>(key)));
    }
    level.GemCount = 0;
    level.KeyCount = 0;
    Fire(this, PlayerDeathEventArgs::Create());
    if (auto* entities = GameEntry::Entity()) entities->HideEntity(this);
}

} // namespace RunTime
