#include "Engine/Core/Mathf.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/CameraRig.h"
#include "PlayerFixture.h"
#include <cmath>

using namespace RunTime;
using Engine::Vector3;

namespace {

class CameraFollow : public TestSupport::PlayerFixture {
protected:
    // An open level of w × h cells with the door in the middle of the second row.
    static std::vector<std::string> OpenLevel(int w, int h) {
        std::vector<std::string> rows(h, std::string(w, '.'));
        rows[h - 2][w / 2] = 'D';
        return rows;
    }
    int Pointers() { return ShownIn("Effects", Row<DREntityAssets>(3)->AssetPath); }
};

} // namespace

TEST_F(CameraFollow, TheConfiningBoxKeepsTheNearViewOnTheLevel) {
    auto* cameras = GameEntry::CameraComponent();
    auto* cam = cameras->MainCamera();
    ASSERT_NE(cam, nullptr);
    const float h = cameras->TargetDistance * std::tan(cam->fieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    struct Case {
        int w, h;
    } cases[] = {{64, 64}, {40, 30}, {9, 9}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        GameGrid grid(c.w, c.h);
        Engine::BoxCollider* box = cameras->CalculateBoundary(grid);
        ASSERT_NE(box, nullptr);
        Engine::Bounds b = box->bounds();
        const float W = c.w * 4.0f, H = c.h * 4.0f;
        EXPECT_FLOAT_EQ(b.center.x, W / 2);
        EXPECT_FLOAT_EQ(b.center.y, H / 2);
        // Narrower than the view: no room to move sideways. The height always keeps 10 more.
        EXPECT_NEAR(b.size().x, std::max(0.0f, W - 2 * cam->aspect() * h - 2), 1e-3);
        EXPECT_NEAR(b.size().y, std::max(0.0f, H - 2 * h - 2) + 10, 1e-3);
        EXPECT_FLOAT_EQ(b.size().z, 600);
    }
    GameGrid narrow(9, 9);
    EXPECT_FLOAT_EQ(cameras->CalculateBoundary(narrow)->bounds().size().x, 0);
    EXPECT_FLOAT_EQ(cameras->CalculateBoundary(narrow)->bounds().size().y, 10);
}

TEST_F(CameraFollow, TheRigFollowsItsTargetInsideTheBox) {
    BuildLevel(OpenLevel(64, 64));
    CameraRig* rig = camera->VirtualCamera();
    ASSERT_NE(rig, nullptr);
    rig->SetDamping(0);
    Engine::Bounds box = rig->BoundingVolume()->bounds();
    auto* target = app->scene().CreateGameObject("Target");
    rig->SetFollow(target->transform());
    struct Case {
        Vector3 at;
    } cases[] = {{{128, 128, 0}}, {{0, 0, 0}},     {{256, 256, 0}},
                 {{128, 2, 0}},   {{250, 128, 0}}, {{60, 200, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        target->transform()->SetPosition(c.at);
        Step();
        Vector3 look = Engine::Camera::main()->transform()->position();
        EXPECT_NEAR(look.x, Engine::Mathf::Clamp(c.at.x, box.min().x, box.max().x), 1e-3);
        EXPECT_NEAR(look.y, Engine::Mathf::Clamp(c.at.y, box.min().y, box.max().y), 1e-3);
    }
    // With damping it closes the gap over a few frames instead of jumping.
    rig->SetDamping(0.25f);
    target->transform()->SetPosition({100, 100, 0});
    Step();
    const float first = Engine::Camera::main()->transform()->position().x;
    EXPECT_GT(first, 60.5f);
    EXPECT_LT(first, 99.5f);
    Step(60);
    EXPECT_NEAR(Engine::Camera::main()->transform()->position().x, 100, 0.05);
}

TEST_F(CameraFollow, DoorThenPlayerThenBackToTheDoor) {
    BuildLevel(OpenLevel(40, 40));
    CameraRig* rig = camera->VirtualCamera();
    Engine::Transform* door = GameData::transientData().Door->transform();
    EXPECT_EQ(rig->Follow(), door);
    EXPECT_FLOAT_EQ(rig->Distance(), GameEntry::CameraComponent()->TargetDistanceMax);
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(rig->Follow(), p->transform());
    EXPECT_FLOAT_EQ(rig->Distance(), GameEntry::CameraComponent()->TargetDistance);
    camera->ToInitPos();
    EXPECT_EQ(rig->Follow(), door);

    // The tutorial's glide: no target followed, the callback once after 1.6 s, near the point.
    int called = 0;
    const Vector3 to(100, 120, 0);
    camera->MoveToPos(to, [&] { ++called; });
    EXPECT_EQ(rig->Follow(), nullptr);
    StepSeconds(1.5);
    EXPECT_EQ(called, 0);
    StepSeconds(0.2);
    EXPECT_EQ(called, 1);
    Step(30);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(camera->transform()->position().x, to.x, 1.0);
    EXPECT_NEAR(camera->transform()->position().y, to.y, 1.0);
}

TEST_F(CameraFollow, PointersShowOnlyWhileEveryGuardIsOffScreen) {
    BuildLevel(OpenLevel(24, 50));
    auto* cameras = GameEntry::CameraComponent();
    // Five far up the level, one next to the door.
    std::vector<TestSupport::GuardStandIn*> far;
    for (int i = 0; i < 5; ++i)
        far.push_back(ShowGuard({4 + 4 * i, 45}));
    TestSupport::GuardStandIn* near = ShowGuard({15, 3});
    Player* p = EnterPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(cameras->EnemyCount(), 6u);
    StepSeconds(cameras->CheckInterval + 0.2);
    EXPECT_EQ(Pointers(), 0) << "one guard is on screen";

    // The guard on screen dies: the wait starts again, then five pointers.
    near->FeedBack({FreeBackType::KillEnemy, Framework::UserData(p)});
    Step(2);
    EXPECT_EQ(cameras->EnemyCount(), 5u);
    EXPECT_NEAR(cameras->CheckTime(), cameras->CheckInterval, 0.05);
    StepSeconds(cameras->CheckInterval - 0.5);
    EXPECT_EQ(Pointers(), 0);
    StepSeconds(0.6);
    EXPECT_EQ(Pointers(), 5);
    // They go after their time; a far guard's death leaves four for the next round.
    StepSeconds(2.5);
    EXPECT_EQ(Pointers(), 0);
    far[0]->FeedBack({FreeBackType::KillEnemy, Framework::UserData(p)});
    Step(2);
    StepSeconds(cameras->CheckInterval + 0.1);
    EXPECT_EQ(Pointers(), 4);

    // Once the player is gone, no more pointers.
    StepSeconds(2.5);
    GameEntry::Entity()->HideEntity(p);
    StepSeconds(cameras->CheckInterval * 2);
    EXPECT_EQ(Pointers(), 0);
}
