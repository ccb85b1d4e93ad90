/*
 * Walks the active root canvases depth first and flattens their enabled graphics into one list.
 * Each root canvas, and each nested one that overrides sorting, opens a layer of its own. Group
 * alpha and raycast blocking travel down by value, so siblings do not affect each other. The
 * layers are then sorted by order and joined.
 */
#include "Engine/UI/UIDrawList.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SafeArea.h"
#include "Engine/UI/Selectable.h"
#include <algorithm>

namespace Engine {

namespace {

struct Layer {
    int order;
    std::size_t seq;
    float scale;
    std::vector<UIDrawItem> items;
};

struct Inherited {
    float alpha = 1;
    bool blocks = true;
};

class Collector {
public:
    std::vector<Layer> layers;

    void Root(Canvas* c) {
        c->FitToScreen();
        StartLayer(c->gameObject(), c, Inherited{});
    }

private:
    void StartLayer(GameObject* go, Canvas* c, Inherited in) {
        layers.push_back(Layer{c->sortingOrder(), layers.size(), c->scaleFactor(), {}});
        // The true flag stops Visit from opening yet another layer for this same canvas, which
        // would recurse without end.
        Visit(go, layers.size() - 1, in, true);
    }

    // The layer is passed as an index because a nested StartLayer can reallocate the vector and
    // leave references dangling.
    void Visit(GameObject* go, std::size_t layer, Inherited in, bool layerRoot) {
        if (!go->activeSelf()) return;
        if (auto* c = go->GetComponent<Canvas>()) {
            if (!c->enabled()) return; // a switched-off canvas hides all below it
            if (!layerRoot && c->overrideSorting()) {
                StartLayer(go, c, in);
                return;
            }
        }
        for (auto* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Alphas multiply down the tree: a 0.5 group inside another 0.5 group gives 0.25. Once
            // one group stops blocking, no group below it can turn blocking back on.
            in.alpha *= g->alpha();
            in.blocks = in.blocks && g->blocksRaycasts();
        }
        if (auto* s = go->GetComponent<SafeArea>(); s && s->enabled()) s->Refresh();
        if (auto* rt = RectTransform::Of(go)) rt->anchoredPosition(); // syncs the Transform
        for (auto* sel : go->GetComponents<Selectable>())
            if (sel->enabled()) sel->RefreshVisuals();
        for (auto* g : go->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            UIDrawItem item;
            item.graphic = g;
            item.alpha = in.alpha;
            item.blocksRaycasts = in.blocks;
            item.sortingOrder = layers[layer].order;
            item.scaleFactor = layers[layer].scale;
            layers[layer].items.push_back(item);
        }
        // Copied: a child may be reparented by a callback run on the way.
        auto children = go->transform()->children();
        for (Transform* t : children)
            Visit(t->gameObject(), layer, in, false);
    }
};

} // namespace

std::vector<UIDrawItem> CollectUIDrawList() {
    Collector col;
    auto canvases = Canvas::All();
    for (Canvas* c : canvases) {
        if (!c->gameObject() || !c->enabled() || !c->gameObject()->activeInHierarchy() || !c->isRootCanvas())
            continue;
        col.Root(c);
    }
    // Stable, so layers of equal order stay in the order they were opened. A nested canvas that
    // overrides with its parent's order draws after all of the parent layer's graphics, even those
    // of later siblings.
    std::stable_sort(col.layers.begin(), col.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<UIDrawItem> out;
    for (auto& l : col.layers)
        out.insert(out.end(), l.items.begin(), l.items.end());
    return out;
}

} // namespace Engine
