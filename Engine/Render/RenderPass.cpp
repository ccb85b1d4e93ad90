#include "Engine/Render/RenderPass.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/LiveSet.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace Engine {

namespace {

struct Cover {
    SDL_Rect rect{};
    std::int64_t frame = -1;
};
Cover g_cover;

// Sorting groups deeper than this are folded into the innermost kept one.
constexpr int kMaxDepth = 8;

struct SortKey {
    struct Level {
        int order;
        std::uint64_t id;
        auto operator<=>(const Level&) const = default;
    };
    std::array<Level, kMaxDepth> levels;
    int count = 0;

    bool operator<(const SortKey& o) const {
        int n = std::min(count, o.count);
        for (int i = 0; i < n; ++i)
            if (levels[i] != o.levels[i]) return levels[i] < o.levels[i];
        return count < o.count;
    }
};

using GroupsByObject = std::unordered_map<const GameObject*, const SortingGroup*>;

// Outermost enabled group first, then the renderer itself.
SortKey KeyFor(const Renderer* r, const GroupsByObject& groupOf) {
    SortKey k;
    SortKey::Level groups[64];
    int n = 0;
    if (!groupOf.empty())
        for (const Transform* t = r->transform(); t && n < 64; t = t->parent())
            if (auto it = groupOf.find(t->gameObject());
                it != groupOf.end() && it->second && it->second->enabled())
                groups[n++] = {it->second->sortingOrder(), it->second->GetInstanceID()};
    int keep = std::min(n, kMaxDepth - 1);
    for (int i = 0; i < keep; ++i)
        k.levels[k.count++] = groups[n - 1 - i];
    k.levels[k.count++] = {r->sortingOrder(), r->GetInstanceID()};
    return k;
}

} // namespace

void RenderPass::CoverThisFrame(const SDL_Rect& rect) {
    g_cover = {rect, Time::frameCount()};
}

bool RenderPass::HiddenThisFrame(const SDL_FRect& r) {
    if (g_cover.frame != Time::frameCount()) return false;
    const SDL_Rect& c = g_cover.rect;
    return r.x >= static_cast<float>(c.x) && r.y >= static_cast<float>(c.y) &&
           r.x + r.w <= static_cast<float>(c.x + c.w) && r.y + r.h <= static_cast<float>(c.y + c.h);
}

std::vector<Renderer*> RenderPass::DrawList(const Scene& scene, const Camera& camera) {
    Rect view = camera.VisibleWorldRect();
    const bool covered = g_cover.frame == Time::frameCount();
    const RenderContext ctx = covered ? RenderContext::For(nullptr, camera) : RenderContext{};
    // Each object's sorting group, as GetComponent finds it (the first one not being destroyed).
    GroupsByObject groupOf;
    for (const SortingGroup* g : LiveSet<SortingGroup>::All()) {
        const GameObject* go = g->gameObject();
        if (!go || go->scene() != &scene || g->destroyRequested()) continue;
        if (auto [it, fresh] = groupOf.emplace(go, g); !fresh) it->second = go->GetComponent<SortingGroup>();
    }
    // The scene's active renderers, gathered from the live ones: the order does not matter, as the
    // sort below is total (every key ends in the renderer's own id).
    std::vector<std::pair<SortKey, Renderer*>> items;
    for (Renderer* r : LiveSet<Renderer>::All()) {
        const GameObject* go = r->gameObject();
        if (!go || go->scene() != &scene || r->destroyRequested() || go->destroyRequested() ||
            !r->enabled() || !go->activeInHierarchy())
            continue;
        Rect b;
        if (!r->WorldBounds(b)) continue;
        // Touching edges count as visible, so a sprite exactly at the border is drawn.
        if (b.xMax() < view.xMin() || b.xMin() > view.xMax() || b.yMax() < view.yMin() ||
            b.yMin() > view.yMax())
            continue;
        if (covered && r->transform()->position().z == 0.0f) {
            // The bounds lie on the game plane; pixels drawn may round outwards by a pixel.
            SDL_FPoint lo = ctx.ToPixel({b.xMin(), b.yMax(), 0}), hi = ctx.ToPixel({b.xMax(), b.yMin(), 0});
            if (HiddenThisFrame({lo.x - 2, lo.y - 2, hi.x - lo.x + 4, hi.y - lo.y + 4})) continue;
        }
        items.emplace_back(KeyFor(r, groupOf), r);
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (auto& [k, r] : items)
        out.push_back(r);
    return out;
}

void RenderPass::Draw(SDL_Renderer* renderer, const Scene& scene, const Camera* camera) {
    if (!renderer || !camera) return;
    const Color& bg = camera->backgroundColor();
    SDL_SetRenderDrawColor(renderer, bg.R8(), bg.G8(), bg.B8(), bg.A8());
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    RenderContext ctx = RenderContext::For(renderer, *camera);
    for (Renderer* r : DrawList(scene, *camera))
        Scene::Guard("render", [&] { r->Draw(ctx); });
}

void RenderPass::RegisterComponentTypes() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<GeometryRenderer>("GeometryRenderer");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Animator>("Animator");
}

int RenderPass::Install(Application& app) {
    RegisterComponentTypes();
    // Textures belong to the renderer: free them before it is destroyed (quit comes first).
    app.AddQuitListener([] {
        Sprite::ReleaseTextures();
        TextCache::Clear();
        SoftwareGeometry::Release();
    });
    // A cover holds until the frame's drawing is done, and never into another application's.
    g_cover.frame = -1;
    app.AddPhaseHook(FramePhase::Render, std::numeric_limits<int>::max(), [] { g_cover.frame = -1; });
    return app.AddPhaseHook(FramePhase::Render, kRenderOrder, [&app] {
        Draw(app.renderer(), app.scene(), Camera::main());
        TextCache::EndFrame();
    });
}

} // namespace Engine
