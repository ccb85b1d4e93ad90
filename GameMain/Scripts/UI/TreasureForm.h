#pragma once
// The key-chest screen that a won level opens while the player holds three golden keys. Opening
// it spends every stored key; each key opens one of the chests, which gives a gem prize from a
// fixed pool or the pending skin prize (the first skin the player does not own): at once the very
// first time a chest is ever opened, and otherwise once the pool is empty. Out of keys, a rewarded
// advertisement ("GetKey") gives three more, or the player declines; collecting adds the opened
// chests' gems to the balance, counts them up and fires GameSuccessEventArgs. Until the collect,
// the keys not yet used and the gems owed stay in the win's saved record, so a session that ends
// on the form (the app killed) gets them back at the next start. While it is open the icon ad's
// card sits in the corner spot beside the counters; on a safe area shorter than the design the
// chests shrink to fit between the prize panel and the buttons.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <memory>
#include <vector>

namespace QmTools::Timer {
class QmTimer;
}

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace RunTime {

class CusButton;
class PlayerSkinSO;
class SkinSlot;
class TreasureItem;

class TreasureForm : public GUIForm {
public:
    static constexpr const char* AdPlacement = "GetKey";
    static constexpr int KeysPerAd = 3;
    // Canvas units the chests keep from the prize panel above them and the buttons below.
    static constexpr float ChestsGap = 8;

    void OnClick_Treasure(TreasureItem* chest);
    void OnClick_WatchTv();
    void Onclick_NeedNot();
    void CallBackAddkey();
    void OnClick_Collect();

    int KeyCount() const { return _keyCount; }
    // From the collect on: the opened chests' gems are in the balance.
    bool Collecting() const { return _collecting; }
    int PendingSkinId() const { return _skinId; }
    const std::vector<Engine::WeakRef<TreasureItem>>& Chests() const { return _treasureItems; }
    const std::vector<int>& Pool() const { return rewardList; }

    // Template fields: GUIForm's, duration (the count-up time).
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;

private:
    void FitChests();
    void UpdateKey();
    void InitSkin();
    void LoadSkin();
    void LoadAssetSuccess(int skinId, std::shared_ptr<PlayerSkinSO> skin);
    Engine::Routine GetRewardCo();
    void After(double seconds, std::function<void()> callBack);
    void StopTimers();
    void ShowGems(int gems);

    Engine::WeakRef<Engine::Text> gem_Text, ticket_Text;
    Engine::WeakRef<SkinSlot> rewardSkin;
    Engine::WeakRef<Engine::Transform> keyParent;
    Engine::WeakRef<CusButton> watchTv_Btn, noWatchTv_Btn, collect_btn;
    Engine::WeakRef<Engine::Transform> lightTran;
    float duration = 1;
    std::vector<Engine::WeakRef<TreasureItem>> _treasureItems;
    std::vector<Engine::WeakRef<Engine::GameObject>> _keyObjs;
    std::vector<Engine::WeakRef<TreasureItem>> _collectList;
    std::vector<Engine::WeakRef<TreasureItem>> _canOnClickList;
    std::vector<int> rewardList;
    int _keyCount = 0;
    int _skinId = 0;
    std::shared_ptr<PlayerSkinSO> _playerSkinSO;

    bool _collecting = false;
    std::vector<std::shared_ptr<QmTools::Timer::QmTimer>> _timers;
    SDK::Core::UnRegisterHandle _rewardListener;
};

} // namespace RunTime
