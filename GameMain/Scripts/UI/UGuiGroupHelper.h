#pragma once
// A per-group sorting canvas: the group's forms draw at depth x 10000 and above. Kept beside the
// form manager, which orders the game's groups through each form's own canvas.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Engine {
class Canvas;
}

namespace RunTime {

class UGuiGroupHelper : public Engine::Behaviour {
public:
    static constexpr int DepthFactor = 10000;

    int Depth() const { return m_Depth; }
    void SetDepth(int depth);

    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    int m_Depth = 0;
    Engine::WeakRef<Engine::Canvas> m_CachedCanvas;
};

} // namespace RunTime
