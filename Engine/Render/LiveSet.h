#pragma once
// Every live object of one type, in creation order. Components that the frame looks up many
// times (cameras, renderers, sorting groups) add themselves on construction and leave on
// destruction, so the lookups look at these few instead of every component of the scene.
#include <algorithm>
#include <vector>

namespace Engine {

template <class T> class LiveSet {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& all = Items();
        all.erase(std::remove(all.begin(), all.end(), item), all.end());
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> all;
        return all;
    }
};

} // namespace Engine
