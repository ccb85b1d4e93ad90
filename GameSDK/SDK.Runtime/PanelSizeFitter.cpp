/*
 * Turns the safe area and the banner height into anchors for the panel and offsets for its chosen
 * children. Start's routine waits a frame, runs Initialize to find the canvas and the children,
 * then listens for banner heights. A height passes through OnBannerHeight and BannerInsets into
 * the stored insets, and ApplySafeArea refits from them. Within a fit RectInit must run first,
 * since RectSafe and RectFull read the _fit it computes.
 */
#include "GameSDK/SDK.Runtime/PanelSizeFitter.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "GameSDK/SDK.Core/Observable/UnRegisterTrigger.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace SDK::Runtime {

using Engine::Vector2;

// Screen 1000 × 2000, scale 2, canvas 500 × 1000, safe area from y 100 to 1900, addPixel.y 150:
// the banner needs 300 pixels, more than 100, so anchorMin.y is 0.15 and offsetMin.y -150;
// anchorMax.y is 0.95 and offsetMax.y 50.
PanelSizeFitter::Fit PanelSizeFitter::Compute(const Input& in) {
    Fit f;
    // A screen size of zero or less becomes 1, so the divisions below stay finite.
    const float W = in.screen.x > 0 ? in.screen.x : 1;
    const float H = in.screen.y > 0 ? in.screen.y : 1;
    const float s = in.scaleFactor;
    const Engine::Rect& safe = in.safeArea;
    // Insets count from the screen edge, not from the safe area, so the larger of the two wins and
    // they are not added up.
    f.anchorMin = Vector2(std::max(safe.x, in.addPixel.x * s) / W, std::max(safe.y, in.addPixel.y * s) / H);
    f.anchorMax = Vector2(std::min(safe.x + safe.width, W - in.subPixel.x * s) / W,
                          std::min(safe.y + safe.height, H - in.subPixel.y * s) / H);
    f.offsetMin = Vector2(-f.anchorMin.x * in.canvas.x, -f.anchorMin.y * in.canvas.y);
    f.offsetMax = Vector2((1 - f.anchorMax.x) * in.canvas.x, (1 - f.anchorMax.y) * in.canvas.y);
    return f;
}

Vector2 PanelSizeFitter::PictureExtra(Vector2 picture, Vector2 screen) {
    // Compares the aspect ratios by cross-multiplying, which needs no division by a height. A 200
    // × 100 picture on a 1000 × 2000 screen gives 400000 > 100000, so the extra is (1000, 0);
    // equal ratios take the other branch.
    if (picture.x * screen.y > picture.y * screen.x) return Vector2(screen.x, 0);
    return Vector2(0, screen.y);
}

void PanelSizeFitter::BannerInsets(float value, float canvasHeight, Core::AdPosition position,
                                   Vector2& addPixel, Vector2& subPixel) {
    // A broken height from the ad side must not push the anchors to infinity.
    if (!std::isfinite(value)) value = 0;
    float h = canvasHeight * value;
    // Only the banner's side is written, and the other inset stays as it was. A height of 0 clears
    // that side again; 0.1 on a canvas 1000 high gives 100.
    if (position == Core::AdPosition::Bottom)
        addPixel.y = h;
    else if (position == Core::AdPosition::Top)
        subPixel.y = h;
}

// Stores paths only; Initialize looks them up later. A missing key is fine, but a value that is
// not a list, or an entry that is not a string, throws.
void PanelSizeFitter::Deserialize(const nlohmann::json& fields) {
    auto paths = [&](const char* key, std::vector<std::string>& out) {
        auto it = fields.find(key);
        if (it == fields.end()) return;
        if (!it->is_array()) throw std::runtime_error(std::string(key) + ": expected a list of paths");
        for (const auto& p : *it)
            out.push_back(p.get<std::string>());
    };
    paths("views", _viewPaths);
    paths("fulls", _fullPaths);
}

void PanelSizeFitter::AddView(Engine::RectTransform* rect) {
    views.emplace_back(rect);
}

void PanelSizeFitter::AddFull(Engine::RectTransform* rect) {
    fulls.emplace_back(rect);
}

void PanelSizeFitter::Start() {
    // Noted before the routine starts, because OnBannerHeight compares against it; Start must
    // therefore run on the main thread.
    _mainThread = std::this_thread::get_id();
    StartCoroutine(StartFitting());
}

Engine::Routine PanelSizeFitter::StartFitting() {
    co_await Engine::NextFrame();
    // Has to precede the registration: a height that arrives before the canvas is found would be
    // scaled by 0.
    Initialize();
    const auto* banner = SDKManager::OnLoadBannerView();
    if (!banner) {
        // No ad adapter: no banner to keep clear of.
        ApplySafeArea();
        co_return;
    }
    // The listener holds a weak reference, so a height that comes after the fitter is gone does
    // nothing.
    Engine::WeakRef<PanelSizeFitter> self(this);
    auto handle = banner->RegisterWithInitValue([self](float value) {
        if (auto* fitter = self.Get()) fitter->OnBannerHeight(value);
    });
    Core::UnRegisterExtension::UnRegisterWhenObjectDestroyed(handle, gameObject());
}

void PanelSizeFitter::OnBannerHeight(float value) {
    if (std::this_thread::get_id() != _mainThread) {
        Engine::WeakRef<PanelSizeFitter> self(this);
        // Queues the same call again; on the main thread it passes the check above. The fitter may
        // be destroyed while the call waits, hence the weak reference.
        Core::SDKThreadDispatcher::RunOnMainThread([self, value] {
            if (auto* fitter = self.Get()) fitter->OnBannerHeight(value);
        });
        return;
    }
    auto* canvasRect = _canvasRectTransform.Get();
    float height = canvasRect ? canvasRect->rect().height : 0;
    auto* settings = Core::SDKSettings::Instance();
    // RectFull falls back to Bottom as well. The two must agree, or the inset and the edge left to
    // the banner would be on different sides.
    auto position = settings ? settings->bannerViewPosition : Core::AdPosition::Bottom;
    BannerInsets(value, height, position, _addPixel, _subPixel);
    ApplySafeArea();
}

void PanelSizeFitter::Initialize() {
    if (!_canvas) {
        _canvas = gameObject()->GetComponentInParent<Engine::Canvas>();
        if (auto* c = _canvas.Get()) _canvasRectTransform = c->rectTransform();
    }
    if (!_panelsRectTransform) _panelsRectTransform = Engine::RectTransform::Of(gameObject());
    if (auto* rect = _panelsRectTransform.Get()) rect->Stretch();
    auto resolve = [&](const std::vector<std::string>& paths,
                       std::vector<Engine::WeakRef<Engine::RectTransform>>& out) {
        // Paths that lead to no child, or to one without a RectTransform, are skipped silently.
        for (const auto& p : paths) {
            auto* t = transform()->Find(p);
            auto* r = t ? Engine::RectTransform::Of(t->gameObject()) : nullptr;
            if (r) out.emplace_back(r);
        }
    };
    resolve(_viewPaths, views);
    resolve(_fullPaths, fulls);
    // Cleared so that a second Initialize does not add the same children twice.
    _viewPaths.clear();
    _fullPaths.clear();
}

void PanelSizeFitter::ApplySafeArea() {
    RectInit();
    if (auto* rect = _panelsRectTransform.Get()) RectSafe(rect);
    for (auto& v : views)
        if (auto* r = v.Get()) RectFull(r, true);
    for (auto& f : fulls)
        if (auto* r = f.Get()) RectFull(r, false);
}

// Screen and canvas are read anew at each fit, while the insets are those of the last banner
// height.
void PanelSizeFitter::RectInit() {
    Input in;
    in.safeArea = Engine::Screen::safeArea();
    in.screen =
        Vector2(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    auto* canvas = _canvas.Get();
    in.scaleFactor = canvas ? canvas->scaleFactor() : 1;
    if (auto* rect = _canvasRectTransform.Get()) in.canvas = Vector2(rect->rect().width, rect->rect().height);
    in.addPixel = _addPixel;
    in.subPixel = _subPixel;
    _fit = Compute(in);
}

void PanelSizeFitter::RectSafe(Engine::RectTransform* rect) {
    rect->SetAnchors(_fit.anchorMin, _fit.anchorMax);
    // With zero offsets the panel's corners lie exactly on the anchors.
    rect->SetOffsetMin(Vector2(0, 0));
    rect->SetOffsetMax(Vector2(0, 0));
}

void PanelSizeFitter::RectFull(Engine::RectTransform* rect, bool ad) {
    Vector2 extra;
    auto* image = rect->gameObject()->GetComponent<Engine::Image>();
    // Without a preserve-aspect sprite the picture needs no extra reach, and the offsets lead just
    // to the screen edges.
    if (image && image->preserveAspect() && image->sprite())
        extra =
            PictureExtra(image->sprite()->pixelSize(), Vector2(static_cast<float>(Engine::Screen::width()),
                                                               static_cast<float>(Engine::Screen::height())));
    Vector2 lower(_fit.offsetMin.x - extra.x, _fit.offsetMin.y - extra.y);
    Vector2 upper(extra.x + _fit.offsetMax.x, extra.y + _fit.offsetMax.y);
    // Offsets are set outright, not added to the old ones, so repeated fits do not drift. A full
    // child gets both corners.
    if (!ad) {
        rect->SetOffsetMin(lower);
        rect->SetOffsetMax(upper);
        return;
    }
    auto* settings = Core::SDKSettings::Instance();
    auto position = settings ? settings->bannerViewPosition : Core::AdPosition::Bottom;
    // A view moves only the corner away from the banner; the other keeps its offset, so that it
    // does not reach under the banner.
    if (position == Core::AdPosition::Bottom)
        rect->SetOffsetMax(upper);
    else if (position == Core::AdPosition::Top)
        rect->SetOffsetMin(lower);
}

} // namespace SDK::Runtime
