/*
 * Shows floating messages, plays the level banners and counts kill streaks. Start looks up the
 * children and subscribes to enemy deaths, and OnDestroy ends the subscription. Each death raises
 * killEnemyCount and restarts timing, which Update runs down until the streak ends. Messages are
 * reused: HideText queues a finished one, and ShowText takes from that queue before it makes a new
 * one from the template.
 */
#include "GameMain/Scripts/Component/TextEffectComponent.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PhizEffect.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/ClearEnemyText.h"
#include "GameMain/Scripts/UI/DefeatText.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/UI/UIItems/TextEffect.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

// A missing field keeps its present value; one of the wrong kind throws, as does a picture that
// cannot be loaded. The order of killImageList matters, since the length of the streak picks the
// entry.
void TextEffectComponent::Deserialize(const nlohmann::json& fields) {
    if (auto it = fields.find("textEffectTemplate"); it != fields.end()) {
        if (!it->is_string())
            throw std::invalid_argument("TextEffectComponent.textEffectTemplate: expected a path");
        textEffectTemplate = it->get<std::string>();
    }
    if (auto it = fields.find("killImageList"); it != fields.end()) {
        if (!it->is_array())
            throw std::invalid_argument("TextEffectComponent.killImageList: expected a list");
        killImageList.clear();
        for (auto& p : *it) {
            Engine::AssetError err;
            auto s = p.is_string() ? Engine::Sprite::Load(p.get<std::string>(), &err) : nullptr;
            if (!s) throw std::invalid_argument("TextEffectComponent.killImageList: " + err.message);
            killImageList.push_back(std::move(s));
        }
    }
}

void TextEffectComponent::Start() {
    if (auto* t = GUIForm::FindChild(transform(), "Messages")) parent = t;
    if (auto* t = GUIForm::FindChild(transform(), "ClearEnemyText"))
        clearEnemyText = t->gameObject()->GetComponent<ClearEnemyText>();
    if (auto* t = GUIForm::FindChild(transform(), "DefeatText"))
        defeatText = t->gameObject()->GetComponent<DefeatText>();
    // A missing part is only logged, so the methods that use these references test them again.
    if (!parent || textEffectTemplate.empty() || !clearEnemyText || !defeatText)
        Engine::Debug::LogError("TextEffectComponent: its layer '" + gameObject()->name() +
                                "' lacks Messages, a message template, ClearEnemyText or DefeatText");
    textQueue = {};
    imageQueue = {};
    // The handler captures this, so the subscription must not outlive the component.
    if (auto* events = GameEntry::Event())
        _subscription = events->Subscribe<EnemyDeathEventArgs>(
            [this](void*, EnemyDeathEventArgs& e) { OnEnemyDeath(e); });
    if (parent) parent->SetAsLastSibling();
    _started = true;
}

void TextEffectComponent::OnDestroy() {
    if (auto* events = GameEntry::Event(); events && _subscription)
        events->Unsubscribe(EnemyDeathEventArgs::EventId(), _subscription);
    _subscription = 0;
}

void TextEffectComponent::OnEnemyDeath(const EnemyDeathEventArgs& e) {
    // k is the count before this kill. With three pictures, kills 2, 3 and 4 show entries 0, 1 and
    // 2; the first and the fifth show none, yet both count and restart the window.
    int k = killEnemyCount;
    timing = StreakWindow;
    killEnemyCount = k + 1;
    if (k < 1 || k - 1 >= static_cast<int>(killImageList.size())) return;
    auto* entity = GameEntry::Entity();
    if (!entity) return;
    auto* data = ImageEffectData::Create(KillImageEffectId, e.DeathPos, killImageList[k - 1]);
    EntityExtension::ShowEntity(*entity, std::string(EntityExtension::ClassPrefix) + "ImageEffect",
                                data->EntityAssetPath(), "Effects", data);
}

void TextEffectComponent::Update() {
    // A negative timing means that no streak is open. From 1.0, frames of 0.4 s give 0.6, 0.2 and
    // -0.2, so the third frame ends the streak and resets the count once.
    if (timing >= 0) {
        timing -= Engine::Time::deltaTime();
        if (timing < 0) killEnemyCount = 0;
    }
}

void TextEffectComponent::ShowText(const std::string& content) {
    TextEffect* effect = nullptr;
    // Queued references are weak: a message destroyed while it waited comes out as null and is
    // skipped, until a live one is found or the queue is empty.
    while (!effect && !textQueue.empty()) {
        effect = textQueue.front().Get();
        textQueue.pop();
    }
    if (!effect) {
        if (!parent || textEffectTemplate.empty()) return;
        Engine::GameObject* go = Engine::Template::Instantiate(textEffectTemplate, parent.Get());
        effect = go ? go->GetComponent<TextEffect>() : nullptr;
        if (!effect) {
            Engine::Debug::LogError("TextEffectComponent: " + textEffectTemplate + " has no TextEffect");
            return;
        }
    }
    effect->transform()->SetParent(parent.Get(), false);
    effect->Show(content);
}

void TextEffectComponent::ClearAllEnemy(std::function<void()> callback) {
    // The callback runs even without a banner, so a caller waiting for it can go on.
    if (clearEnemyText)
        clearEnemyText->Show(std::move(callback));
    else if (callback)
        callback();
}

void TextEffectComponent::Defeat(std::function<void()> callback) {
    if (defeatText)
        defeatText->Show(std::move(callback));
    else if (callback)
        callback();
}

void TextEffectComponent::HideText(TextEffect* textEffect) {
    // A message must be queued only once per showing, or two later ShowText calls would get the
    // same object.
    if (textEffect) textQueue.push(textEffect);
}

void TextEffectComponent::HideImage(ImageEffect* imageEffect) {
    if (imageEffect) imageQueue.push(imageEffect);
}

} // namespace RunTime
