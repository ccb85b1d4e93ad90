#pragma once
// The player's planned path on the play field: a line through the points still to walk and an
// arrow at its end. The player draws a line for each planned walk, drops the first point each time
// one is reached and clears the line when it stops or dies; the game loop clears it before each
// level. One of the game's own framework components, reached as GameEntry::PathRenderer(); its
// line and arrow come from the "PathLine" template, made under the framework object at start.
// Drawing needs at least two points (the arrow points from the last point back towards the one
// before it); fewer draw nothing.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/Base/FrameworkComponent.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class LineRenderer;
class Sprite;
} // namespace Engine

namespace RunTime {

class PathRenderer : public Framework::FrameworkComponent {
public:
    static constexpr const char* TemplatePath = "Assets/GameMain/Entities/Effects/PathLine.prefab";

    // When false, drawing and advancing do nothing; clearing still works.
    bool Enable = true;
    // The arrow picture; the template's own when not set.
    std::shared_ptr<Engine::Sprite> arrowsSprite;
    float lineWidth = 0.52f;

    void DrawPathLine(const std::vector<Engine::Vector3>& path);
    // A walk towards a followed guard, without its last samplingRate / 4 points.
    void DrawPathEnemyPath(const std::vector<Engine::Vector3>& path, int samplingRate);
    // One point of the walk was reached.
    void UpdatePath();
    void ClearAllPoint();

    const std::vector<Engine::Vector3>& Points() const { return _linePointList; }
    bool ArrowShown() const;
    Engine::GameObject* Arrow() const { return _arrows.Get(); }
    Engine::LineRenderer* Line() const { return _lineRenderer.Get(); }

    void Awake() override;

private:
    void PlaceArrow();
    void WriteLine();

    Engine::WeakRef<Engine::LineRenderer> _lineRenderer;
    std::vector<Engine::Vector3> _linePointList;
    Engine::WeakRef<Engine::GameObject> _arrows;
};

} // namespace RunTime
