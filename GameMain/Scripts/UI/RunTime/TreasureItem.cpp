/*
 * Runs one chest through its round: Init closes it, a tap disables the button and calls the
 * listener, and one of the two UpdateData overloads then puts a prize in. The reward type set
 * there decides what later calls may do: ShowSkin works only for a skin prize and GetReward counts
 * down only for gems. Init has to run again before the chest can be tapped for another round.
 * ShowOnly keeps at most one of the four pictures active.
 */
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameMain/Scripts/UI/RunTime/SkinPrize.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"

namespace RunTime {

namespace {
Engine::GameObject* ObjectOf(Engine::Transform* t) {
    return t ? t->gameObject() : nullptr;
}
} // namespace

void TreasureItem::Awake() {
    if (_set) return;
    _set = true;
    none = ObjectOf(FormNodes::Node(transform(), "None"));
    gem = ObjectOf(FormNodes::Node(transform(), "Gem"));
    ticket = ObjectOf(FormNodes::Node(transform(), "Ticket"));
    roleParent = ObjectOf(FormNodes::Node(transform(), "RoleParent"));
    gem_Text = FormNodes::Find<Engine::Text>(transform(), "GemText");
    skinSlot = gameObject()->GetComponentInChildren<SkinSlot>(true);
    cusButton = GetComponent<CusButton>();
    if (cusButton) cusButton->onClick.AddListener([this](const Framework::UserData&) { OnClick(); });
}

void TreasureItem::ShowOnly(Engine::GameObject* shown) {
    for (auto* o : {none.Get(), gem.Get(), ticket.Get(), roleParent.Get()})
        if (o) o->SetActive(o == shown);
}

void TreasureItem::Init() {
    Awake();
    // A count-down left from the last round would go on writing into the gem text of the new one.
    StopAllCoroutines();
    ShowOnly(none.Get());
    if (cusButton) cusButton->SetState(BtnState::Interactive);
    treasureRewardType = TreasureRewardType::None;
    PlayerSkin.reset();
    GemCount = 0;
    TicketCount = 0;
    SkinID = -1;
}

void TreasureItem::AddListener(std::function<void(TreasureItem*)> callBack) {
    _callBack = std::move(callBack);
}

void TreasureItem::OnClick() {
    if (!cusButton || cusButton->State() != BtnState::Interactive) return;
    // Disabled before the callback, so a second tap, or a click raised from within the callback,
    // cannot ask for another prize.
    cusButton->SetState(BtnState::NoInteraction);
    if (_callBack) _callBack(this);
}

void TreasureItem::UpdateData(int gems) {
    GemCount = gems;
    if (gem_Text) gem_Text->SetText(std::to_string(gems));
    ShowOnly(gem.Get());
    treasureRewardType = TreasureRewardType::Gem;
}

void TreasureItem::UpdateData(const SkinReward& prize) {
    auto& data = GameData::persistentData();
    // Ownership is checked again at this point because the same skin may have been obtained since
    // the prize was chosen. The reward type is left as it was, so after Init it is still None and
    // GetReward does nothing.
    if (prize.skinId < 0 || data.HasSkin(prize.skinId)) {
        if (cusButton) cusButton->SetState(BtnState::NoInteraction);
        return;
    }
    // The id is stored even if the asset is still loading, since ShowSkin compares against it when
    // the picture arrives.
    SkinID = prize.skinId;
    SkinPrize::Grant(prize.skinId);
    SoundExtension::PlayUISound(Constant::Sound::GetSkin_UISound);
    ShowOnly(roleParent.Get());
    treasureRewardType = TreasureRewardType::Skin;
    if (prize.skin) ShowSkin(prize.skinId, prize.skin);
}

void TreasureItem::ShowSkin(int skinId, std::shared_ptr<PlayerSkinSO> skin) {
    // A picture that arrives after Init has reset the chest finds type None and id -1 and is
    // ignored; one for a different skin is ignored too.
    if (treasureRewardType != TreasureRewardType::Skin || skinId != SkinID || !skin) return;
    PlayerSkin = skin;
    if (skinSlot) skinSlot->InitData(skinId, std::move(skin));
}

void TreasureItem::GetReward(float duration) {
    // A second call restarts the count from the full amount instead of running two counts on one
    // text.
    StopAllCoroutines();
    if (treasureRewardType == TreasureRewardType::Gem) StartCoroutine(CountDown(duration));
}

Engine::Routine TreasureItem::CountDown(float duration) {
    for (float t = 0; t < duration; t += Engine::Time::unscaledDeltaTime()) {
        // With 200 gems and a duration of 2, the text at t = 0.5 is 200 * (1 - 0.25) = 150.
        // Fractions are cut off, and GemCount itself keeps the full prize.
        int shown =
            static_cast<int>(static_cast<float>(GemCount) * (1 - Engine::Mathf::Clamp01(t / duration)));
        if (gem_Text) gem_Text->SetText(std::to_string(shown));
        co_await Engine::NextFrame();
    }
    // The loop ends before it reaches exactly 0, and a duration of 0 skips it, so the last value
    // is written here.
    if (gem_Text) gem_Text->SetText("0");
}

} // namespace RunTime
