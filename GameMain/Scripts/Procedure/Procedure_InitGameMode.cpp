/*
 * Runs the game turn by turn: each turn opens a covering form, clears away the last turn and
 * creates a new game mode. OnEnter subscribes to the events and starts the first turn. The
 * success, failure and reset events update the player's data and NeedEnterMenu, then call
 * InitGameMode. BuildMode follows from the cover's callback, from its failure event, or directly
 * when no cover opens. OnLeave ends the subscriptions and drops the state of the run.
 */
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"

#include "Framework/Base/BaseComponent.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/LevelMode.h"
#include "GameMain/Scripts/GameMode/LimitedTimeMode.h"
#include "GameMain/Scripts/GameMode/PropsLeadMode.h"
#include "GameMain/Scripts/GameMode/ShopLeadMode.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"

namespace RunTime {

Procedure_InitGameMode::Procedure_InitGameMode() = default;
Procedure_InitGameMode::~Procedure_InitGameMode() = default;

// The order of the tests decides where cases overlap. Level 4 gives ShopLead when both menu flags
// are set and the gem chest lead otherwise; a timed level 2 still gives the golden key lead. Level
// 0 gives Teaching whatever the flags say.
GameModeKind Procedure_InitGameMode::ChooseMode(int level, bool needEnterMenu, bool needShopLead,
                                                bool timedLevel) {
    if (level == 0) return GameModeKind::Teaching;
    if (needEnterMenu && needShopLead) return GameModeKind::ShopLead;
    if (level == 4) return GameModeKind::PropsLeadGemChest;
    if (level == 2) return GameModeKind::PropsLeadGoldenKey;
    if (timedLevel) return GameModeKind::LimitedTime;
    return GameModeKind::Level;
}

void Procedure_InitGameMode::OnEnter(ProcedureOwner&) {
    if (auto* events = GameEntry::Event()) {
        _successHandle = events->Subscribe<GameSuccessEventArgs>([this](void*, GameSuccessEventArgs&) {
            auto& data = GameData::persistentData();
            // The level goes up before InitGameMode, so the next turn is built for the new one: a
            // win on level 3 leads to level 4.
            data.SetLevel(data.Level() + 1);
            data.ClearWin();
            GameData::transientData().NeedEnterMenu = false;
            InitGameMode();
        });
        _failHandle = events->Subscribe<GameFailEventArgs>([this](void*, GameFailEventArgs&) {
            GameData::persistentData().ClearWin();
            // The level is left as it is, so the same one is built again, this time with the menu
            // asked for.
            GameData::transientData().NeedEnterMenu = true;
            InitGameMode();
        });
        _coverFailHandle = events->Subscribe<Framework::OpenUIFormFailureEventArgs>(
            [this](void*, Framework::OpenUIFormFailureEventArgs& e) {
                // Failures of other forms are passed over. Resetting _coverId before building
                // makes a second report for the same form do nothing.
                if (!_coverId || e.SerialId != *_coverId) return;
                _coverId.reset();
                BuildMode();
            });
        _resetHandle = events->Subscribe<GameResetEventArgs>([this](void*, GameResetEventArgs&) {
            // A return to the menu gives up the turn, a win not yet paid out included.
            GameData::persistentData().ClearWin();
            GameData::transientData().NeedEnterMenu = true;
            InitGameMode();
        });
    }
    // A win the last session did not finish paying is finished before the level is chosen.
    GameData::persistentData().RecoverWin();
    // Emptied first so that no rows of an earlier entry remain. If the table is not there, the map
    // stays empty and no level counts as timed.
    limitedTimeDic.clear();
    if (auto* dt = GameEntry::DataTable())
        if (auto* timed = dt->GetDataTable<DRLimitedTimeLevel>())
            for (const DRLimitedTimeLevel* row : timed->GetAllDataRows())
                limitedTimeDic[row->Id()] = row->TotalTime;
    InitGameMode();
}

void Procedure_InitGameMode::InitGameMode() {
    // LoadingForm covers only the first turn of this procedure object; later turns use FadeForm.
    UIFormId formId = _firstEnterGame ? UIFormId::LoadingForm : UIFormId::FadeForm;
    _firstEnterGame = false;
    _coverId = FlowForms::Open(formId, [this] { BuildMode(); });
    // Without a covering form (no form row, or one still covering) the turn is built at once
    // rather than never.
    if (!_coverId) BuildMode();
}

// The order matters: forms, entities and the old mode go first, then the transient data is
// cleared, and the new mode is created last so that it does not have its own state wiped.
void Procedure_InitGameMode::BuildMode() {
    FlowForms::CloseGroup("Default");
    if (auto* entity = GameEntry::Entity()) {
        entity->HideAllLoadedEntities();
        entity->HideAllLoadingEntities();
    }
    // A turn that ended at another speed must not pass it on to the next.
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(1.0f);
    FlowField::ClearPathAndPointers();
    if (_gameModeBase) {
        _gameModeBase->Clear();
        _gameModeBase.reset();
    }
    GameData::transientData().Clear();
    auto& data = GameData::persistentData();
    data.BeHaveShieldEnemy = false;
    // 3 is set below when the shop lead is built, and it is kept over later turns until OnLeave;
    // any other value starts again from 0.
    if (data.ShowTurnTableLeadState != 3) data.ShowTurnTableLeadState = 0;

    int level = data.Level();
    // The default for every mode; only the timed case below replaces it.
    Constant::Sound::cur_music = Constant::Sound::Battle_Music;
    SDK::Runtime::SDKManager::NewProgressionEvent(level, SDK::Core::GAProgressionStatus::Start);
    SDK::Runtime::SDKManager::TrackGameLevel(level, SDK::Core::LevelStatus::Start);

    auto timed = limitedTimeDic.find(level);
    // NeedEnterMenu is read after transientData().Clear() has run, so Clear must leave that flag
    // alone, or the choice made by the event handlers would be lost.
    switch (ChooseMode(level, GameData::transientData().NeedEnterMenu, data.NeedShopLead(),
                       timed != limitedTimeDic.end())) {
    case GameModeKind::Teaching:
        _gameModeBase = GameModeBase::CreateMode<TeachingMode>();
        break;
    case GameModeKind::ShopLead:
        data.ShowTurnTableLeadState = 3;
        _gameModeBase = GameModeBase::CreateMode<ShopLeadMode>();
        break;
    case GameModeKind::PropsLeadGemChest:
        _gameModeBase =
            GameModeBase::CreateMode<PropsLeadMode>(PropsLeadMode::LeadRecord(PropsLeadMode::GemChestType));
        break;
    case GameModeKind::PropsLeadGoldenKey:
        _gameModeBase =
            GameModeBase::CreateMode<PropsLeadMode>(PropsLeadMode::LeadRecord(PropsLeadMode::GoldenKeyType));
        break;
    case GameModeKind::LimitedTime:
        // timed points at a row here, because ChooseMode returns LimitedTime only when the lookup
        // above found the level.
        _gameModeBase = GameModeBase::CreateMode<LimitedTimeMode>(timed->second);
        Constant::Sound::cur_music = Constant::Sound::Limited_Time_Music;
        break;
    case GameModeKind::Level:
        _gameModeBase = GameModeBase::CreateMode<LevelMode>();
        break;
    }
}

void Procedure_InitGameMode::OnLeave(ProcedureOwner&, bool) {
    // Unsubscribing comes first so that no late event can start a new turn while the state is
    // being taken down.
    Unsubscribe();
    limitedTimeDic.clear();
    if (_gameModeBase) _gameModeBase->Clear();
    _gameModeBase.reset();
    // The framework is going: nothing of the run outlives it (the skins and the level's style hold
    // sprites of the renderer being closed).
    GameData::transientData().Clear();
    GameData::transientData().PlaySkinDic.clear();
    GameData::transientData().NeedEnterMenu = false;
    GameData::persistentData().ShowTurnTableLeadState = 0;
}

void Procedure_InitGameMode::Unsubscribe() {
    if (auto* events = GameEntry::Event()) {
        if (_successHandle) events->Unsubscribe(GameSuccessEventArgs::EventId(), _successHandle);
        if (_failHandle) events->Unsubscribe(GameFailEventArgs::EventId(), _failHandle);
        if (_resetHandle) events->Unsubscribe(GameResetEventArgs::EventId(), _resetHandle);
        if (_coverFailHandle)
            events->Unsubscribe(Framework::OpenUIFormFailureEventArgs::EventId(), _coverFailHandle);
    }
    // 0 means not subscribed. The handles are zeroed even without an event component, so a
    // repeated call unsubscribes nothing twice.
    _successHandle = _failHandle = _resetHandle = _coverFailHandle = 0;
}

} // namespace RunTime
