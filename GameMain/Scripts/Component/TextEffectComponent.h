#pragma once
// Short screen messages and the level banners, above the forms. ShowText floats a pooled
// message; ClearAllEnemy and Defeat play their banner and call back when it ends. It also hears
// every enemy death: a kill less than 1 s of game time after the last one continues a streak,
// and each further kill of a streak shows the streak's picture where the enemy died (the first
// kill shows nothing). Built from its layer template (parent, message template, banners and
// streak pictures), reached through GameEntry::TextEffect().
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine

namespace RunTime {

class TextEffect;
class ClearEnemyText;
class DefeatText;
class ImageEffect;
class EnemyDeathEventArgs;

class TextEffectComponent : public Engine::Behaviour {
public:
    static constexpr int KillImageEffectId = 17;
    static constexpr float StreakWindow = 1.0f;

    void ShowText(const std::string& content);
    void ClearAllEnemy(std::function<void()> callback);
    void Defeat(std::function<void()> callback);
    void HideText(TextEffect* textEffect);
    void HideImage(ImageEffect* imageEffect);

    int KillEnemyCount() const { return killEnemyCount; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& KillImageList() const { return killImageList; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Template fields: textEffectTemplate (asset path of a message), killImageList (sprite paths).
    // Children looked up: "Messages" (the parent), "ClearEnemyText", "DefeatText".
    void Deserialize(const nlohmann::json& fields) override;

private:
    void OnEnemyDeath(const EnemyDeathEventArgs& e);

    Engine::WeakRef<Engine::Transform> parent;
    std::string textEffectTemplate;
    Engine::WeakRef<ClearEnemyText> clearEnemyText;
    Engine::WeakRef<DefeatText> defeatText;
    std::vector<std::shared_ptr<Engine::Sprite>> killImageList;
    float timing = -1;
    int killEnemyCount = 0;
    std::queue<Engine::WeakRef<TextEffect>> textQueue;
    std::queue<Engine::WeakRef<ImageEffect>> imageQueue;
    int _subscription = 0;
    bool _started = false;
};

} // namespace RunTime
