/*
 * Sets up one prize slot and keeps its skin offer current. Init reads the row, finds the child
 * objects and shows the one for the prize type; it must come before InitSkin, whose loaded picture
 * goes to the slot found there. UpdateData then refreshes a skin slot, which either keeps its
 * skin, moves to another or turns into a gem slot by running Init again.
 */
#include "GameMain/Scripts/UI/RunTime/Reward.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/UI/RunTime/SkinPrize.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"
#include <nlohmann/json.hpp>

namespace RunTime {

namespace {
Engine::Transform* Child(Engine::Transform* t, int i) {
    return t && i < t->childCount() ? t->GetChild(i) : nullptr;
}
} // namespace

void Reward::Deserialize(const nlohmann::json& j) {
    // "None" fills index 0 so that the positions match the enum, where Gem is 1 and Skin is 2.
    static const char* const kTypes[] = {"None", "Gem", "Skin"};
    int v = static_cast<int>(rewardType);
    if (Engine::UIFields::ReadEnum(j, "Reward", "rewardType", kTypes, v))
        rewardType = static_cast<RewardType>(v);
    Engine::UIFields::Read(j, "Reward", "weight", weight);
    Engine::UIFields::Read(j, "Reward", "gemCount", gemCount);
}

void Reward::Init(const DRReward* row) {
    if (row) {
        rewardType = static_cast<RewardType>(row->RewardType);
        weight = row->Weight;
        gemCount = row->GemCount;
    }
    Engine::Transform* skin = Child(transform(), 0);
    Engine::Transform* gem = Child(transform(), 1);
    skinObj = skin ? skin->gameObject() : nullptr;
    gemObj = gem ? gem->gameObject() : nullptr;
    skinSlot = skin ? skin->gameObject()->GetComponent<SkinSlot>() : nullptr;
    Engine::Transform* count = Child(gem, 1);
    gemCount_Text = count ? count->gameObject()->GetComponent<Engine::Text>() : nullptr;
    // Both pictures are hidden first, so a second Init after a change of type leaves just the
    // right one showing.
    if (auto* o = skinObj.Get()) o->SetActive(false);
    if (auto* o = gemObj.Get()) o->SetActive(false);
    float z = transform()->localEulerAngles().z;
    // A slot turned to 90 degrees gets 270, and one at 0 gets 360, a full turn.
    angle = 360.0f - z;
    if (rewardType == RewardType::Skin) {
        if (auto* o = skinObj.Get()) o->SetActive(true);
    } else {
        if (gemCount_Text) gemCount_Text->SetText(std::to_string(gemCount));
        if (auto* o = gemObj.Get()) o->SetActive(true);
    }
}

void Reward::UpdateData() {
    if (rewardType != RewardType::Gem) InitSkin();
}

void Reward::InitSkin() {
    if (rewardType != RewardType::Skin) return;
    auto& data = GameData::persistentData();
    // A skin already chosen is kept until the player owns it, so repeated updates do not change
    // the offer. The initial -1 fails this test and leads to the first choice.
    if (skinId >= 0 && !data.HasSkin(skinId)) {
        // Still on offer; fetch its picture when the slot has none yet.
        if (!skinSlot || skinSlot->SkinId() != skinId || !skinSlot->Skin()) LoadSkin();
        return;
    }
    skinId = SkinPrize::FirstUnowned();
    if (skinId < 0) {
        // The type is changed before Init so that it shows the gem picture; the null row keeps the
        // slot's own gemCount and weight.
        rewardType = RewardType::Gem;
        Init(nullptr);
        return;
    }
    LoadSkin();
}

void Reward::LoadSkin() {
    // The weak reference lets the callback find out that this slot was destroyed while the picture
    // was loading, and the copied id tells it which skin was asked for.
    Engine::WeakRef<Reward> self(this);
    int id = skinId;
    SkinPrize::Load(id, [self, id](std::shared_ptr<PlayerSkinSO> skin) {
        Reward* slot = self.Get();
        // A picture arriving after the slot moved on is not shown.
        if (!slot || slot->skinId != id || !slot->skinSlot) return;
        slot->skinSlot->InitData(id, std::move(skin));
    });
}

} // namespace RunTime
