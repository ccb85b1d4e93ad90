/*
 * Markers move between two lists: Build takes them from the pool, or creates them, into cellList,
 * and Clear hides them and puts them back.
 */
#include "Test/PathBuild.h"

#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Test {

Engine::GameObject* PathBuild::TakeMarker() {
    // The pool holds weak references, so markers destroyed meanwhile are dropped until a live one
    // turns up.
    while (!cellPoolList.empty()) {
        Engine::GameObject* go = cellPoolList.front().Get();
        cellPoolList.pop_front();
        if (go) {
            go->SetActive(true);
            return go;
        }
    }
    Engine::GameObject* go = gameObject()->scene()->CreateGameObject("Sphere", transform());
    auto* r = go->AddComponent<Engine::GeometryRenderer>();
    r->SetMesh(Engine::GeometryMesh::Sector({0, 0}, kMarkerRadius, 0, 360, 24, Engine::Color::white(),
                                            Engine::Color::white()));
    r->SetSortingOrder(100);
    return go;
}

// Adds to the markers already shown; call Clear first to show just the new path.
void PathBuild::Build(const std::vector<Engine::Vector3>& points) {
    for (const Engine::Vector3& p : points) {
        Engine::GameObject* go = TakeMarker();
        go->transform()->SetPosition(p);
        cellList.emplace_back(go);
    }
}

void PathBuild::Clear() {
    for (auto& marker : cellList)
        if (marker) {
            // Hidden here and shown again by TakeMarker.
            marker->SetActive(false);
            cellPoolList.push_back(marker);
        }
    cellList.clear();
}

} // namespace Test
