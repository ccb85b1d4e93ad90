#pragma once
// The game loop, entered once the tables and skins are loaded and never left while the game
// runs. Each turn covers the screen (the loading form the first time, the fade form afterwards),
// tears the previous level down behind it and builds the mode the saved level number calls for.
// A won level raises the level and plays on; a lost level, or a confirmed return to the front
// page, builds the same level again with the menu.
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/Procedure/ProcedureBase.h"
#include <map>
#include <memory>
#include <optional>

namespace RunTime {

class GameModeBase;

// Which mode a level is played in.
enum class GameModeKind { Teaching, ShopLead, PropsLeadGemChest, PropsLeadGoldenKey, LimitedTime, Level };

class Procedure_InitGameMode : public ProcedureBase {
public:
    Procedure_InitGameMode();
    ~Procedure_InitGameMode() override;

    bool UseNativeDialog() const override { return false; }

    // The first matching rule wins: the tutorial at level 0; the shop lead when the menu is due and
    // the lead still pending; the gem-chest lead at level 4 and the key lead at level 2; a timed
    // level when the level has a time; else an ordinary level.
    static GameModeKind ChooseMode(int level, bool needEnterMenu, bool needShopLead, bool timedLevel);

    GameModeBase* CurrentMode() const { return _gameModeBase.get(); }
    // Runs a turn: covers the screen and builds the next mode behind it.
    void InitGameMode();

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void BuildMode();
    void Unsubscribe();

    std::unique_ptr<GameModeBase> _gameModeBase;
    bool _firstEnterGame = true;
    std::map<int, float> limitedTimeDic;
    std::optional<int> _coverId;
    int _successHandle = 0, _failHandle = 0, _resetHandle = 0, _coverFailHandle = 0;
};

} // namespace RunTime
