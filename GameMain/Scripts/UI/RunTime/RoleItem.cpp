/*
 * Fills one shop entry from a skin's data and passes its clicks on. Init and AddOnClick both run
 * Awake first, so the parts are looked up once, whichever call comes first. The skin id lives in
 * the child SkinSlot and the lock in the button's state, so neither is stored a second time here.
 * A part that was not found is skipped, and the rest of the entry still works.
 */
#include "GameMain/Scripts/UI/RunTime/RoleItem.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"

namespace RunTime {

namespace {
Engine::Transform* Child(Engine::Transform* t, int i) {
    return t && i < t->childCount() ? t->GetChild(i) : nullptr;
}
template <class T> T* ComponentOf(Engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
} // namespace

void RoleItem::Awake() {
    if (_set) return;
    _set = true;
    _cusBtn = GetComponent<CusButton>();
    _bkImage = GetComponent<Engine::Image>();
    _explainText = ComponentOf<Engine::Text>(Child(transform(), 1));
    _propertyText = ComponentOf<Engine::Text>(Child(transform(), 2));
    if (auto* lock = Child(transform(), 3)) _lock = lock->gameObject();
    _skinSlot = gameObject()->GetComponentInChildren<SkinSlot>(true);
}

int RoleItem::SkinId() const {
    return _skinSlot ? _skinSlot->SkinId() : -1;
}

bool RoleItem::IsLocked() const {
    return _cusBtn && _cusBtn->State() == BtnState::NoInteraction;
}

void RoleItem::Init(int skinId, std::shared_ptr<PlayerSkinSO> skin, const StateSprites& sprites) {
    Awake();
    // A list with fewer than three sprites gives null for the missing states, and ChangeSpirte
    // then keeps the background it has.
    auto sprite = [&](std::size_t i) { return i < sprites.size() ? sprites[i] : nullptr; };
    if (_explainText) _explainText->SetText(skin ? skin->Explain : "");
    if (_propertyText) _propertyText->SetText(skin ? skin->Property : "");
    // The texts above have to be read first, because the move leaves skin empty.
    if (_skinSlot) _skinSlot->InitData(skinId, std::move(skin));
    auto& data = GameData::persistentData();
    bool owned = data.HasSkin(skinId);
    if (_cusBtn) _cusBtn->SetState(owned ? BtnState::Interactive : BtnState::NoInteraction);
    // Skin 4 gets sprite 0 when it is owned and in use, 1 when it is owned while another is in
    // use, and 2 when it is not owned.
    ChangeSpirte(owned ? sprite(skinId == data.UseSkinId() ? 0 : 1) : sprite(2));
    if (auto* lock = _lock.Get()) lock->SetActive(!owned);
}

void RoleItem::UnLock() {
    if (_cusBtn) _cusBtn->SetState(BtnState::Interactive);
    if (auto* lock = _lock.Get()) lock->SetActive(false);
}

void RoleItem::ChangeSpirte(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (sprite && _bkImage) _bkImage->SetSprite(sprite);
}

void RoleItem::AddOnClick(std::function<void(RoleItem*, bool)> onClick) {
    Awake();
    if (!_cusBtn || !onClick) return;
    // The lock is read at the moment of the click, so an item unlocked after this call reports
    // false without a new listener.
    _cusBtn->onClick.AddListener([this, onClick](const Framework::UserData&) { onClick(this, IsLocked()); });
}

} // namespace RunTime
