// A level played headless with the real guards and the real player: the guards patrol, see the
// player and shoot it, call each other, lose it in a sealed pocket, chase, search and give up, and
// the last of them dies to a kill from behind in slow motion.
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "FieldFixture.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyA.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyD.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyE.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyG.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/IWeapon.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyG/EnemyGStates.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include <filesystem>

using namespace RunTime;
using Engine::Vector3;

namespace {

class GuardLevel : public TestSupport::FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        auto* dt = GameEntry::DataTable();
        for (const char* name : {"Bullet", "Shell"})
            ASSERT_TRUE(DataTableExtension::LoadDataTable(*dt, name,
                                                          AssetUtility::GetDataTableAsset(name, false), {}));
        for (const char* group : {"EnemyPart", "Bullet", "Camera"})
            GameEntry::Entity()->AddEntityGroup(group);
        Level().Clear();
        LoadMap("enemy/GuardLevel.asset");
        LoadStyle();
        ShowField();
        Step(3);
        a = At<EnemyA>(400, 9, 12);
        d = At<EnemyD>(403, 3, 8);
        e = At<EnemyE>(404, 7, 8);
        g = At<EnemyG>(406, 15, 1);
        ASSERT_TRUE(a && d && e && g);
        for (auto* guard : {static_cast<EnemyBase*>(a), static_cast<EnemyBase*>(d),
                            static_cast<EnemyBase*>(e), static_cast<EnemyBase*>(g)}) {
            ASSERT_TRUE(guard->Fov() && guard->Weapon() && guard->Animation());
            Level().EnemySet.insert(guard->Id());
        }
        GameEntry::Event()->Subscribe<EnemyDeathEventArgs>([this](void*, EnemyDeathEventArgs&) { ++deaths; });

        Level().Door = At<GameStartDoor>(601, 8, 0);
        auto* cameras = GameEntry::CameraComponent();
        cameras->Clear();
        int cameraId = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity<GameCamera>(
            cameraId, "Assets/GameMain/Entities/Camera/GameCamera.prefab", "Camera", 0,
            GameCameraData::Create(cameras->CalculateBoundary(Level().GridMap), cameras->TargetDistance,
                                   cameras->TargetDistanceMax));
        int playerId = EntityExtension::GenerateSerialId();
        auto* row = Row<DREntityAssets>(0);
        GameEntry::Entity()->ShowEntity<Player>(playerId, row->AssetPath, row->GroupName, 0,
                                                PlayerData::Crate());
        Step();
        player = GameEntry::Entity()->GetEntity<Player>(playerId);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(StepUntil([&] { return player->IsEnterGame(); }, 900));
        Step();
        GameEntry::Event()->Fire(nullptr, GameStartEventArgs::Create());
        Step(2);
    }
    static void Face(EnemyBase* guard, float degrees) {
        guard->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, degrees));
    }
    static std::string State(EnemyBase* e) {
        std::string n = e->Fsm()->CurrentStateName();
        return n.substr(n.rfind(':') + 1);
    }
    void PlacePlayer(Vector3 at) { player->transform()->SetPosition(at); }
    // Keeps the player in front of a guard until the guard attacks.
    bool ShowPlayerTo(EnemyBase* guard, const std::string& attack) {
        return StepUntil(
            [&] {
                PlacePlayer(guard->transform()->position() + guard->transform()->right() * 7.0f);
                return State(guard) == attack;
            },
            180);
    }
    void HideInThePocket() { PlacePlayer(UniversalExtension::GridPosToVector3({7, 5})); }

    EnemyA* a = nullptr;
    EnemyD* d = nullptr;
    EnemyE* e = nullptr;
    EnemyG* g = nullptr;
    Player* player = nullptr;
    int deaths = 0;
};

TEST_F(GuardLevel, GuardsSeeShootCallChaseSearchAndTheLastDiesInSlowMotion) {
    for (EnemyBase* guard : {static_cast<EnemyBase*>(a), static_cast<EnemyBase*>(d),
                             static_cast<EnemyBase*>(e), static_cast<EnemyBase*>(g)})
        EXPECT_EQ(guard->Player(), player) << "every guard knows the player once it walked in";
    EXPECT_EQ(State(a), "A_Patrol");

    // Right at the start, while the two are still near their spawn cells, 4 cells apart: the
    // shotgun guard sees the player, and its readiness calls the sniper, which has the player in
    // line and attacks at once.
    ASSERT_TRUE(ShowPlayerTo(d, "D_Attack"));
    PlacePlayer(d->transform()->position() + Vector3(0, -8, 0));
    ASSERT_TRUE(StepUntil([&] { return State(e) == "E_Attack"; }, 90));
    // Both lose it: they chase, cannot reach the pocket, and give up by their kinds' rules.
    HideInThePocket();
    StepSeconds(0.7);
    EXPECT_EQ(State(d), "D_FollowUp");
    EXPECT_EQ(State(e), "E_FollowUp");
    StepSeconds(d->Data()->FollowUpTime());
    EXPECT_EQ(State(d), "D_Patrol");
    StepSeconds(e->Data()->FollowUpTime() - d->Data()->FollowUpTime() + 0.1);
    EXPECT_EQ(State(e), "E_SearchPlayer");
    StepSeconds(5.1);
    EXPECT_EQ(State(e), "E_Patrol");

    // The pistol guard sees the player and shoots it.
    ASSERT_TRUE(ShowPlayerTo(a, "A_Attack"));
    float hp = player->CurHp;
    PlacePlayer(a->transform()->position() + a->transform()->right() * 7.0f);
    ASSERT_TRUE(StepUntil([&] { return player->CurHp < hp; }, 240)) << "shot";
    // Lost in the pocket: back to patrol 0.6 s later.
    HideInThePocket();
    StepSeconds(0.7);
    EXPECT_EQ(State(a), "A_Patrol");

    // The shield guard is the last of the level: killed from behind, in slow motion.
    for (EnemyBase* gone :
         {static_cast<EnemyBase*>(a), static_cast<EnemyBase*>(d), static_cast<EnemyBase*>(e)}) {
        Level().EnemySet.erase(gone->Id());
        GameEntry::Entity()->HideEntity(gone);
    }
    g->Fsm()->ChangeState<G_Idle>(); // standing still, looking its way
    Step();
    Vector3 facing = g->transform()->right();
    PlacePlayer(g->transform()->position() - facing * 2.5f);
    player->transform()->SetRotation(g->transform()->rotation());
    ASSERT_TRUE(StepUntil([&] { return GameEntry::Base()->GameSpeed() < 1.0f; }, 30));
    EXPECT_FLOAT_EQ(GameEntry::Base()->GameSpeed(), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 30));
    EXPECT_FALSE(g->Available());
    GameEntry::Base()->SetGameSpeed(1);
}

TEST_F(GuardLevel, APointBlankShotHurtsAtOnceAndATapOnAGuardRingsOnlyIt) {
    // A bullet shown less than 4 units from the player hits it there and then, and never flies.
    Face(a, 0);
    Step();
    Vector3 muzzle = a->FirePoint()->position();
    PlacePlayer(muzzle + Vector3(3, 0, 0));
    Step();
    float hp = player->CurHp;
    a->Weapon()->Shoot(0.0f, a->FirePoint(), a->PopShellPoint());
    Step();
    EXPECT_LT(player->CurHp, hp);
    for (auto* l : GameEntry::Entity()->GetEntityGroup("Bullet")->GetAllEntities())
        EXPECT_EQ(dynamic_cast<Bullet*>(l), nullptr) << "the bullet is gone already";

    // The selection event rings the chosen guard and no other; one without an id rings none.
    ASSERT_TRUE(StepUntil([&] { return a->SelectedEffect() && d->SelectedEffect(); }, 10));
    GameEntry::Event()->Fire(nullptr, EnemySelectEventArgs::Create(d->Id()));
    Step();
    EXPECT_TRUE(d->SelectedEffect()->IsPulsing());
    EXPECT_FALSE(a->SelectedEffect()->IsPulsing());
    GameEntry::Event()->Fire(nullptr, EnemySelectEventArgs::Create(std::nullopt));
    Step();
    EXPECT_FALSE(d->SelectedEffect()->IsPulsing());
}

TEST_F(GuardLevel, TheSameSeedPlaysTheSamePatrols) {
    // Every choice a guard makes (facing, next cell, spread) comes from the seeded generator: a
    // second game booted with the same seed walks its guards to the same places.
    auto positions = [&] {
        std::vector<Vector3> at;
        for (EnemyBase* guard : {static_cast<EnemyBase*>(a), static_cast<EnemyBase*>(d),
                                 static_cast<EnemyBase*>(e), static_cast<EnemyBase*>(g)})
            at.push_back(guard->transform()->position());
        return at;
    };
    auto spawn = positions();
    StepSeconds(4);
    auto first = positions();
    EXPECT_GT(Vector3::Distance(spawn[1], first[1]) + Vector3::Distance(spawn[2], first[2]), 1.0f)
        << "the random kinds walked somewhere";
    TearDown();
    SetUp();
    StepSeconds(4);
    auto second = positions();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, second[i].x) << i;
        EXPECT_FLOAT_EQ(first[i].y, second[i].y) << i;
    }
}

TEST_F(GuardLevel, Screenshot) {
    // Several guards with their cones, one alerted with its "found" mark, bullets in flight.
    ASSERT_TRUE(ShowPlayerTo(d, "D_Attack"));
    PlacePlayer(d->transform()->position() + d->transform()->right() * 9.0f);
    ASSERT_TRUE(StepUntil(
        [&] { return !GameEntry::Entity()->GetEntityGroup("Bullet")->GetAllEntities().empty(); }, 120));
    Step(2);
    // The whole level in view: the level camera stops following and the view is framed on it.
    Bridge::Services::OverseasAdSdk::Instance().CloseShownAd(); // the app-open ad of the boot
    for (auto* c : GameEntry::Entity()->GetEntityGroup("Camera")->GetAllEntities())
        GameEntry::Entity()->HideEntity(c);
    Engine::Camera* view = Engine::Camera::main();
    ASSERT_NE(view, nullptr);
    view->transform()->SetPosition({36, 28, view->transform()->position().z});
    view->SetDistance(128);
    Step();
    std::string out = (std::filesystem::temp_directory_path() / "guards_level.png").string();
    EXPECT_TRUE(Screenshot(out));
    // And close up on the alerted guard.
    Engine::Vector3 at = d->transform()->position();
    view->transform()->SetPosition({at.x, at.y, view->transform()->position().z});
    view->SetDistance(40);
    Step();
    EXPECT_TRUE(Screenshot((std::filesystem::temp_directory_path() / "guards_close.png").string()));
}

} // namespace
