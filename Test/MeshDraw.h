#pragma once
// Developer tool: draws a level's floor as one mesh instead of one sprite per cell, to compare
// the cost. Each cell gets a quad from (4x, 4y) to (4x + 4, 4y + 4) textured with the style's
// floor sprite of its first tile id. The quads go to the engine's geometry renderer, one child
// renderer per floor sprite since every sprite is a texture of its own. A cell without a floor
// id first gets no quad and a warning.
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <memory>
#include <vector>

namespace Engine {
class GeometryRenderer;
class Sprite;
} // namespace Engine

namespace RunTime {
class GridMapData;
class StyleBase;
} // namespace RunTime

namespace Test {

class MeshDraw : public Engine::Behaviour {
public:
    std::shared_ptr<RunTime::GridMapData> gridMapData;
    std::shared_ptr<RunTime::StyleBase> mapStyle;
    RunTime::GameGrid gridMap;
    // The renderers that hold the floor, one per floor sprite.
    std::vector<Engine::WeakRef<Engine::GeometryRenderer>> meshFilter;
    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    // Texture coordinates with the origin at the image's bottom left.
    std::vector<Engine::Vector2> uv;
    // Kept for an atlas build; nothing reads them.
    std::shared_ptr<Engine::Sprite> textureAtlas;
    int atlasSize = 1024;

    void Start() override;
    bool WantsUpdate() const override { return false; }
    // Fills vertices, triangles and uv from the grid and hands the quads to the renderers.
    void DrawFloor();
    // Template fields: gridMapData and mapStyle (asset paths of a level map and a style).
    void Deserialize(const nlohmann::json& fields) override;
};

} // namespace Test
