#pragma once
// A spare UI helper of the earlier game: pins a rectangle to the band 200 pixels high under the
// top of the screen's safe area. Nothing in the present game calls it.
namespace Engine {
class RectTransform;
struct Rect;
struct Vector2;
} // namespace Engine

class Common {
public:
    static constexpr float kBandHeight = 200.0f;
    static void SetSafeArea(Engine::RectTransform* rect);
    // The band's anchors for a safe area on a screen of that size (pixels, origin bottom left).
    static void SafeAreaBand(const Engine::Rect& safe, float screenWidth, float screenHeight,
                             Engine::Vector2& anchorMin, Engine::Vector2& anchorMax);
};
