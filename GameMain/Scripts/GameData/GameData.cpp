/*
 * Keeps two process-wide objects, created together on first use: one is a thin layer over the
 * settings store, the other plain memory for the current level. Saved values are not cached, so
 * each getter reads the store and each setter writes it at once. The win record is a small ledger
 * in the same store: RecordWin opens it, the add and pay methods move its amounts, and ClearWin or
 * RecoverWin ends it. The treasure methods shift keys and gems between that ledger and the
 * balances.
 */
#include "GameMain/Scripts/GameData/GameData.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/StringUtil.h"
#include "Framework/DataTable/DataRowBase.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace RunTime {

namespace S = Constant::Setting;

namespace {
// Throwing here keeps a call made too early from reading defaults that would look like a new
// player's save. Creating the data objects doesn't touch the store, so the error comes with the
// first saved value asked for.
Framework::SettingComponent* Store() {
    auto* s = GameEntry::Setting();
    if (!s) throw std::logic_error("GameData used before the settings component exists");
    return s;
}
int GetInt(const char* key, int def) {
    return Store()->GetInt(key, def);
}
void SetInt(const char* key, int v) {
    Store()->SetInt(key, v);
}
bool GetBool(const char* key, bool def) {
    return Store()->GetBool(key, def);
}
void SetBool(const char* key, bool v) {
    Store()->SetBool(key, v);
}

std::unique_ptr<GameData::PersistentData> s_persistent;
std::unique_ptr<GameData::TransientData> s_transient;
} // namespace

// Both objects are made in the same call, so testing one pointer covers the two. The early return
// also keeps the reward listener from being registered twice, which would pay each reward twice.
void GameData::EnsureCreated() {
    if (s_persistent) return;
    s_persistent = std::make_unique<PersistentData>();
    s_transient = std::make_unique<TransientData>();
    // Registered once, before any form registers its own listener, so the saved gems are raised
    // before the forms refresh their gem texts.
    SDK::Runtime::SDKManager::OnQuarnRewarded().Register(
        [](int reward) { s_persistent->SetGem(s_persistent->Gem() + reward); });
}

GameData::PersistentData& GameData::persistentData() {
    EnsureCreated();
    return *s_persistent;
}

GameData::TransientData& GameData::transientData() {
    EnsureCreated();
    return *s_transient;
}

int GameData::PersistentData::Level() const {
    return GetInt(S::Level, 0);
}
void GameData::PersistentData::SetLevel(int v) {
    SetInt(S::Level, v);
}
int GameData::PersistentData::Gem() const {
    return GetInt(S::Gem, 0);
}
void GameData::PersistentData::SetGem(int v) {
    SetInt(S::Gem, v);
}
int GameData::PersistentData::Ticket() const {
    return GetInt(S::Ticket, 0);
}
void GameData::PersistentData::SetTicket(int v) {
    SetInt(S::Ticket, v);
}
int GameData::PersistentData::Key() const {
    return GetInt(S::Key, 0);
}
// Writes first and then reads back to apply the cap: SetKey(5) stores 5, finds it above 3 and
// stores 3, while SetKey(-1) stays -1.
void GameData::PersistentData::SetKey(int v) {
    SetInt(S::Key, v);
    if (GetInt(S::Key, 0) > 3) SetInt(S::Key, 3);
}
std::string GameData::PersistentData::MapStyle() const {
    return Store()->GetString(S::MapStyle, "MapStyle");
}
void GameData::PersistentData::SetMapStyle(const std::string& v) {
    Store()->SetString(S::MapStyle, v);
}
int GameData::PersistentData::UseSkinId() const {
    return GetInt(S::UseSkinId, 0);
}
void GameData::PersistentData::SetUseSkinId(int v) {
    SetInt(S::UseSkinId, v);
}
int GameData::PersistentData::BuyNewSkinNeedGem() const {
    return GetInt(S::BuyNewSkinNeedGem, 0);
}
void GameData::PersistentData::SetBuyNewSkinNeedGem(int v) {
    SetInt(S::BuyNewSkinNeedGem, v);
}
bool GameData::PersistentData::SFX() const {
    return GetBool(S::SFX, true);
}
// The groups are muted when v is false, hence the negation; the change is heard at once and the
// stored flag keeps the choice.
void GameData::PersistentData::SetSFX(bool v) {
    SetBool(S::SFX, v);
    SoundExtension::Mute("Sound", !v);
    SoundExtension::Mute("UISound", !v);
}
bool GameData::PersistentData::Effect() const {
    return GetBool(S::Effect, true);
}
void GameData::PersistentData::SetEffect(bool v) {
    SetBool(S::Effect, v);
}
bool GameData::PersistentData::Sound() const {
    return GetBool(S::Sound, true);
}
void GameData::PersistentData::SetSound(bool v) {
    SetBool(S::Sound, v);
    SoundExtension::Mute("Music", !v);
}
bool GameData::PersistentData::Blood() const {
    return GetBool(S::Blood, true);
}
void GameData::PersistentData::SetBlood(bool v) {
    SetBool(S::Blood, v);
}
bool GameData::PersistentData::NeedShopLead() const {
    return GetBool(S::ShopLead, true);
}
void GameData::PersistentData::SetNeedShopLead(bool v) {
    SetBool(S::ShopLead, v);
}
bool GameData::PersistentData::FristGetSkin() const {
    return GetBool(S::FristGetSkin, true);
}
void GameData::PersistentData::SetFristGetSkin(bool v) {
    SetBool(S::FristGetSkin, v);
}

// The stored text is parsed anew on each call, so a skin added by UpdateSkinState is seen at once.
// With "0,3,x", asking for 3 returns before "x" is reached; asking for 5 passes over "x" and
// returns false.
bool GameData::PersistentData::HasSkin(int skinId) const {
    if (skinId == 0) return true; // the first skin is always owned
    std::string stored = Store()->GetString(S::OwnSkin, "0");
    // Forms ask every frame; a damaged list is reported once, not once per question.
    bool report = _reportedSkinStates.insert(stored).second;
    for (const auto& part : Engine::StringUtil::Split(stored, ',')) {
        int id = 0;
        if (!Framework::DataRowReader::ParseInt(part, &id)) {
            if (report) Engine::Debug::LogWarning("Invalid skin ID found in settings: " + part);
            continue;
        }
        if (id == skinId) return true;
    }
    return false;
}

// Counts the entries without parsing them: "0" gives one and is true, "0,3" gives two and is
// false.
bool GameData::PersistentData::IsInit() const {
    return Engine::StringUtil::Split(Store()->GetString(S::OwnSkin, "0"), ',').size() < 2;
}

// Rebuilds the whole list rather than appending, which also drops duplicates and unreadable
// entries. Adding 5 to "3,x,3" keeps 3, puts 0 in front and stores "0,3,5". Adding an owned id
// leaves the owned set as it was.
void GameData::PersistentData::UpdateSkinState(int id) {
    std::string stored = Store()->GetString(S::OwnSkin, "0");
    std::vector<int> owned;
    if (!stored.empty()) {
        for (const auto& part : Engine::StringUtil::Split(stored, ',')) {
            if (part.empty()) continue;
            int v = 0;
            if (!Framework::DataRowReader::ParseInt(part, &v)) {
                Engine::Debug::LogWarning("Invalid skin ID found in settings: " + part);
                continue;
            }
            if (std::find(owned.begin(), owned.end(), v) == owned.end()) owned.push_back(v);
        }
    }
    // A damaged list never loses the first skin.
    if (std::find(owned.begin(), owned.end(), 0) == owned.end()) owned.insert(owned.begin(), 0);
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
    std::string out;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(owned[i]);
    }
    Store()->SetString(S::OwnSkin, out);
}

// Replaces any earlier record. Negative amounts become 0, so a recovery can't take gems or keys
// away.
void GameData::PersistentData::RecordWin(int level, int gems, int keys) {
    SetInt(S::WonLevel, level);
    SetInt(S::WonGems, std::max(gems, 0));
    SetInt(S::WonKeys, std::max(keys, 0));
}

// Without a record the amounts are ignored here, since writing them would leave gems and keys with
// no level to belong to.
void GameData::PersistentData::AddToWin(int gems, int keys) {
    if (!HasWin()) return;
    SetInt(S::WonGems, GetInt(S::WonGems, 0) + gems);
    SetInt(S::WonKeys, GetInt(S::WonKeys, 0) + keys);
}

// Replaces the recorded amount, where AddToWin adds to it.
void GameData::PersistentData::SetWinGems(int gems) {
    if (HasWin()) SetInt(S::WonGems, std::max(gems, 0));
}

// Call it with what has just reached the balance, so that only the rest is still owed: 50 recorded
// and 20 paid leaves 30, and paying more than is recorded leaves 0.
void GameData::PersistentData::PayWinGems(int gems) {
    if (HasWin()) SetInt(S::WonGems, std::max(GetInt(S::WonGems, 0) - gems, 0));
}

// The level entry stays, so HasWin remains true and a recovery would still raise the level.
void GameData::PersistentData::PayWinKeys() {
    if (HasWin()) SetInt(S::WonKeys, 0);
}

void GameData::PersistentData::ClearWin() {
    Store()->RemoveSetting(S::WonLevel);
    Store()->RemoveSetting(S::WonGems);
    Store()->RemoveSetting(S::WonKeys);
}

// Tests that the level entry exists, not its value, so a win of level 0 counts too.
bool GameData::PersistentData::HasWin() const {
    return Store()->HasSetting(S::WonLevel);
}

// Example: saved level 7 and a record of level 7 with 20 gems and 1 key. The balance grows by 20,
// the keys by 1 up to SetKey's cap, and the saved level becomes 8. A second call finds no record
// and returns false.
bool GameData::PersistentData::RecoverWin() {
    if (!HasWin()) return false;
    int level = GetInt(S::WonLevel, -1);
    int gems = GetInt(S::WonGems, 0);
    int keys = GetInt(S::WonKeys, 0);
    // The amounts are read before this, because clearing removes them; both the stale and the paid
    // path then end without a record.
    ClearWin();
    // If the level has already been raised, its win no longer matches and must not be paid again.
    if (level != Level()) {
        Engine::Debug::LogWarning("Dropped a stale record of a win of level " + std::to_string(level) +
                                  " (the saved level is " + std::to_string(Level()) + ")");
        return false;
    }
    SetGem(Gem() + gems);
    SetKey(Key() + keys);
    SetLevel(level + 1);
    Engine::Debug::Log("The last session ended before the win of level " + std::to_string(level) +
                       " was paid out: paid " + std::to_string(gems) + " gems and " + std::to_string(keys) +
                       " keys now");
    return true;
}

// Moves the keys from the balance into the record. With 3 keys and a win recorded, Key becomes 0
// and the record gains 3; OpenTreasureChest(25) then leaves 2 keys and 25 more gems there, and
// PayTreasureGems(25) moves those gems to the balance. The return value is the stored count as it
// was, even if negative.
int GameData::PersistentData::TakeTreasureKeys() {
    int keys = Key();
    SetKey(0);
    AddToWin(0, std::max(keys, 0));
    return keys;
}

void GameData::PersistentData::AddTreasureKeys(int keys) {
    AddToWin(0, keys);
}

// The gem prize and the spent key change together, so the record never offers the prize along with
// the key that bought it once both writes are done.
void GameData::PersistentData::OpenTreasureChest(int gems) {
    if (!HasWin()) return;
    SetInt(S::WonGems, GetInt(S::WonGems, 0) + std::max(gems, 0));
    SetInt(S::WonKeys, std::max(GetInt(S::WonKeys, 0) - 1, 0));
}

void GameData::PersistentData::PayTreasureGems(int gems) {
    SetGem(Gem() + gems);
    PayWinGems(gems);
}

// Releases only this holder's share of the map data and style; other owners keep theirs alive.
// Saved values are untouched.
void GameData::TransientData::Clear() {
    LevelData.reset();
    Style.reset();
    GridMap = GameGrid();
    Door.Reset();
    Player.Reset();
    EnemySet.clear();
    GemCount = 0;
    KeyCount = 0;
}

} // namespace RunTime
