/*
 * Draws a list of world points as a line with an arrow at its end. _linePointList feeds both: each
 * method that changes it passes it on to the line renderer, while the arrow is placed only when a
 * new path is drawn and is hidden when the last point goes. The line and arrow are weak references
 * checked before use, so without the template the list is still kept but nothing is drawn.
 */
#include "GameMain/Scripts/Component/PathRenderer.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include <cmath>

namespace RunTime {

namespace {
constexpr int SortingOrder = 3;
}

void PathRenderer::Awake() {
    Engine::GameObject* line = Engine::Template::Instantiate(TemplatePath, transform());
    if (!line) return; // logged with the path; the component then draws nothing
    _lineRenderer = line->GetComponent<Engine::LineRenderer>();
    if (auto* r = _lineRenderer.Get()) {
        r->SetStartWidth(lineWidth);
        r->SetEndWidth(lineWidth);
        r->SetUseWorldSpace(true);
    }
    if (line->transform()->childCount() > 0) {
        _arrows = line->transform()->GetChild(0)->gameObject();
        if (auto* sprite = _arrows->GetComponentInChildren<Engine::SpriteRenderer>(true);
            sprite && arrowsSprite)
            sprite->SetSprite(arrowsSprite);
        _arrows->SetActive(false);
    }
    if (auto* group = line->GetComponent<Engine::SortingGroup>()) group->SetSortingOrder(SortingOrder);
}

bool PathRenderer::ArrowShown() const {
    auto* arrow = _arrows.Get();
    return arrow && arrow->activeSelf();
}

void PathRenderer::WriteLine() {
    if (auto* r = _lineRenderer.Get()) r->SetPositions(_linePointList);
}

void PathRenderer::PlaceArrow() {
    auto* arrow = _arrows.Get();
    if (!arrow) return;
    if (_linePointList.size() < 2) {
        arrow->SetActive(false);
        return;
    }
    const Engine::Vector3& last = _linePointList.back();
    // The direction runs from the end back to the point before it. For a path from (0,0) to (3,0)
    // it is (-1,0), which turns the arrow to 180 degrees; two points in the same place give a zero
    // vector and an angle of 0.
    Engine::Vector3 d = _linePointList[_linePointList.size() - 2] - last;
    d = d.magnitude() < 0.00001f ? Engine::Vector3() : d.normalized();
    arrow->transform()->SetPosition(last);
    arrow->transform()->SetEulerAngles({0, 0, std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg});
    arrow->SetActive(true);
}

void PathRenderer::DrawPathLine(const std::vector<Engine::Vector3>& path) {
    if (!Enable) return;
    if (path.size() < 2) {
        ClearAllPoint();
        return;
    }
    _linePointList = path;
    WriteLine();
    PlaceArrow();
}

void PathRenderer::DrawPathEnemyPath(const std::vector<Engine::Vector3>& path, int samplingRate) {
    if (!Enable) return;
    // With 20 points and a samplingRate of 20, 20 / 4 = 5 points are cut and 15 stay. The signed
    // type lets a cut longer than the path go below zero instead of wrapping round.
    long n = static_cast<long>(path.size()) - samplingRate / 4;
    if (n <= 0) return;
    if (n < 2) {
        ClearAllPoint();
        return;
    }
    _linePointList.assign(path.begin(), path.begin() + n);
    WriteLine();
    PlaceArrow();
}

void PathRenderer::UpdatePath() {
    if (!Enable || _linePointList.empty()) return;
    // Noted before the erase: the arrow marks the path's end, so it stays while points are left
    // and goes with the last one.
    bool wasLast = _linePointList.size() == 1;
    _linePointList.erase(_linePointList.begin());
    WriteLine();
    if (wasLast)
        if (auto* arrow = _arrows.Get()) arrow->SetActive(false);
}

void PathRenderer::ClearAllPoint() {
    _linePointList.clear();
    WriteLine();
    if (auto* arrow = _arrows.Get()) arrow->SetActive(false);
}

} // namespace RunTime
