#pragma once
// Developer tool: a scene object that holds a level map and a style chosen by hand, reachable
// through Instance, for trying a level out of turn. The game itself reads none of it.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <memory>

namespace RunTime {

class GridMapData;
class StyleBase;

class LevelChooseTest : public Engine::Behaviour {
public:
    static LevelChooseTest* Instance() { return _instance.Get(); }

    std::shared_ptr<GridMapData> levelData;
    std::shared_ptr<StyleBase> style;
    bool isUseLevelChooseTest = false;

    const std::shared_ptr<GridMapData>& LevelData() const { return levelData; }
    const std::shared_ptr<StyleBase>& Style() const { return style; }

    void Awake() override { _instance = this; }
    bool WantsUpdate() const override { return false; }
    // Template fields: levelData and style (asset paths), isUseLevelChooseTest.
    void Deserialize(const nlohmann::json& fields) override;

private:
    static inline Engine::WeakRef<LevelChooseTest> _instance;
};

} // namespace RunTime
