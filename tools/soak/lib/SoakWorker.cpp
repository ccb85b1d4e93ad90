/*
 * Runs one game through the driver and picks its input at random from one seed. Run is the loop:
 * each turn lets the policy play, takes a decision, or steps a frame, then Observe compares the
 * game with what it remembered, prints the changes and notes the last activity. Decide relies on
 * the open forms as Observe last saw them, so Observe must follow each turn. The loop ends when
 * enough levels have ended, at the frame limit, or when activity is too long ago.
 */
#include "tools/soak/lib/SoakWorker.h"

#include "Engine/App/Application.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "tools/driver/GameDriver.h"
#include "tools/soak/lib/PlayTaps.h"
#include "tools/solver/lib/SolverPolicy.h"
#include <cmath>
#include <cstdio>
#include <functional>

namespace Tools {

namespace {

using RunTime::UIFormId;

// Ties a form to its bit in the mask and to the word printed when it opens; with null the opening
// is not reported.
struct FormName {
    UIFormId id;
    const char* visit; // a place the player goes to, or null
};
// Every form; the bit of a form in the open-forms mask is its index here.
constexpr FormName kForms[] = {
    {UIFormId::DialogForm, nullptr},
    {UIFormId::LoadingForm, nullptr},
    {UIFormId::FadeForm, nullptr},
    {UIFormId::LeadForm, nullptr},
    {UIFormId::MenuForm, "menu"},
    {UIFormId::SettingForm, "settings"},
    {UIFormId::ShopForm, "shop"},
    {UIFormId::TurnTablForm, "wheel"},
    {UIFormId::GameForm, nullptr},
    {UIFormId::SuccessForm, nullptr},
    {UIFormId::TreasureForm, "treasure"},
    {UIFormId::FailForm, nullptr},
    {UIFormId::UnLockingRoleForm, nullptr},
    {UIFormId::UnLockedRoleForm, nullptr},
    {UIFormId::LimitedTimeForm, nullptr},
    {UIFormId::ShieldTipsForm, nullptr},
    {UIFormId::InsufficientDiamondsTipsForm, nullptr},
};
// The masks are 64 bits wide, so the table may hold at most 64 forms.
constexpr int kFormCount = static_cast<int>(sizeof kForms / sizeof kForms[0]);

// Gives -1 for a form missing from the table. Callers shift by the result unchecked, so each id
// passed to Has or InPlay must be listed in kForms.
int Bit(UIFormId id) {
    for (int i = 0; i < kFormCount; ++i)
        if (kForms[i].id == id) return i;
    return -1;
}

std::uint64_t OpenForms() {
    auto* ui = RunTime::GameEntry::UI();
    if (!ui) return 0;
    std::uint64_t mask = 0;
    for (int i = 0; i < kFormCount; ++i)
        if (RunTime::UIExtension::HasUIForm(*ui, kForms[i].id)) mask |= std::uint64_t{1} << i;
    return mask;
}

bool Has(std::uint64_t forms, UIFormId id) {
    return (forms >> Bit(id)) & 1;
}

// Folds v into the running hash. The result depends on the order of the calls, so values must be
// mixed in the same sequence for two signatures to be comparable.
void Mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void Mix(std::uint64_t& h, const std::string& s) {
    Mix(h, std::hash<std::string>{}(s));
}

// Flushed line by line: stdout is a pipe under the supervisor, and lines left in the buffer would
// be lost if the process crashed or were killed.
void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The tutorial waits for taps on its hint, where the hint shows.
bool TapTutorialHint(GameDriver& game) {
    auto* entities = RunTime::GameEntry::Entity();
    auto* group = entities ? entities->GetEntityGroup("Effects") : nullptr;
    if (!group) return false;
    for (auto* e : group->GetAllEntities()) {
        if (e->EntityAssetName() != RunTime::TeachingMode::TouchHintAssetPath) continue;
        auto screen = game.ScreenOf(e->transform()->position());
        // The first hint found decides; if it has no screen point, nothing is tapped and the
        // caller goes on to its other choices.
        if (!screen) return false;
        game.Tap(screen->x, screen->y);
        return true;
    }
    return false;
}

} // namespace

SoakWorker::SoakWorker(SoakWorkerOptions options) : _options(std::move(options)), _rng(_options.seed) {
    PolicyParams params;
    // The policy gets the worker's own seed, so both follow from the one option.
    params.seed = _options.seed;
    _policy = std::make_unique<SolverPolicy>(params);
}

// Defined here because the header only declares SolverPolicy, and unique_ptr needs the full type
// to delete it.
SoakWorker::~SoakWorker() = default;

// True only when the game form is the sole form open: with a dialog over it the mask has a second
// bit and differs from hud. _forms dates from the last Observe, while the status and the ad are
// asked for now.
bool SoakWorker::InPlay(GameDriver& game) const {
    std::uint64_t hud = std::uint64_t{1} << Bit(UIFormId::GameForm);
    return game.Status() == LevelStatus::Playing && _forms == hud && !game.AdShown();
}

// Hash of what counts as game state. Two equal values are taken to mean that nothing changed
// between the samples.
std::uint64_t SoakWorker::Signature(GameDriver& game) const {
    std::uint64_t h = 0;
    Mix(h, reinterpret_cast<std::uintptr_t>(game.Mode()));
    Mix(h, game.State());
    Mix(h, OpenForms());
    Mix(h, static_cast<std::uint64_t>(game.Status()));
    if (auto p = game.Player()) {
        // Packs the cell into one number, (2,5) giving 8197; cells stay distinct while y is
        // between 0 and 4095.
        Mix(h, static_cast<std::uint64_t>(p->cell.x * 4096 + p->cell.y));
        // Hit points count to a hundredth, so 37.5 becomes 3750 and smaller drifts mostly go
        // unseen.
        Mix(h, static_cast<std::uint64_t>(std::lround(p->hp * 100)));
    }
    auto guards = game.Guards();
    Mix(h, guards.size());
    for (const auto& g : guards) {
        Mix(h, static_cast<std::uint64_t>(g.cell.x * 4096 + g.cell.y));
        Mix(h, g.state);
    }
    auto& saved = RunTime::GameData::persistentData();
    for (int v : {saved.Level(), saved.Gem(), saved.Key(), saved.Ticket(), saved.UseSkinId()})
        Mix(h, static_cast<std::uint64_t>(v));
    // Speed counts in thousandths: 0.5 becomes 500.
    if (auto* base = RunTime::GameEntry::Base()) Mix(h, static_cast<std::uint64_t>(base->GameSpeed() * 1000));
    Mix(h, game.AdShown() ? 1 : 0);
    return h;
}

// Compares positions with those of the previous call and then replaces them, so calling it has an
// effect. The player's own moving flag is enough; otherwise a coordinate must differ by more than
// 0.01.
bool SoakWorker::Animating(GameDriver& game) {
    std::vector<float> now;
    bool moving = false;
    if (auto p = game.Player()) {
        moving = p->moving;
        now.push_back(p->position.x);
        now.push_back(p->position.y);
    }
    for (const auto& g : game.Guards()) {
        now.push_back(g.position.x);
        now.push_back(g.position.y);
    }
    // With a different number of coordinates the entries no longer match up, so they are not
    // compared; this also covers the first call, when the stored list is empty.
    if (now.size() == _lastPositions.size())
        for (std::size_t i = 0; i < now.size() && !moving; ++i)
            moving = std::fabs(now[i] - _lastPositions[i]) > 0.01f;
    _lastPositions = std::move(now);
    return moving;
}

std::string SoakWorker::Describe(GameDriver& game) const {
    std::string forms;
    std::uint64_t open = OpenForms();
    for (int i = 0; i < kFormCount; ++i)
        if ((open >> i) & 1)
            forms += (forms.empty() ? "" : ",") + std::to_string(static_cast<int>(kForms[i].id));
    std::string player = "none";
    if (auto p = game.Player())
        player = "(" + std::to_string(p->cell.x) + "," + std::to_string(p->cell.y) + ")hp" +
                 std::to_string(static_cast<int>(p->hp)) + "/" + std::to_string(static_cast<int>(p->maxHp)) +
                 (p->moving ? ",moving" : "");
    std::string guards;
    for (const auto& g : game.Guards())
        guards += (guards.empty() ? "" : ",") + g.state + "(" + std::to_string(g.cell.x) + "," +
                  std::to_string(g.cell.y) + ")";
    return "state=" + (game.State().empty() ? std::string("none") : game.State()) +
           " status=" + LevelStatusName(game.Status()) + " forms=" + (forms.empty() ? "none" : forms) +
           " player=" + player + " guards=" + (guards.empty() ? "none" : guards);
}

// Must see the game after each turn of Run, as reports come from differences with the remembered
// mode, status and forms.
void SoakWorker::Observe(GameDriver& game) {
    auto* mode = game.Mode();
    auto status = static_cast<int>(game.Status());
    // A level ends when the mode object changes, not when it is won or lost, since a loss may
    // still be revived. _status still holds the old mode's last status here, which gives the
    // outcome; it is overwritten further down.
    if (mode != _mode) {
        if (_started) {
            auto last = static_cast<LevelStatus>(_status);
            const char* outcome = last == LevelStatus::Won    ? "won"
                                  : last == LevelStatus::Lost ? "lost"
                                                              : "left";
            Say("end " + std::to_string(_level) + " " + outcome);
            ++_ended;
        }
        _started = false;
        _mode = mode;
    }
    if (!_started && game.Status() == LevelStatus::Playing) {
        _started = true;
        _level = game.Level();
        // Lost followed by Playing under the same mode is a revival, not a new start, because
        // _started is still set.
        Say("start " + std::to_string(_level));
    } else if (_started && _status == static_cast<int>(LevelStatus::Lost) &&
               game.Status() == LevelStatus::Playing) {
        Say("revive " + std::to_string(_level));
    }
    _status = status;

    std::uint64_t forms = OpenForms();
    // Bits set now but not before: with 0101 before and 0110 now, only 0010 is new. A form that
    // stays open is therefore reported once.
    std::uint64_t opened = forms & ~_forms;
    for (int i = 0; i < kFormCount; ++i)
        if (((opened >> i) & 1) && kForms[i].visit) Say(std::string("visit ") + kForms[i].visit);
    _forms = forms;

    // Sampled: a change or a move shows as well from one sample to the next, at a tenth of the cost.
    if (_frame < _nextSample) return;
    _nextSample = _frame + kSampleFrames;
    std::uint64_t signature = Signature(game);
    // Animating runs only if the signature is unchanged, so its stored positions can be older than
    // one sample.
    if (signature != _lastSignature || Animating(game)) _lastActivity = _frame;
    _lastSignature = signature;
}

// Makes one choice, and each path either taps or steps the game. An ad comes first, then loading
// and fading, where the game is only stepped.
void SoakWorker::Decide(GameDriver& game) {
    if (game.AdShown()) {
        if (!PlayTaps::CloseAd(game)) game.Step();
        return;
    }
    std::uint64_t forms = _forms;
    if (Has(forms, UIFormId::LoadingForm) || Has(forms, UIFormId::FadeForm)) {
        game.Step();
        return;
    }
    std::uniform_real_distribution<double> unit(0, 1);
    // One roll serves the whole decision, so the thresholds below share it. With the menu open and
    // no tutorial, 0.1 tries the start button, 0.5 presses some button and 0.95 taps anywhere.
    double r = unit(_rng);
    bool tutorial = dynamic_cast<RunTime::TeachingMode*>(game.Mode()) != nullptr;
    if (tutorial && r < 0.5 && TapTutorialHint(game)) return;
    if (!InPlay(game)) {
        // A form is up (or no level is in play): press something on it, start from the menu now
        // and then, or tap anywhere.
        if (Has(forms, UIFormId::MenuForm) && r < 0.25 && PlayTaps::Button(game, "GameStart_Btn")) return;
        if (r < 0.9 && PlayTaps::AnyButton(game, _rng)) return;
        // Reached below 0.9 only when no button could be pressed: a level in play then still gets
        // a tap, otherwise the game is stepped.
        if (game.Status() == LevelStatus::Playing || r >= 0.9) {
            PlayTaps::Anywhere(game, _rng);
            return;
        }
        game.Step();
        return;
    }
    // In play: now and then back to the menu, mostly a stretch of the policy, else a random tap.
    if (r < 0.004 && PlayTaps::Button(game, "ToFrontPageBtn")) return;
    // With a share of 0.7, rolls from 0.004 up to 0.7 go to the policy, as do smaller ones when
    // the menu button could not be tapped.
    if (r < _options.policyShare) {
        // A stretch lasts 60 to 600 frames, 1 to 10 seconds of game time. This only sets the end;
        // Run does the playing.
        _policyUntil = game.Frame() + std::uniform_int_distribution<int>(60, 600)(_rng);
        game.Step();
        return;
    }
    // The policy did not choose this tap, so it is told beforehand, with the number of the coming
    // frame.
    _policy->TapPlayed(game.Frame() + 1);
    PlayTaps::Anywhere(game, _rng);
}

int SoakWorker::Run() {
    GameDriver game;
    GameDriver::Options boot;
    boot.dataDir = _options.dataDir;
    boot.seed = _options.seed;
    boot.draw = _options.draw;
    // The supervisor counts this exit status of 1 as a crash.
    if (!game.Boot(boot)) return 1;
    std::uniform_int_distribution<int> pause(6, 40);
    while (_ended < _options.levels && (_options.maxFrames <= 0 || _frame < _options.maxFrames)) {
        // A form or an ad interrupts the stretch at once. Each policy turn also moves the next
        // decision 6 to 40 frames ahead, so a pause follows the stretch.
        if (_frame < _policyUntil && InPlay(game)) {
            _policy->Play(game);
            _nextDecision = game.Frame() + pause(_rng);
        } else if (_frame >= _nextDecision) {
            // Cleared before Decide, which may set a new stretch; otherwise an interrupted one
            // could resume after the decision.
            _policyUntil = -1;
            Decide(game);
            _nextDecision = game.Frame() + pause(_rng);
        } else {
            game.Step();
        }
        // Read back from the game because one turn may pass several frames.
        _frame = game.Frame();
        Observe(game);
        // With the default of 3600 frames and the last activity at frame 1000, this triggers at
        // frame 4600 or just after.
        if (_frame - _lastActivity >= _options.softLockFrames) {
            Say("softlock " + std::to_string(_level) + " " + std::to_string(_frame) + " " + Describe(game));
            if (!_options.shotDir.empty())
                game.Screenshot(_options.shotDir + "/softlock-" + std::to_string(_frame) + ".png");
            game.Shutdown();
            // No end line was printed for this level, so the supervisor still counts it as owed.
            return kSoftLockExit;
        }
    }
    Say("done " + std::to_string(_frame));
    game.Shutdown();
    return 0;
}

} // namespace Tools
