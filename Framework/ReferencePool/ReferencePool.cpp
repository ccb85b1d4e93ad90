/*
 * Keeps one collection per exact runtime type: an owning list of everything made, and a list of
 * raw pointers to the instances that are free. Acquire and Release move an instance out of and
 * into the free list, while the owning list grows only when nothing is free. Two flags on each
 * instance tell Release whether it came from here and whether it is already back.
 */
#include "Framework/ReferencePool/ReferencePool.h"

#include "Engine/Core/Debug.h"
#include "Framework/Base/TypeName.h"
#include <map>
#include <vector>

namespace Framework {

namespace {
struct Collection {
    std::vector<std::unique_ptr<IReference>> all;
    std::vector<IReference*> unused;
};
std::map<std::type_index, Collection>& Collections() {
    static std::map<std::type_index, Collection> c;
    return c;
}
} // namespace

IReference* ReferencePool::Acquire(std::type_index type,
                                   const std::function<std::unique_ptr<IReference>()>& make) {
    Collection& c = Collections()[type];
    // The last instance released is the first reused: after releasing A and then B, the next
    // Acquire returns B.
    if (!c.unused.empty()) {
        IReference* r = c.unused.back();
        c.unused.pop_back();
        r->_inPool = false;
        return r;
    }
    std::unique_ptr<IReference> made = make ? make() : nullptr;
    if (!made) {
        Engine::Debug::LogError("ReferencePool: nothing was made for a " + TypeName(type.name()));
        return nullptr;
    }
    c.all.push_back(std::move(made));
    IReference* r = c.all.back().get();
    r->_pooled = true;
    return r;
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) return;
    // typeid on the dereferenced pointer gives the dynamic type, so an instance released through a
    // base pointer still reaches the collection of its own class.
    const std::type_index type(typeid(*reference));
    if (!reference->_pooled) {
        Engine::Debug::LogError("ReferencePool: release of a " + TypeName(type.name()) +
                                " that the pool did not make; ignored");
        return;
    }
    if (reference->_inPool) {
        Engine::Debug::LogError("ReferencePool: " + TypeName(type.name()) + " released twice; ignored");
        return;
    }
    reference->Clear();
    reference->_inPool = true;
    Collections()[type].unused.push_back(reference);
}

std::size_t ReferencePool::UnusedCount(std::type_index type) {
    auto it = Collections().find(type);
    return it == Collections().end() ? 0 : it->second.unused.size();
}

std::size_t ReferencePool::UsingCount(std::type_index type) {
    auto it = Collections().find(type);
    // In use is derived, not counted: 5 made with 2 free gives 3.
    return it == Collections().end() ? 0 : it->second.all.size() - it->second.unused.size();
}

void ReferencePool::ClearAll() {
    // Destroys the owning lists, so every pointer handed out earlier dangles afterwards.
    Collections().clear();
}

} // namespace Framework
