#include "Scripts/Common/Common.h"

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"

void Common::SafeAreaBand(const Engine::Rect& safe, float w, float h, Engine::Vector2& anchorMin,
                          Engine::Vector2& anchorMax) {
    // Measured down from the safe area's top, so the band always lies under the notch and its
    // bottom never rises above its top.
    anchorMin = {safe.xMin() / w, (safe.yMax() - kBandHeight) / h};
    anchorMax = {safe.xMax() / w, safe.yMax() / h};
}

void Common::SetSafeArea(Engine::RectTransform* rect) {
    float w = static_cast<float>(Engine::Screen::width());
    float h = static_cast<float>(Engine::Screen::height());
    if (!rect || w <= 0 || h <= 0) return;
    Engine::Vector2 min, max;
    SafeAreaBand(Engine::Screen::safeArea(), w, h, min, max);
    rect->SetAnchors(min, max);
}
