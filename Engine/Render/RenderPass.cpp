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
#include <cmath>
#include <limits>
#include <unordered_map>

namespace Engine {

namespace {

struct Cover {
    SDL_Rect rect{};
    std::int64_t frame = -1;
};
Cover g_cover;

// The installed world pass's application.
const Application* g_passApp = nullptr;

// The frame's clear, and the world pass after it, held back until something else draws: when the
// first thing drawn paints every pixel left visible, neither needs to run.
struct Deferred {
    std::int64_t frame = -1;
    SDL_Renderer* renderer = nullptr;
    SDL_Color color{};
    const Scene* scene = nullptr;
    const Camera* camera = nullptr; // the world pass waits too
};
Deferred g_deferred;

bool DeferredThisFrame() {
    return g_deferred.frame == Time::frameCount();
}

// The pixels a renderer may touch: its bounds on the game plane, rounded outwards by a pixel.
// False off the game plane, where the bounds do not say where it lands.
bool PixelBounds(const Renderer* r, const RenderContext& ctx, SDL_Rect& out) {
    Rect b;
    if (r->transform()->position().z != 0.0f || !r->WorldBounds(b)) return false;
    SDL_FPoint lo = ctx.ToPixel({b.xMin(), b.yMax(), 0}), hi = ctx.ToPixel({b.xMax(), b.yMin(), 0});
    int x0 = static_cast<int>(std::floor(lo.x)) - 2, y0 = static_cast<int>(std::floor(lo.y)) - 2;
    out = {x0, y0, static_cast<int>(std::ceil(hi.x)) + 2 - x0, static_cast<int>(std::ceil(hi.y)) + 2 - y0};
    return true;
}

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

int RenderPass::VisibleParts(const SDL_Rect& r, SDL_Rect parts[4]) {
    if (r.w <= 0 || r.h <= 0) return 0;
    SDL_Rect c;
    if (g_cover.frame != Time::frameCount() || !SDL_IntersectRect(&r, &g_cover.rect, &c)) {
        parts[0] = r;
        return 1;
    }
    int n = 0;
    auto add = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) parts[n++] = {x0, y0, x1 - x0, y1 - y0};
    };
    // Full-width bands above and below the cover, then what lies beside it.
    add(r.x, r.y, r.x + r.w, c.y);
    add(r.x, c.y + c.h, r.x + r.w, r.y + r.h);
    add(r.x, c.y, c.x, c.y + c.h);
    add(c.x + c.w, c.y, r.x + r.w, c.y + c.h);
    return n;
}

void RenderPass::ClearVisible(SDL_Renderer* renderer, const SDL_Color& color) {
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_Rect screen{0, 0, 0, 0}, parts[4];
    const bool sized = SDL_GetRendererOutputSize(renderer, &screen.w, &screen.h) == 0;
    int n = -1;
    if (g_cover.frame == Time::frameCount() && sized) n = VisibleParts(screen, parts);
    if (n < 0 || (n == 1 && SDL_RectEquals(&parts[0], &screen))) {
        // Straight into a frame of ours the clear stays in the cache for what is drawn over it,
        // as the fills below do; SDL's clear streams past it.
        if (!sized || !SoftwareGeometry::FillOpaque(renderer, screen, color, true)) SDL_RenderClear(renderer);
        return;
    }
    // An unblended fill stores the colour as it is, as a clear does; a clear ignores the clip
    // rectangle, so the fill does too. Straight into a frame of ours, the fill stays in the cache
    // for what is drawn over it.
    bool ours = n > 0;
    for (int i = 0; i < n && ours; ++i)
        ours = SoftwareGeometry::FillOpaque(renderer, parts[i], color, true);
    if (ours) return;
    // SDL's fill streams whole 64-byte lines and is many times slower where a row starts or ends
    // inside one, so the strips beside the cover are widened into it (painted over later anyway)
    // to 16-pixel boundaries.
    const SDL_Rect& c = g_cover.rect;
    for (int i = 0; i < n; ++i) {
        SDL_Rect& p = parts[i];
        if (p.y < c.y || p.y + p.h > c.y + c.h) continue;
        int x0 = p.x, x1 = p.x + p.w;
        if (x1 == c.x) x1 = std::min(std::max(x1, (x1 + 15) / 16 * 16), c.x + c.w);
        if (x0 == c.x + c.w) x0 = std::max(x0 / 16 * 16, c.x);
        p.x = x0;
        p.w = x1 - x0;
    }
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (n > 0) SDL_RenderFillRects(renderer, parts, n);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

void RenderPass::DrawVisible(SDL_Renderer* renderer, const SDL_Rect& bounds,
                             const std::function<void()>& draw) {
    SDL_Rect parts[4];
    int n = VisibleParts(bounds, parts);
    if (n == 1 && SDL_RectEquals(&parts[0], &bounds)) {
        draw();
        return;
    }
    if (n == 0) return;
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    for (int i = 0; i < n; ++i) {
        SDL_Rect part = parts[i];
        if (clipped && !SDL_IntersectRect(&parts[i], &clip, &part)) continue;
        SDL_RenderSetClipRect(renderer, &part);
        draw();
    }
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

std::vector<Renderer*> RenderPass::DrawList(const Scene& scene, const Camera& camera) {
    Rect view = camera.VisibleWorldRect();
    const bool covered = g_cover.frame == Time::frameCount();
    const RenderContext ctx = covered ? RenderContext::For(nullptr, camera) : RenderContext{};
    // Each object's sorting group, as GetComponent finds it (the first one not being destroyed).
    // Kept across frames so that their storage is reused.
    static GroupsByObject groupOf;
    groupOf.clear();
    for (const SortingGroup* g : LiveSet<SortingGroup>::All()) {
        const GameObject* go = g->gameObject();
        if (!go || go->scene() != &scene || g->destroyRequested()) continue;
        if (auto [it, fresh] = groupOf.emplace(go, g); !fresh) it->second = go->GetComponent<SortingGroup>();
    }
    // The scene's active renderers, gathered from the live ones: the order does not matter, as the
    // sort below is total (every key ends in the renderer's own id).
    static std::vector<std::pair<SortKey, Renderer*>> items;
    items.clear();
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
    Draw(renderer, scene, camera, true);
}

void RenderPass::Draw(SDL_Renderer* renderer, const Scene& scene, const Camera* camera, bool clear) {
    if (!renderer || !camera) return;
    if (clear) {
        const Color& bg = camera->backgroundColor();
        ClearVisible(renderer, {bg.R8(), bg.G8(), bg.B8(), bg.A8()});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    RenderContext ctx = RenderContext::For(renderer, *camera);
    const bool covered = g_cover.frame == Time::frameCount();
    const std::vector<Renderer*> list = DrawList(scene, *camera);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Renderer* r = list[i];
        // A texture drawn once a frame has left the cache by the next: each draw fetches the
        // next one's texels (as they were last frame) while it draws, unless they are its own.
        const Renderer* next = i + 1 < list.size() ? list[i + 1] : nullptr;
        const bool fetch = next && next->lastTexels() != r->lastTexels();
        SoftwareGeometry::FetchAhead(fetch ? next->lastTexels() : nullptr,
                                     fetch ? next->lastTexelBytes() : 0);
        // Beside the cover only the visible parts are drawn, clipped.
        SDL_Rect bounds;
        if (covered && PixelBounds(r, ctx, bounds))
            DrawVisible(renderer, bounds, [&] { Scene::Guard("render", [&] { r->Draw(ctx); }); });
        else
            Scene::Guard("render", [&] { r->Draw(ctx); });
    }
    SoftwareGeometry::FetchAhead(nullptr, 0);
}

void RenderPass::ClearFrame(SDL_Renderer* renderer) {
    // The world pass would clear to its camera's background at once: clear to that alone.
    SDL_Color c{0, 0, 0, 255};
    const bool ours = g_passApp && g_passApp == Application::Current();
    if (const Camera* camera = ours ? Camera::main() : nullptr) {
        const Color& bg = camera->backgroundColor();
        c = {bg.R8(), bg.G8(), bg.B8(), bg.A8()};
    }
    // The installed pass draws what is held back before anything after the UI; without it, clear now.
    if (ours && renderer)
        g_deferred = {Time::frameCount(), renderer, c, nullptr, nullptr};
    else
        ClearVisible(renderer, c);
}

void RenderPass::DrawDeferred() {
    if (!DeferredThisFrame()) return;
    const Deferred d = g_deferred;
    g_deferred.frame = -1;
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(d.renderer);
    if (clipped) {
        SDL_RenderGetClipRect(d.renderer, &clip);
        SDL_RenderSetClipRect(d.renderer, nullptr);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(d.renderer, &mode);
    ClearVisible(d.renderer, d.color);
    if (d.camera) {
        const Color& bg = d.camera->backgroundColor();
        const bool same =
            d.color.r == bg.R8() && d.color.g == bg.G8() && d.color.b == bg.B8() && d.color.a == bg.A8();
        Draw(d.renderer, *d.scene, d.camera, !same);
    }
    SDL_SetRenderDrawBlendMode(d.renderer, mode);
    if (clipped) SDL_RenderSetClipRect(d.renderer, &clip);
}

void RenderPass::PaintsOpaque(const SDL_FRect& rect) {
    if (!DeferredThisFrame()) return;
    int w = 0, h = 0;
    // An opaque rectangle over the whole screen replaces every pixel the clear and the world
    // would leave (the cover's are painted later anyway).
    if (SDL_GetRendererOutputSize(g_deferred.renderer, &w, &h) == 0 &&
        !SDL_RenderIsClipEnabled(g_deferred.renderer) && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= static_cast<float>(w) && rect.y + rect.h >= static_cast<float>(h))
        g_deferred.frame = -1;
    else
        DrawDeferred();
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
    // A cover (and what is held back) holds until the frame's drawing is done, and never into
    // another application's.
    g_cover.frame = -1;
    g_deferred.frame = -1;
    g_passApp = &app;
    // What the UI did not paint over is drawn before anything drawn after it.
    app.AddPhaseHook(FramePhase::Render, kUiOrder + 1, [] { DrawDeferred(); });
    app.AddPhaseHook(FramePhase::Render, std::numeric_limits<int>::max(), [] {
        DrawDeferred();
        g_cover.frame = -1;
    });
    app.AddQuitListener([&app] {
        if (g_passApp == &app) g_passApp = nullptr;
    });
    return app.AddPhaseHook(FramePhase::Render, kRenderOrder, [&app] {
        const Camera* camera = Camera::main();
        if (DeferredThisFrame() && camera) {
            g_deferred.scene = &app.scene();
            g_deferred.camera = camera;
        } else {
            DrawDeferred();
            Draw(app.renderer(), app.scene(), camera, true);
        }
        TextCache::EndFrame();
    });
}

} // namespace Engine
