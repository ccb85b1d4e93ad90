#pragma once
// A small level for the player and the level camera, built the way scene building does it: a
// grid from rows of text, a ground box under every cell, walls on the Building layer, the start
// door entity, the level camera and the player, with the real tables and templates. Guards are
// stand-ins (GuardStandIn): a tile entity on the "Enemy" layer that dies when the player's kill
// reaches it. Bullets are the guards' own, held still and handed over directly. Touches go in as
// GameTouchEventArgs at the screen point of a world point, as the HUD would send them.
//
// Map rows, top row first: '.' floor, '#' wall, 'D' the start door (floor under it).
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "FieldFixture.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// A guard as far as the player can tell: tagged and layered "Enemy", an EnemyData record, and a
// kill that hides it and reports the death.
class GuardStandIn : public RunTime::TileEntityLogin<RunTime::EnemyData> {
public:
    int kills = 0;
    void FeedBack(RunTime::FreeBackData d) override {
        if (d.freeBackType != RunTime::FreeBackType::KillEnemy || !d.userData.Get<RunTime::Player>()) return;
        ++kills;
        auto* events = RunTime::GameEntry::Event();
        events->Fire(this, RunTime::EnemyDeathEventArgs::Create(Id(), transform()->position()));
        RunTime::GameEntry::Entity()->HideEntity(this);
    }
};

class PlayerFixture : public FieldFixture {
protected:
    void SetUp() override {
        fired.clear();
        selections.clear();
        RunTime::GameData::transientData().Clear();
        FieldFixture::SetUp();
        RunTime::GameEntry::Entity()->AddEntityGroup("Camera");
        RunTime::GameEntry::Entity()->AddEntityGroup("Bullet");
        // Every event of the kinds the player fires, counted.
        auto* events = RunTime::GameEntry::Event();
        Count<RunTime::PlayerEnterEventArgs>(events);
        Count<RunTime::PlayerDeathEventArgs>(events);
        Count<RunTime::TaskCollectGemEventArgs>(events);
        Count<RunTime::TaskCollectKeyEventArgs>(events);
        Count<RunTime::TaskFullHealthEventArgs>(events);
        Count<RunTime::EnemyDeathEventArgs>(events);
        events->Subscribe<RunTime::EnemySelectEventArgs>(
            [this](void*, RunTime::EnemySelectEventArgs& e) { selections.push_back(e.EntityID); });
    }

    template <class E> void Count(Framework::EventComponent* events) {
        events->Subscribe<E>([this](void*, E&) { ++fired[E::EventId()]; });
    }
    template <class E> int Fired() const {
        auto it = fired.find(E::EventId());
        return it == fired.end() ? 0 : it->second;
    }

    // Builds the grid, ground, walls and door; shows the level camera.
    void BuildLevel(const std::vector<std::string>& rows) {
        auto& level = RunTime::GameData::transientData();
        const int h = static_cast<int>(rows.size());
        const int w = static_cast<int>(rows[0].size());
        level.GridMap = RunTime::GameGrid(w, h);
        auto& scene = app->scene();
        const int ground = Engine::LayerMask::NameToLayer("Ground");
        const int building = Engine::LayerMask::NameToLayer("Building");
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const int y = h - 1 - row;
                const char c = rows[row][x];
                auto& cell = level.GridMap.At(x, y);
                cell.gameGridPos = {x, y};
                cell.canWalk = true;
                const Engine::Vector3 centre = RunTime::UniversalExtension::GridPosToVector3({x, y});
                auto* floor = scene.CreateGameObject("Ground " + std::to_string(x) + "," + std::to_string(y));
                floor->SetLayer(ground);
                floor->SetTag("Ground");
                floor->transform()->SetPosition(centre);
                floor->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 0.2f});
                if (c == '#') {
                    auto* wall =
                        scene.CreateGameObject("Wall " + std::to_string(x) + "," + std::to_string(y));
                    wall->SetLayer(building);
                    wall->SetTag("Building");
                    wall->transform()->SetPosition(centre);
                    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({4, 4});
                    cell.canWalk = false;
                } else if (c == 'D') {
                    doorCell = {x, y};
                }
            }
        auto* entities = RunTime::GameEntry::Entity();
        RunTime::TileEntityInfo info(false);
        info.TileId = 601;
        info.MaxHp = -1;
        info.HoldGrid = {doorCell};
        const int doorId = RunTime::EntityExtension::GenerateSerialId();
        entities->ShowEntity<RunTime::GameStartDoor>(
            doorId, "Assets/GameMain/Entities/Tile/GameStartDoor.prefab", "Tile", 0,
            RunTime::TileEntityData::CrateData<RunTime::TileEntityData>(info));
        Step();
        level.Door = entities->GetEntity<RunTime::GameStartDoor>(doorId);
        ASSERT_TRUE(level.Door);

        auto* cameras = RunTime::GameEntry::CameraComponent();
        ASSERT_NE(cameras, nullptr);
        cameras->Clear();
        auto* data = RunTime::GameCameraData::Create(cameras->CalculateBoundary(level.GridMap),
                                                     cameras->TargetDistance, cameras->TargetDistanceMax);
        const int cameraId = RunTime::EntityExtension::GenerateSerialId();
        entities->ShowEntity<RunTime::GameCamera>(
            cameraId, "Assets/GameMain/Entities/Camera/GameCamera.prefab", "Camera", 0, data);
        Step();
        camera = entities->GetEntity<RunTime::GameCamera>(cameraId);
        ASSERT_NE(camera, nullptr);
    }

    // A guard stand-in of a tile id (405 to 407 are shielded) on a cell, facing along `facing`
    // degrees.
    GuardStandIn* ShowGuard(RunTime::GameGridPos cell, int tileId = 400, float facing = 0) {
        RunTime::TileEntityInfo info(true);
        info.TileId = tileId;
        info.MaxHp = -1;
        info.HoldGrid = {cell};
        const int id = RunTime::EntityExtension::GenerateSerialId();
        RunTime::GameEntry::Entity()->ShowEntity<GuardStandIn>(
            id, "Assets/GameMain/Entities/Enemy/Enemy.prefab", "Enemy", 0,
            RunTime::TileEntityData::CrateData<RunTime::EnemyData>(info));
        Step();
        auto* guard = RunTime::GameEntry::Entity()->GetEntity<GuardStandIn>(id);
        if (guard) {
            guard->transform()->SetRotation(Engine::Quaternion::Euler(0, 0, facing));
            RunTime::GameData::transientData().EnemySet.insert(id);
        }
        return guard;
    }

    // Shows the player as a mode does (the tutorial shows a TutorialPlayer); does not wait for the
    // entrance.
    template <class P = RunTime::Player> P* ShowPlayer() {
        const int id = RunTime::EntityExtension::GenerateSerialId();
        auto* row = Row<RunTime::DREntityAssets>(0);
        RunTime::GameEntry::Entity()->ShowEntity<P>(id, row->AssetPath, row->GroupName, 0,
                                                    RunTime::PlayerData::Crate());
        Step();
        playerId = id;
        return RunTime::GameEntry::Entity()->GetEntity<P>(id);
    }
    // Lets a shown player walk in (shows one first when none is given).
    RunTime::Player* EnterPlayer(RunTime::Player* p = nullptr) {
        if (!p) p = ShowPlayer();
        if (!p) return nullptr;
        if (!StepUntil([&] { return p->IsEnterGame(); }, 600)) return nullptr;
        Step(); // the entrance event is delivered
        return p;
    }
    // Entities shown in a group, all of them or those of one template.
    int ShownIn(const char* group, const std::string& asset = std::string()) const {
        auto* g = RunTime::GameEntry::Entity()->GetEntityGroup(group);
        if (!g) return 0;
        int n = 0;
        for (auto* e : g->GetAllEntities())
            n += asset.empty() || e->EntityAssetName() == asset;
        return n;
    }
    bool PlayerShown() const { return RunTime::GameEntry::Entity()->HasEntity(playerId); }

    // A touch where a world point is on screen now.
    void Touch(const Engine::Vector3& world) {
        Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        RunTime::GameEntry::Event()->Fire(this, RunTime::GameTouchEventArgs::Create(s.x, s.y, 0));
        Step();
    }
    void TouchCell(RunTime::GameGridPos cell) { Touch(RunTime::UniversalExtension::GridPosToVector3(cell)); }

    RunTime::GameGridPos CellOf(const Engine::Transform* t) const {
        return RunTime::UniversalExtension::WorldPosToGridPos(t->position());
    }

    // A bullet of the guards' weapons, held still at pos, that hit at showPos. It is shown far from
    // the player in a corner of the level and its trigger turned off, so it reaches the player only
    // through Hit.
    RunTime::Bullet* MakeBullet(Engine::Vector3 pos, Engine::Vector3 showPos, float damage) {
        const int id = RunTime::EntityExtension::GenerateSerialId();
        RunTime::GameEntry::Entity()->ShowEntity<RunTime::Bullet>(
            id, "Assets/GameMain/Entities/Item/Bullet.prefab", "Bullet", 0,
            RunTime::BulletData::Create(nullptr, damage, 0, {2, 30, 0}, Engine::Quaternion::identity()));
        Step();
        auto* b = RunTime::GameEntry::Entity()->GetEntity<RunTime::Bullet>(id);
        if (!b) return nullptr;
        if (auto* c = b->GetComponent<Engine::Collider2D>()) c->SetEnabled(false);
        b->transform()->SetPosition(pos);
        b->ShowPos = showPos;
        return b;
    }
    void Hit(RunTime::Player* p, RunTime::Bullet* b) {
        p->FeedBack({RunTime::FreeBackType::BulletType, Framework::UserData(b)});
    }
    void Pickup(RunTime::Player* p, const char* what) {
        p->FeedBack({RunTime::FreeBackType::PlayerInteract, Framework::UserData(what)});
    }

    RunTime::GameGridPos doorCell;
    RunTime::GameCamera* camera = nullptr;
    int playerId = 0;
    std::map<int, int> fired;
    std::vector<std::optional<int>> selections;
};

} // namespace TestSupport
