#pragma once
// The game's one holder of state: the player's saved state (persistentData), read and written
// straight through the settings component with its defaults, and the state of the level being
// played (transientData). Both live for the whole process. The first use also registers the
// listener that pays a native-ad reward into the saved gems.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <map>
#include <memory>
#include <set>
#include <string>

namespace RunTime {

class GridMapData;
class StyleBase;
class PlayerSkinSO;
class GameStartDoor;
class Player;

class GameData {
public:
    class PersistentData {
    public:
        int Level() const;
        void SetLevel(int v);
        int Gem() const;
        void SetGem(int v);
        int Ticket() const;
        void SetTicket(int v);
        // Capped at 3 on write; values below 0 are kept.
        int Key() const;
        void SetKey(int v);
        std::string MapStyle() const;
        void SetMapStyle(const std::string& v);
        int UseSkinId() const;
        void SetUseSkinId(int v);
        int BuyNewSkinNeedGem() const;
        void SetBuyNewSkinNeedGem(int v);
        // Setting SFX mutes or unmutes the "Sound" and "UISound" groups; Sound the "Music" group.
        bool SFX() const;
        void SetSFX(bool v);
        bool Effect() const;
        void SetEffect(bool v);
        bool Sound() const;
        void SetSound(bool v);
        bool Blood() const;
        void SetBlood(bool v);
        bool NeedShopLead() const;
        void SetNeedShopLead(bool v);
        bool FristGetSkin() const;
        void SetFristGetSkin(bool v);

        // Owned skins, stored as "0,3,5" under "Setting.SkinState" (default "0"). A stored entry
        // that is not a number is skipped with a warning (once per stored list) rather than failing.
        bool HasSkin(int skinId) const;
        // True while no skin beyond the first is owned.
        bool IsInit() const;
        void UpdateSkinState(int id);

        // A win is saved the frame the level is won, not when its payout ends: the success form
        // counts the gems in over seconds and waits for the player, and a session that ends there
        // (the app killed or swept away) must not lose the level or its gems. RecordWin keeps the
        // level with the gems and keys still to pay, the success form lowers them as it pays, and
        // the game loop clears the record when it raises the level. A record found at start is the
        // unfinished payout of the last session: RecoverWin pays what is left and raises the level.
        void RecordWin(int level, int gems, int keys);
        // Gems and keys picked up after the last kill, before the success form opens.
        void AddToWin(int gems, int keys);
        // The amount the success form is about to pay (more than recorded after a watched ad).
        void SetWinGems(int gems);
        void PayWinGems(int gems);
        void PayWinKeys();
        void ClearWin();
        bool HasWin() const;
        // True when a win was recovered; a record of another level than the saved one is stale
        // and only dropped.
        bool RecoverWin();

        // The treasure form, which a win opens while three keys are held, is the last part of its
        // payout: it spends the stored keys as it opens and pays its chests' gems only when the
        // player collects. Until then the keys not yet used and the gems of the chests opened
        // belong to the win's record, each change in the frame that makes it, so a session that
        // ends on the form gets them back at the next start (RecoverWin) and nothing twice.
        // Without a win recorded (the form opened on its own) only the keys are taken.
        // The stored keys, taken for the form's chests; Key becomes 0.
        int TakeTreasureKeys();
        // Keys the form gives (a watched ad).
        void AddTreasureKeys(int keys);
        // A chest opened with one key, with its gem prize (0 for any other prize).
        void OpenTreasureChest(int gems);
        // The opened chests' gems, paid into the balance.
        void PayTreasureGems(int gems);

        // Not saved; zero at every process start.
        int UserSelectSkinId = 0;
        bool BeHaveShieldEnemy = false;
        int ShowTurnTableLeadState = 0;

    private:
        // Stored skin lists HasSkin has read, so a damaged one is reported once.
        mutable std::set<std::string> _reportedSkinStates;
    };

    class TransientData {
    public:
        bool NeedEnterMenu = false;
        std::shared_ptr<GridMapData> LevelData;
        std::shared_ptr<StyleBase> Style;
        GameGrid GridMap;
        std::map<int, std::shared_ptr<PlayerSkinSO>> PlaySkinDic;
        Engine::WeakRef<RunTime::GameStartDoor> Door;
        Engine::WeakRef<RunTime::Player> Player;
        std::set<int> EnemySet;
        int GemCount = 0;
        int KeyCount = 0;

        // Before every level: forgets the level's map, style, grid, door and player, its enemies
        // and pickups; keeps the skins and NeedEnterMenu.
        void Clear();
    };

    static PersistentData& persistentData();
    static TransientData& transientData();

private:
    static void EnsureCreated();
};

} // namespace RunTime
