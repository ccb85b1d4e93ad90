/*
 * Start copies the grid out of the level map and DrawFloor turns it into quads. Each quad is
 * written twice: into the shared vertices, uv and triangles lists, and into a mesh for its sprite
 * with its own index numbering. Once the grid is done, the old renderers are destroyed and each
 * sprite's mesh moves into a new child renderer.
 */
#include "Test/MeshDraw.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "Test/TestAssets.h"
#include <map>
#include <nlohmann/json.hpp>

namespace Test {

namespace {
// The ids for which a floor sprite is looked up; a cell whose first id is another one is skipped.
bool IsFloorId(int id) {
    return id == static_cast<int>(RunTime::FloorType::Floor_OutSide) ||
           id == static_cast<int>(RunTime::FloorType::Floor_InSide) ||
           id == static_cast<int>(RunTime::FloorType::Floor_Both);
}
std::string CellName(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
} // namespace

void MeshDraw::Start() {
    if (!gridMapData || !mapStyle) {
        Engine::Debug::LogWarning("MeshDraw: no level map or style to draw");
        return;
    }
    gridMap = gridMapData->GetGameGridMap();
    DrawFloor();
}

// Needs gridMap filled and mapStyle set, which Start checks. It can run again: the lists are
// cleared here and the old renderers replaced below.
void MeshDraw::DrawFloor() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    // Quads are gathered per sprite as well, for the renderer that draws that texture.
    std::map<Engine::Sprite*, std::pair<std::shared_ptr<Engine::Sprite>, Engine::GeometryMesh>> bySprite;
    for (int y = 0; y < gridMap.GetLength(1); ++y)
        for (int x = 0; x < gridMap.GetLength(0); ++x) {
            const RunTime::GameGridInfo& cell = gridMap.At(x, y);
            // The empty test comes first because front() on an empty list is undefined.
            if (cell.TileIdList.empty() || !IsFloorId(cell.TileIdList.front())) {
                Engine::Debug::LogWarning("MeshDraw: cell " + CellName(x, y) + " has no floor id first");
                continue;
            }
            auto sprite = mapStyle->GetFloorSprite(static_cast<RunTime::FloorType>(cell.TileIdList.front()));
            if (!sprite) {
                Engine::Debug::LogWarning("MeshDraw: the style has no floor sprite for cell " +
                                          CellName(x, y));
                continue;
            }
            // Index of this quad's first vertex, taken before the four corners are added.
            const int a = static_cast<int>(vertices.size());
            const float x0 = 4.0f * x, y0 = 4.0f * y;
            vertices.insert(vertices.end(),
                            {{x0, y0, 0}, {x0 + 4, y0, 0}, {x0, y0 + 4, 0}, {x0 + 4, y0 + 4, 0}});
            // Each floor sprite is a whole image, so its texture rectangle over its size is 0..1.
            uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
            // Two triangles share the diagonal from a + 1 to a + 2, both wound clockwise with y
            // up. The corner order is bottom left, bottom right, top left, top right.
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});

            // The first cell with a sprite creates its entry. The map is keyed by raw pointer, so
            // the shared pointer is stored beside the mesh to keep the sprite alive until the
            // renderer gets it.
            auto& [keep, mesh] = bySprite[sprite.get()];
            keep = sprite;
            const int b = static_cast<int>(mesh.vertices.size());
            for (int i = 0; i < 4; ++i) {
                const Engine::Vector3& v = vertices[a + i];
                const Engine::Vector2& t = uv[a + i];
                // The renderer's texture origin is the image's top left.
                mesh.vertices.push_back({{v.x, v.y}, Engine::Color::white()});
                mesh.uvs.push_back({t.x, 1.0f - t.y});
            }
            // Moves the six indices just added from the shared numbering to this mesh's. For the
            // second quad overall that is the first of its sprite, a = 4 and b = 0, so 4, 6, 5, 5,
            // 6, 7 become 0, 2, 1, 1, 2, 3.
            for (int i = 0; i < 6; ++i)
                mesh.indices.push_back(triangles[triangles.size() - 6 + i] - a + b);
        }

    // Without this a second draw would stack new floors on the old ones. A renderer that is
    // already gone is passed over.
    for (auto& r : meshFilter)
        if (r) Engine::Object::Destroy(r->gameObject());
    meshFilter.clear();
    for (auto& [raw, entry] : bySprite) {
        Engine::GameObject* go = gameObject()->scene()->CreateGameObject("FloorMesh", transform());
        auto* renderer = go->AddComponent<Engine::GeometryRenderer>();
        // The vertices are built from grid coordinates alone, so this object's own position must
        // not shift them.
        renderer->SetUseWorldSpace(true);
        renderer->SetTexture(entry.first);
        // The mesh is moved out, so entry.second must not be read after this.
        renderer->SetMesh(std::move(entry.second));
        meshFilter.emplace_back(renderer);
    }
}

void MeshDraw::Deserialize(const nlohmann::json& f) {
    if (auto it = f.find("gridMapData"); it != f.end()) gridMapData = LoadLevelMap(it->get<std::string>());
    if (auto it = f.find("mapStyle"); it != f.end()) mapStyle = LoadStyle(it->get<std::string>());
}

} // namespace Test
