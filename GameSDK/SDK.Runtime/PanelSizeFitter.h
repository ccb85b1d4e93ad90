#pragma once
// Keeps a UI panel inside the screen's safe area and clear of the banner ad, while chosen children
// (backgrounds) still reach the screen edges: `views` reach every edge but the banner's, `fulls`
// all four. It follows the banner height that the ad adapter publishes (SDKManager's
// OnLoadBannerView) and refits at every change, from one frame after it starts (when the canvas
// has its final size) until its object is destroyed. The fitting itself is the pure Compute.
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "GameSDK/SDK.Core/SDKEnums.h"
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace SDK::Runtime {

class PanelSizeFitter : public Engine::Behaviour {
public:
    struct Input {
        Engine::Rect safeArea;    // screen pixels
        Engine::Vector2 screen;   // pixels
        float scaleFactor = 1;    // pixels per canvas unit
        Engine::Vector2 canvas;   // canvas size in its units
        Engine::Vector2 addPixel; // inset from the bottom-left corner, canvas units
        Engine::Vector2 subPixel; // inset from the top-right corner, canvas units
    };
    struct Fit {
        Engine::Vector2 anchorMin, anchorMax; // the usable area as fractions of the screen
        Engine::Vector2 offsetMin, offsetMax; // from the usable area back to the screen edges
    };
    // The usable area: the safe area, shrunk further where the banner needs more room.
    static Fit Compute(const Input& input);
    // Extra reach of a preserve-aspect picture so that it still covers the screen: a screen
    // width each way when it is wider than the screen, else a screen height.
    static Engine::Vector2 PictureExtra(Engine::Vector2 picture, Engine::Vector2 screen);
    // Insets for a banner of this fraction of the content height on a canvas of this height;
    // a fraction that is not finite counts as no banner.
    static void BannerInsets(float value, float canvasHeight, Core::AdPosition position,
                             Engine::Vector2& addPixel, Engine::Vector2& subPixel);

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Template fields: views, fulls (paths of child rectangles below this object).
    void Deserialize(const nlohmann::json& fields) override;

    void Initialize();
    void ApplySafeArea();
    // The banner listener; from another thread the fit is queued to the main thread.
    void OnBannerHeight(float value);

    const Fit& fit() const { return _fit; }
    Engine::Vector2 addPixel() const { return _addPixel; }
    Engine::Vector2 subPixel() const { return _subPixel; }
    void AddView(Engine::RectTransform* rect);
    void AddFull(Engine::RectTransform* rect);

private:
    Engine::Routine StartFitting();
    void RectInit();
    void RectSafe(Engine::RectTransform* rect);
    void RectFull(Engine::RectTransform* rect, bool ad);

    Engine::WeakRef<Engine::Canvas> _canvas;
    Engine::Vector2 _addPixel;
    Engine::Vector2 _subPixel;
    Fit _fit;
    Engine::WeakRef<Engine::RectTransform> _canvasRectTransform;
    Engine::WeakRef<Engine::RectTransform> _panelsRectTransform;
    std::vector<Engine::WeakRef<Engine::RectTransform>> views;
    std::vector<Engine::WeakRef<Engine::RectTransform>> fulls;
    std::vector<std::string> _viewPaths, _fullPaths;
    std::thread::id _mainThread;
};

} // namespace SDK::Runtime
