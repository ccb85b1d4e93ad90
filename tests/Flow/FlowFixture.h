#pragma once
// The whole game with its flow, headless: the procedure chain runs from the launch, the game loop
// builds the levels. Helpers read the loop's mode and state, replace asset texts with fixtures
// (before the loads that read them), and start a session at a saved level.
#include "Bridge/Java/CallLog.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/Resource/AssetSource.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "support/GameHarness.h"
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace TestSupport {

class FlowHarness : public GameHarness {
protected:
    void SetUp() override {
        startGameFlow = true;
        Bridge::CallLog::Clear();
        GameHarness::SetUp();
    }

    // A new session of the same player whose save says level; the flow starts from there.
    void BootAtLevel(int level, std::uint32_t seed = 1234) {
        Shutdown();
        startGameFlow = false;
        Boot(seed);
        RunTime::GameData::persistentData().SetLevel(level);
        Step();
        Shutdown();
        startGameFlow = true;
        Bridge::CallLog::Clear();
        Boot(seed);
    }
    // The asset at path reads as text (none: the asset is missing). Call right after a boot.
    void ReplaceAsset(const std::string& path, std::optional<std::string> text) {
        _replaced[path] = std::move(text);
        RunTime::GameEntry::Resource()->SetTextSource(
            [replaced = _replaced, fallback = Framework::DefaultAssetTextSource()](
                const std::string& p, std::string* error) -> std::optional<std::string> {
                auto it = replaced.find(p);
                if (it == replaced.end()) return fallback(p, error);
                if (!it->second && error) *error = p + ": file not found";
                return it->second;
            });
    }
    static std::string Fixture(const std::string& name) {
        std::ifstream f(std::string(QB_SOURCE_DIR) + "/tests/Flow/data/" + name);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    RunTime::Procedure_InitGameMode* Loop() {
        auto* p = RunTime::GameEntry::Procedure();
        return p ? p->GetProcedure<RunTime::Procedure_InitGameMode>() : nullptr;
    }
    RunTime::GameModeBase* Mode() { return Loop() ? Loop()->CurrentMode() : nullptr; }
    std::string State() {
        auto* m = Mode();
        return m && m->fsm ? m->fsm->CurrentStateName() : std::string();
    }
    bool StepUntilState(const std::string& name, int maxFrames = 1800) {
        return StepUntil([&] { return State().find(name) != std::string::npos; }, maxFrames);
    }
    bool IsOpen(RunTime::UIFormId id) {
        return RunTime::UIExtension::HasUIForm(*RunTime::GameEntry::UI(), id);
    }
    // Progression events sent to analytics with the service's status (1 start, 2 complete, 3 fail).
    static int Progressions(int status) {
        int n = 0;
        for (auto& call : Bridge::CallLog::Find("GameAnalytics", "addProgressionEvent"))
            if (!call.args.empty() && call.args[0].AsInt() == status) ++n;
        return n;
    }

private:
    std::map<std::string, std::optional<std::string>> _replaced;
};

} // namespace TestSupport
