#include "Engine/Render/Camera.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = scene().CreateGameObject("Camera");
        cam = go->AddComponent<Camera>();
        cam->SetPixelSize(720, 1440);
        go->transform()->SetPosition({10, 20, 0});
        cam->SetDistance(30);
        cam->SetFieldOfView(40);
    }
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, VisibleHalfHeightIsDistanceTimesTanHalfFov) {
    float expected = 30.0f * std::tan(20.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(cam->VisibleHalfHeight(), expected, 1e-4f);
    // The top edge of the view on the plane is at viewport y = 1, the right edge at x = 1.
    Vector3 top = cam->WorldToViewportPoint({10, 20 + expected, 0});
    EXPECT_NEAR(top.x, 0.5f, 1e-5f);
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    EXPECT_NEAR(top.z, 30.0f, 1e-4f);
    Vector3 right = cam->WorldToViewportPoint({10 + expected * 0.5f, 20, 0});
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    Rect view = cam->VisibleWorldRect();
    EXPECT_NEAR(view.height, expected * 2, 1e-4f);
    EXPECT_NEAR(view.width, expected, 1e-4f); // aspect 0.5
    EXPECT_NEAR(cam->position().z, -30.0f, 1e-5f);
    EXPECT_NEAR(cam->distance(), 30.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    const Vector3 points[] = {{10, 20, 0}, {0, 0, 0}, {13.5f, 27.25f, 0}, {-4, 31, 0}, {10.001f, 19.999f, 0}};
    for (const Vector3& p : points) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3f) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-3f) << p.x << "," << p.y;
        EXPECT_EQ(back.z, 0.0f);
        // The screen ray starts at the eye and passes through the world point.
        Ray r = cam->ScreenPointToRay(s);
        EXPECT_NEAR(r.origin.z, -30.0f, 1e-4f);
        EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-5f);
        Vector3 hit = r.GetPoint(-r.origin.z / r.direction.z);
        EXPECT_NEAR(hit.x, p.x, 1e-3f);
        EXPECT_NEAR(hit.y, p.y, 1e-3f);
    }
    // Screen origin is the bottom left: the bottom-left pixel corner sees the view's minimum corner.
    Vector3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    Rect view = cam->VisibleWorldRect();
    EXPECT_NEAR(corner.x, view.xMin(), 1e-3f);
    EXPECT_NEAR(corner.y, view.yMin(), 1e-3f);
    // The screen centre ray looks straight down the z axis.
    Ray centre = cam->ScreenPointToRay({360, 720, 0});
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(cam->WorldToViewportPoint({10, 20, -31}).z, 0.0f);
    // Nearer than the plane looks bigger: the same offset lands further from the centre.
    float far = cam->WorldToViewportPoint({12, 20, 0}).x;
    float near = cam->WorldToViewportPoint({12, 20, -15}).x;
    EXPECT_GT(near, far);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    // An untagged camera is main while it is the only one.
    EXPECT_EQ(Camera::main(), cam);
    auto* other = scene().CreateGameObject("Other");
    other->SetTag("MainCamera");
    auto* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
