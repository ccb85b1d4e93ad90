#pragma once
// A gate that opens while a player or guard stands in it and closes behind the last one. It keeps
// a count of the bodies inside; a body that is disabled, hidden or destroyed inside it leaves the
// count (the trigger's exit). While closed its panel stops bullets, which break it at zero hit
// points. The gate turns to run between the blocking tiles beside it, read from the map, so its
// turn does not depend on which neighbour was shown first.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"

namespace Engine {
class Animator;
class Collider2D;
} // namespace Engine

namespace RunTime {

class AutomaticGate : public TileEntityLogin<TileEntityData> {
public:
    int NumEntitiesInTrigger() const { return _numEntitiesInTrigger; }
    bool IsOpen() const { return _numEntitiesInTrigger > 0; }

    void FeedBack(FreeBackData freeBackData) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    static bool IsBody(const Engine::Collider2D* other);
    void Orient();

    Engine::WeakRef<Engine::Animator> _animator;
    int _numEntitiesInTrigger = 0;
    Engine::WeakRef<Engine::Collider2D> _collider2D;
    int _openSoundId = 3003;
    int _closeSoundId = 3004;
};

} // namespace RunTime
