#pragma once
// The gem pool's hold on one icon: the pool owns these, and freeing one (beyond the pool's
// capacity, or at shutdown) destroys its icon's object.
#include "Engine/Scene/WeakRef.h"
#include <memory>

namespace RunTime {

class GemItem;

class GemItemObject {
public:
    explicit GemItemObject(GemItem* target);
    ~GemItemObject();
    GemItemObject(const GemItemObject&) = delete;
    GemItemObject& operator=(const GemItemObject&) = delete;

    static std::unique_ptr<GemItemObject> Create(GemItem* target);
    GemItem* Target() const { return _target.Get(); }
    // Destroys the icon's object.
    void Release(bool isShutdown = false);

private:
    Engine::WeakRef<GemItem> _target;
};

} // namespace RunTime
