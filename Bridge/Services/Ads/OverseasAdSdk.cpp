/*
 * Plays the part of an ad SDK: settings decide whether loads, shows and rewards succeed, and
 * results reach the game as callbacks posted to the Java background thread. A call such as LoadAd
 * records itself, copies the settings it needs and _generation under _mutex, then posts; the
 * callback is dropped if Reset has moved the generation on. A loaded ad gets a listener, then
 * appears as the single overlay or in an attached banner view. Frame hooks installed by Init draw
 * both and turn mouse presses into clicks and closes. Where both locks are needed, _mutex comes
 * before an ad's own mutex.
 */
#include "Bridge/Services/Ads/OverseasAdSdk.h"

#include "Bridge/Java/JavaThreads.h"
#include "Bridge/Services/DesktopServices.h"
#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Render/TextCache.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

namespace Bridge::Services {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGravityTop = 48; // android.view.Gravity.TOP
constexpr int kVisible = 0;
// Indexed by the integer value of StandInAdKind, like the load and show arrays in the settings, so
// the order here must follow that enum.
constexpr const char* kFormatKeys[kStandInAdKinds] = {"appOpen", "banner", "interstitial", "rewarded"};

// The match is exact and case-sensitive. An unknown word returns false and leaves o as it was,
// which FromJson turns into an error message; the two parsers below work the same way.
bool ParseLoad(const std::string& w, AdLoadOutcome& o) {
    if (w == "fill")
        o = AdLoadOutcome::Fill;
    else if (w == "noFill")
        o = AdLoadOutcome::NoFill;
    else if (w == "loadError")
        o = AdLoadOutcome::LoadError;
    else
        return false;
    return true;
}
bool ParseShow(const std::string& w, AdShowOutcome& o) {
    if (w == "show")
        o = AdShowOutcome::Show;
    else if (w == "error")
        o = AdShowOutcome::ShowError;
    else
        return false;
    return true;
}
bool ParseReward(const std::string& w, AdRewardOutcome& o) {
    if (w == "reward")
        o = AdRewardOutcome::Reward;
    else if (w == "fail")
        o = AdRewardOutcome::Fail;
    else
        return false;
    return true;
}

} // namespace

// A line of text centred in the rectangle, as large as fits its height.
static void DrawLabel(SDL_Renderer* r, const std::string& text, const SDL_Rect& rect, SDL_Color c) {
    // The size that fits depends on the text and the box alone; measuring is text shaping, so each
    // fit is worked out once.
    static std::map<std::tuple<std::string, int, int>, int> fitted;
    // The 0 is a placeholder that is replaced at once when the key is new. The map has no lock, so
    // labels must be drawn from one thread.
    auto [at, fresh] = fitted.try_emplace({text, rect.w, rect.h}, 0);
    if (fresh) {
        // Starts at 60% of the box height, kept within 10 to 40, and steps down by 2 until the
        // text takes at most 80% of the width. A box 50 high starts at 30, then tries 28, 26 and
        // so on. An odd start can end at 9: a box 35 high goes 21, 19, down to 11, then 9.
        int size = std::max(10, std::min(40, rect.h * 6 / 10));
        int tw = 0, th = 0;
        for (Engine::TextCache::Measure(text, size, 0, false, &tw, &th); size > 10 && tw > rect.w * 8 / 10;
             Engine::TextCache::Measure(text, size, 0, false, &tw, &th))
            size -= 2;
        at->second = size;
    }
    const int size = at->second;
    auto t = Engine::TextCache::Get(r, text, size,
                                    Engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
    // Without a texture there is nothing to copy, and the label is left out for this frame.
    if (!t.texture) return;
    SDL_Rect dst{rect.x + (rect.w - t.width) / 2, rect.y + (rect.h - t.height) / 2, t.width, t.height};
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
}

// These names go into the recorded call lines as well as the overlay's title, so changing one also
// changes the prefixes that CountCalls has to be given.
const char* StandInAdKindName(StandInAdKind kind) {
    switch (kind) {
    case StandInAdKind::AppOpen:
        return "AppOpen";
    case StandInAdKind::Banner:
        return "Banner";
    case StandInAdKind::Interstitial:
        return "Interstitial";
    case StandInAdKind::Rewarded:
        return "Rewarded";
    }
    return "Unknown";
}

// Applies the keys present in text on top of the values already in out; absent keys keep their
// value and unknown keys are ignored. On failure error says which key was wrong and out is
// untouched.
bool AdStandInSettings::FromJson(const std::string& text, AdStandInSettings& out, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Edits go to a copy, so a bad key found late cannot leave out half changed.
    AdStandInSettings s = out;
    auto number = [&](const char* key, double& field) {
        if (!j.contains(key)) return true;
        // The type is tested first because get<double> throws on a string or an object. Zero is
        // accepted, and -1 is an error.
        if (!j[key].is_number() || j[key].get<double>() < 0) {
            error = std::string(key) + ": expected a number of seconds, 0 or more";
            return false;
        }
        field = j[key].get<double>();
        return true;
    };
    if (!number("initDelay", s.initDelay) || !number("loadDelay", s.loadDelay) ||
        !number("rewardCountdown", s.rewardCountdown))
        return false;
    for (int k = 0; k < kStandInAdKinds; ++k) {
        if (!j.contains(kFormatKeys[k])) continue;
        const auto& f = j[kFormatKeys[k]];
        if (!f.is_object()) {
            error = std::string(kFormatKeys[k]) + ": expected an object";
            return false;
        }
        // Reads one outcome word with the parser it is handed. A missing key counts as success; a
        // value that is not a string fails before the parser is called.
        auto word = [&](const char* key, auto parse, auto& field, const char* allowed) {
            if (!f.contains(key)) return true;
            if (f[key].is_string() && parse(f[key].get<std::string>(), field)) return true;
            error = std::string(kFormatKeys[k]) + "." + key + ": expected one of " + allowed;
            return false;
        };
        if (!word("load", ParseLoad, s.load[k], "fill, noFill, loadError") ||
            !word("show", ParseShow, s.show[k], "show, error"))
            return false;
        // Only the rewarded format has a "reward" word; under the other formats that key is
        // ignored like an unknown one.
        if (k == static_cast<int>(StandInAdKind::Rewarded) &&
            !word("reward", ParseReward, s.reward, "reward, fail"))
            return false;
    }
    out = s;
    return true;
}

bool StandInAd::destroyed() const {
    std::lock_guard lock(_mutex);
    return _destroyed;
}

// Returns a copy, so callers invoke the callbacks with the ad's mutex released and a callback may
// itself call SetListener or Destroy on the same ad.
AdEventListener StandInAd::listener() const {
    std::lock_guard lock(_mutex);
    return _listener;
}

// One showing of a full-screen ad. A new object is made for each showing, and its address serves
// as the identity that the reward timer checks.
struct OverseasAdSdk::Overlay {
    std::shared_ptr<StandInAd> ad;
    AdRewardListener reward;
    // Feeds the displayed count-down only; the reward itself comes from a task posted with the
    // same delay.
    Clock::time_point rewardAt;
    bool paid = false; // rewarded: the count-down ran out (close shows from then on)
};

OverseasAdSdk& OverseasAdSdk::Instance() {
    static OverseasAdSdk sdk;
    return sdk;
}

// Returns a snapshot. Init, LoadAd and ShowOverlay read the settings when they are called, so a
// later change does not affect a callback already posted.
AdStandInSettings OverseasAdSdk::Settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}
void OverseasAdSdk::SetSettings(const AdStandInSettings& s) {
    std::lock_guard lock(_mutex);
    _settings = s;
}
void OverseasAdSdk::SetLoadOutcome(StandInAdKind kind, AdLoadOutcome o) {
    std::lock_guard lock(_mutex);
    _settings.load[static_cast<int>(kind)] = o;
}
void OverseasAdSdk::SetShowOutcome(StandInAdKind kind, AdShowOutcome o) {
    std::lock_guard lock(_mutex);
    _settings.show[static_cast<int>(kind)] = o;
}
void OverseasAdSdk::SetRewardOutcome(AdRewardOutcome o) {
    std::lock_guard lock(_mutex);
    _settings.reward = o;
}
void OverseasAdSdk::SetDelays(double initDelay, double loadDelay, double rewardCountdown) {
    std::lock_guard lock(_mutex);
    _settings.initDelay = initDelay;
    _settings.loadDelay = loadDelay;
    _settings.rewardCountdown = rewardCountdown;
}

// Starts from the current settings, so the file overrides just the keys it contains. Because Init
// calls this, a loadDelay set through SetDelays before Init is lost if the file has that key, and
// kept if it does not.
void OverseasAdSdk::LoadSettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return; // no file: the defaults
    std::stringstream ss;
    ss << in.rdbuf();
    AdStandInSettings s = Settings();
    std::string error;
    if (!AdStandInSettings::FromJson(ss.str(), s, error)) {
        Engine::Debug::LogWarning("Ad SDK stand-in: " + path + ": " + error +
                                  "; using the settings as they were");
        return;
    }
    SetSettings(s);
    Engine::Debug::Log("Ad SDK stand-in: settings read from " + path);
}

// Takes _mutex, which is not recursive, so it must not be called with that lock held; callers
// record before they lock or after they unlock.
void OverseasAdSdk::Record(std::string line) {
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(line));
}

std::vector<std::string> OverseasAdSdk::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

// Counts the lines that begin with prefix. "show Rewarded" matches each rewarded show, but "show
// Rewarded #1" also matches #10, and an empty prefix counts every line.
std::size_t OverseasAdSdk::CountCalls(const std::string& prefix) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _calls.begin(), _calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void OverseasAdSdk::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

bool OverseasAdSdk::WaitIdle(double timeoutSeconds) {
    return JavaThreads::WaitIdle(timeoutSeconds);
}

// The single route to the game's callbacks, which therefore run on the background thread even when
// the delay is 0. Callers release _mutex first.
void OverseasAdSdk::Post(double delaySeconds, std::function<void()> fn) {
    JavaThreads::PostDelayed(JavaThreads::Background(), delaySeconds, std::move(fn));
}

// Returns the SDK to its starting state without cancelling posted tasks: they still run, find that
// the generation has changed and return. The reward timer instead notices that its overlay is
// gone. Frame hooks stay installed, and serials start again at 1.
void OverseasAdSdk::Reset() {
    std::lock_guard lock(_mutex);
    ++_generation;
    _settings = AdStandInSettings{};
    _calls.clear();
    _banners.clear();
    _overlay.reset();
    _nextSerial = 1;
}

void OverseasAdSdk::OpenDebugLog() {
    Record("openDebugLog");
}

void OverseasAdSdk::Init(const std::string& appId, const std::string& region, InitListener listener) {
    Record("init " + appId + " " + region);
    // Must come before the delay is read below, so that an initDelay in the file already applies
    // to this call.
    if (!DataDir().empty()) LoadSettingsFile(DataDir() + "/" + kSettingsFile);
    InstallHooks();
    double delay;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        delay = _settings.initDelay;
        gen = _generation;
    }
    // The lock covers only the generation test and is released before the listener runs, so the
    // listener can call back into the SDK without deadlock. The completion callbacks fire in a
    // fixed order with initComplete last, and empty ones are skipped.
    Post(delay, [this, gen, listener = std::move(listener)] {
        {
            std::lock_guard lock(_mutex);
            if (gen != _generation) return;
        }
        if (listener.strategyInitComplete) listener.strategyInitComplete();
        if (listener.mixAdInitComplete) listener.mixAdInitComplete();
        if (listener.channelInitComplete)
            listener.channelInitComplete(0, "ChannelAppInfoData{channel=desktop}");
        if (listener.initComplete) listener.initComplete();
    });
}

// Exactly one of loaded and failed is chosen, by the outcome configured at the time of the call;
// an empty callback is skipped. Nothing is reported if Reset happens before the delay is over.
void OverseasAdSdk::LoadAd(StandInAdKind kind, const std::string& unitId,
                           std::function<void(std::shared_ptr<StandInAd>)> loaded,
                           std::function<void(AdErrorResult)> failed) {
    Record(std::string("loadAd ") + StandInAdKindName(kind) + " " + unitId);
    double delay;
    AdLoadOutcome outcome;
    std::uint64_t gen;
    int serial;
    {
        std::lock_guard lock(_mutex);
        delay = _settings.loadDelay;
        outcome = _settings.load[static_cast<int>(kind)];
        gen = _generation;
        // Taken for failed loads too: if the first load gets no fill, the next one that fills
        // yields ad #2.
        serial = _nextSerial++;
    }
    Post(delay, [=, this, loaded = std::move(loaded), failed = std::move(failed)] {
        {
            std::lock_guard lock(_mutex);
            if (gen != _generation) return;
        }
        switch (outcome) {
        case AdLoadOutcome::Fill:
            if (loaded) loaded(std::make_shared<StandInAd>(kind, unitId, serial));
            break;
        case AdLoadOutcome::NoFill:
            if (failed) failed(AdErrorResult{AdErrorResult::kNoFill, "No fill"});
            break;
        case AdLoadOutcome::LoadError:
            if (failed) failed(AdErrorResult{AdErrorResult::kNetwork, "Network error"});
            break;
        }
    });
}

// Replaces the whole listener. A banner may already be on screen by the time its listener arrives,
// so its exposure is checked again here.
void OverseasAdSdk::SetListener(const std::shared_ptr<StandInAd>& ad, AdEventListener listener) {
    if (!ad) return;
    Record(std::string("setListener ") + StandInAdKindName(ad->kind()) + " #" + std::to_string(ad->serial()));
    {
        std::lock_guard lock(ad->_mutex);
        ad->_listener = std::move(listener);
    }
    if (ad->kind() == StandInAdKind::Banner) ExposeVisibleBanners();
}

// Either opens the overlay or reports one error through the ad's listener, never by return value.
// The first reason that applies wins: destroyed, another ad showing, then the configured failure.
// The reward listener is not called when the show fails.
void OverseasAdSdk::Show(const std::shared_ptr<StandInAd>& ad, AdRewardListener reward) {
    if (!ad) return;
    Record(std::string("show ") + StandInAdKindName(ad->kind()) + " #" + std::to_string(ad->serial()));
    std::string error;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        gen = _generation;
        if (ad->destroyed())
            error = "Ad was destroyed";
        else if (_overlay)
            error = "Another ad is showing";
        else if (_settings.show[static_cast<int>(ad->kind())] == AdShowOutcome::ShowError)
            error = "Show failed";
    }
    if (!error.empty()) {
        // Posted rather than called directly, so the caller gets control back before its error
        // handler runs.
        Post(0, [this, gen, ad, error] {
            {
                std::lock_guard lock(_mutex);
                if (gen != _generation) return;
            }
            if (auto l = ad->listener(); l.error) l.error(1, error);
        });
        return;
    }
    ShowOverlay(ad, std::move(reward));
}

// Puts the ad on screen at once, then posts the exposure callback and, for a rewarded ad, the end
// of the count-down. The outcome is fixed here, so SetRewardOutcome during the count-down affects
// later showings only.
void OverseasAdSdk::ShowOverlay(const std::shared_ptr<StandInAd>& ad, AdRewardListener reward) {
    auto overlay = std::make_shared<Overlay>();
    overlay->ad = ad;
    overlay->reward = std::move(reward);
    double countdown;
    AdRewardOutcome outcome;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        countdown = ad->kind() == StandInAdKind::Rewarded ? _settings.rewardCountdown : 0;
        outcome = _settings.reward;
        gen = _generation;
        overlay->rewardAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(countdown));
        // Other kinds count as paid from the start, which lets them be closed straight away.
        overlay->paid = ad->kind() != StandInAdKind::Rewarded;
        _overlay = overlay;
    }
    Post(0, [this, gen, ad] {
        {
            std::lock_guard lock(_mutex);
            if (gen != _generation) return;
        }
        if (auto l = ad->listener(); l.expose) l.expose();
    });
    if (ad->kind() != StandInAdKind::Rewarded) return;
    // Holding the shared pointer keeps the overlay's address from being reused, so the comparison
    // below cannot mistake a later showing for this one.
    Post(countdown, [this, overlay, outcome] {
        {
            std::lock_guard lock(_mutex);
            if (_overlay != overlay) return; // closed or reset meanwhile
            // Set for both outcomes and before the callback, so the ad can be closed even when the
            // reward fails.
            overlay->paid = true;
        }
        if (outcome == AdRewardOutcome::Reward) {
            if (overlay->reward.reward) overlay->reward.reward();
        } else if (overlay->reward.failed) {
            overlay->reward.failed("Reward failed");
        }
    });
}

bool OverseasAdSdk::OverlayShown() const {
    std::lock_guard lock(_mutex);
    return static_cast<bool>(_overlay);
}

// Gives AppOpen when no overlay is up, so check OverlayShown first.
StandInAdKind OverseasAdSdk::OverlayKind() const {
    std::lock_guard lock(_mutex);
    return _overlay ? _overlay->ad->kind() : StandInAdKind::AppOpen;
}

// Can reach 0 slightly before the reward task runs; the close button waits for that task, not for
// this number.
double OverseasAdSdk::RewardSecondsLeft() const {
    std::lock_guard lock(_mutex);
    if (!_overlay || _overlay->paid) return 0;
    double left = std::chrono::duration<double>(_overlay->rewardAt - Clock::now()).count();
    return left > 0 ? left : 0;
}

bool OverseasAdSdk::CloseButtonVisible() const {
    std::lock_guard lock(_mutex);
    return _overlay && _overlay->paid;
}

// Returns false with no overlay, or while a rewarded ad is still counting down: with a count-down
// of 5 s, a call after 3 s changes nothing. On success the overlay is gone before the callbacks
// are posted, so a dismissed handler can show the next ad without getting "Another ad is showing".
bool OverseasAdSdk::CloseShownAd() {
    std::shared_ptr<Overlay> overlay;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        if (!_overlay || !_overlay->paid) return false;
        overlay = std::move(_overlay);
        _overlay.reset();
        gen = _generation;
    }
    Record(std::string("close ") + StandInAdKindName(overlay->ad->kind()) + " #" +
           std::to_string(overlay->ad->serial()));
    Post(0, [this, gen, ad = overlay->ad] {
        {
            std::lock_guard lock(_mutex);
            if (gen != _generation) return;
        }
        auto l = ad->listener();
        // Dismissed comes before close, both through the listener as it was when this task began.
        if (l.dismissed) l.dismissed();
        if (l.close) l.close();
    });
    return true;
}

// Reports the click and leaves the overlay up; closing it is a separate step.
bool OverseasAdSdk::ClickShownAd() {
    std::shared_ptr<StandInAd> ad;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        if (!_overlay) return false;
        ad = _overlay->ad;
        gen = _generation;
    }
    Record(std::string("click ") + StandInAdKindName(ad->kind()) + " #" + std::to_string(ad->serial()));
    Post(0, [this, gen, ad] {
        {
            std::lock_guard lock(_mutex);
            if (gen != _generation) return;
        }
        if (auto l = ad->listener(); l.click) l.click();
    });
    return true;
}

// Only sets a flag. A later Show then fails with "Ad was destroyed", and ExposeVisibleBanners
// skips the ad.
void OverseasAdSdk::Destroy(const std::shared_ptr<StandInAd>& ad) {
    if (!ad) return;
    Record(std::string("destroy ") + StandInAdKindName(ad->kind()) + " #" + std::to_string(ad->serial()));
    std::lock_guard lock(ad->_mutex);
    ad->_destroyed = true;
}

// Is 0 when no application is running, in which case BuildTemplateView makes a banner of zero
// size.
int OverseasAdSdk::ContentWidth() const {
    auto* app = Engine::Application::Current();
    return app ? app->screenWidth() : 0;
}

int OverseasAdSdk::ContentHeight() const {
    auto* app = Engine::Application::Current();
    return app ? app->screenHeight() : 0;
}

std::shared_ptr<StandInBannerView> OverseasAdSdk::BuildTemplateView(const std::shared_ptr<StandInAd>& ad) {
    Record(std::string("buildTemplateView #") + (ad ? std::to_string(ad->serial()) : "null"));
    auto view = std::make_shared<StandInBannerView>();
    view->ad = ad;
    // A 320 x 50 dp banner at the density of a 360 x 720 dp phone screen fitted into the content
    // view: on a phone-shaped view that is its width over 360, and a wide desktop window gets the
    // same banner as the phone the game's UI is scaled to, not one sized by the window's width.
    double density = std::min(ContentWidth() / 360.0, ContentHeight() / 720.0);
    // A 1080 x 2160 view has density 3 and gets a 960 x 150 banner. For 1920 x 1080 the height
    // decides: min(5.33, 1.5) gives 480 x 75.
    view->width = std::min(ContentWidth(), static_cast<int>(std::lround(320 * density)));
    view->height = static_cast<int>(std::lround(50 * density));
    return view;
}

// Attaching a view again updates its gravity without listing it twice, since a duplicate would be
// drawn twice.
void OverseasAdSdk::AttachBanner(const std::shared_ptr<StandInBannerView>& view, int gravity) {
    if (!view) return;
    Record("addView banner #" + std::to_string(view->ad ? view->ad->serial() : 0));
    {
        std::lock_guard lock(_mutex);
        view->gravity = gravity;
        view->attached = true;
        if (std::find(_banners.begin(), _banners.end(), view) == _banners.end()) _banners.push_back(view);
    }
    ExposeVisibleBanners();
}

// Takes the view off the list. The ad's exposed mark stays set, so attaching the view again does
// not report a second exposure.
void OverseasAdSdk::DetachBanner(const std::shared_ptr<StandInBannerView>& view) {
    if (!view) return;
    Record("removeView banner #" + std::to_string(view->ad ? view->ad->serial() : 0));
    std::lock_guard lock(_mutex);
    view->attached = false;
    std::erase(_banners, view);
}

// Any value other than kVisible hides the banner but keeps it attached. Exposure is checked
// afterwards because this may be the first time it can be seen.
void OverseasAdSdk::SetBannerVisibility(const std::shared_ptr<StandInBannerView>& view, int visibility) {
    if (!view) return;
    Record("setVisibility banner #" + std::to_string(view->ad ? view->ad->serial() : 0) + " " +
           std::to_string(visibility));
    {
        std::lock_guard lock(_mutex);
        view->visibility = visibility;
    }
    ExposeVisibleBanners();
}

// Reports each banner ad's first exposure. It is called after a listener, attachment or visibility
// change, since the conditions can come true in any order. Ads are picked under the locks and
// their callbacks posted after release.
void OverseasAdSdk::ExposeVisibleBanners() {
    std::vector<std::shared_ptr<StandInAd>> exposed;
    std::uint64_t gen;
    {
        std::lock_guard lock(_mutex);
        gen = _generation;
        for (auto& b : _banners) {
            if (!b->attached || b->visibility != kVisible || !b->ad) continue;
            std::lock_guard adLock(b->ad->_mutex);
            // The first time the banner is on screen with a listener to hear it.
            if (b->ad->_exposed || b->ad->_destroyed || !b->ad->_listener.expose) continue;
            // Marked while both locks are held, so two threads arriving together cannot both
            // report the same ad.
            b->ad->_exposed = true;
            exposed.push_back(b->ad);
        }
    }
    for (auto& ad : exposed)
        Post(0, [this, gen, ad] {
            {
                std::lock_guard lock(_mutex);
                if (gen != _generation) return;
            }
            if (auto l = ad->listener(); l.expose) l.expose();
        });
}

// Returns the banners in the order they were attached; Draw works through the copy without holding
// _mutex.
std::vector<std::shared_ptr<StandInBannerView>> OverseasAdSdk::VisibleBanners() const {
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<StandInBannerView>> out;
    for (auto& b : _banners)
        if (b->attached && b->visibility == kVisible) out.push_back(b);
    return out;
}

namespace {
// The overlay's layout in window pixels (y down): the panel, and the close button at its top right.
struct OverlayLayout {
    SDL_Rect panel, close;
};
// Shared by drawing, hit testing and CloseButtonCentre, so the button is pressed where it is seen.
// For 1080 x 1920 the margin is 67, the panel is 946 x 1652 at (67, 134), and the close button is
// 108 square at (897, 142).
OverlayLayout LayoutFor(int w, int h) {
    int margin = w / 16;
    SDL_Rect panel{margin, margin * 2, w - 2 * margin, h - 4 * margin};
    int size = std::max(32, w / 10);
    SDL_Rect close{panel.x + panel.w - size - 8, panel.y + 8, size, size};
    return {panel, close};
}
// Opaque colours replace what is below, so they need no blending (which costs far more).
void FillOpaque(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
    // SDL is the fallback when this returns false.
    if (Engine::SoftwareGeometry::FillOpaque(r, rect, c)) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
    // Blending is switched back on for translucent drawing that follows, such as the dim with its
    // alpha of 210.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}
// The right and bottom edges are outside: with x 67 and width 946, pixel 1012 is in and 1013 is
// not.
bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}
} // namespace

// Adds the hooks once per application, because repeated Init calls would otherwise draw and poll
// several times a frame. With no application yet it does nothing, and a later Init can still
// install them.
void OverseasAdSdk::InstallHooks() {
    auto* app = Engine::Application::Current();
    if (!app || app == _hookedApp) return;
    _hookedApp = app;
    // Over everything the game draws, like a window above the game's view.
    app->AddPhaseHook(Engine::FramePhase::Render, 1000000, [this] { Draw(); });
    // The overlay's panel is opaque: what the game draws wholly beneath it need not be drawn.
    app->AddPhaseHook(Engine::FramePhase::Render, -1000000, [this] {
        auto* a = Engine::Application::Current();
        if (a && OverlayShown())
            Engine::RenderPass::CoverThisFrame(LayoutFor(a->screenWidth(), a->screenHeight()).panel);
    });
    app->AddPhaseHook(Engine::FramePhase::Poll, 1000000, [this] { Poll(); });
    // Forgetting the application when it quits lets the next one get its own hooks, even if it is
    // created at the same address.
    app->AddQuitListener([this, app] {
        if (_hookedApp == app) _hookedApp = nullptr;
    });
}

// Gives the centre in the input system's coordinates, with y upwards. For 1080 x 1920 the button's
// middle is 196 pixels from the top, so the result is (951, 1723); Poll turns 1723 back into 1920
// - 1 - 1723 = 196.
Engine::Vector3 OverseasAdSdk::CloseButtonCentre(int screenWidth, int screenHeight) {
    SDL_Rect c = LayoutFor(screenWidth, screenHeight).close;
    return {c.x + c.w / 2.0f, static_cast<float>(screenHeight - 1) - (c.y + c.h / 2.0f), 0.0f};
}

void OverseasAdSdk::Poll() {
    if (!OverlayShown() || !Engine::Input::GetMouseButtonDown(0)) return;
    auto* app = Engine::Application::Current();
    if (!app) return;
    int w = app->screenWidth(), h = app->screenHeight();
    auto p = Engine::Input::mousePosition(); // y up
    int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
    auto layout = LayoutFor(w, h);
    // The close button lies inside the panel, so it is tested first. Until it is visible, a press
    // on its place falls through and counts as a click on the ad; presses on the dim do nothing.
    if (Inside(layout.close, x, y) && CloseButtonVisible())
        CloseShownAd();
    else if (Inside(layout.panel, x, y))
        ClickShownAd();
}

void OverseasAdSdk::Draw() {
    auto* app = Engine::Application::Current();
    SDL_Renderer* r = app ? app->renderer() : nullptr;
    if (!r) return;
    int w = app->screenWidth(), h = app->screenHeight();
    for (auto& b : VisibleBanners()) {
        // Comparing with the whole mask matters: Android's BOTTOM is 80, and 80 & 48 is 16, which
        // is not zero but is not TOP either. Anything without the full TOP bits goes to the bottom
        // edge.
        SDL_Rect rect{(w - b->width) / 2, (b->gravity & kGravityTop) == kGravityTop ? 0 : h - b->height,
                      b->width, b->height};
        FillOpaque(r, rect, {235, 235, 240, 255});
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 90, 90, 110, 255);
        SDL_RenderDrawRect(r, &rect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_Rect badge{rect.x + 6, rect.y + rect.h / 4, rect.h, rect.h / 2};
        FillOpaque(r, badge, {250, 200, 60, 255});
        DrawLabel(r, "Ad", badge, {20, 20, 30, 255});
        DrawLabel(r, "Banner ad", rect, {40, 40, 60, 255});
    }
    std::shared_ptr<Overlay> overlay;
    {
        std::lock_guard lock(_mutex);
        // The copied pointer keeps the overlay alive for this frame if another thread closes it.
        // The lock is dropped because the helpers called below take it again.
        overlay = _overlay;
    }
    if (!overlay) return;
    auto layout = LayoutFor(w, h);
    // The dim covers only what the opaque panel leaves visible: a blended full-screen fill costs
    // about thirty times an unblended one on the software renderer.
    const SDL_Rect& p = layout.panel;
    // Strips above, below, left and right of the panel. They do not overlap, so no pixel is
    // darkened twice. For 1080 x 1920 they are 134 high at top and bottom and 67 wide at the
    // sides.
    SDL_Rect dim[4] = {{0, 0, w, p.y},
                       {0, p.y + p.h, w, h - p.y - p.h},
                       {0, p.y, p.x, p.h},
                       {p.x + p.w, p.y, w - p.x - p.w, p.h}};
    if (Engine::SoftwareGeometry::DrawsIntoFrame(r)) {
        for (const SDL_Rect& d : dim)
            Engine::SoftwareGeometry::FillRect(r, d, {0, 0, 0, 210});
    } else {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 210);
        SDL_RenderFillRects(r, dim, 4);
    }
    FillOpaque(r, p, {34, 36, 48, 255});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 120, 130, 170, 255);
    SDL_RenderDrawRect(r, &p);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // "Ad" badge at the top left of the panel.
    SDL_Rect badge{layout.panel.x + 8, layout.panel.y + 8, layout.close.w * 3 / 2, layout.close.h * 2 / 3};
    FillOpaque(r, badge, {250, 200, 60, 255});
    DrawLabel(r, "Ad", badge, {20, 20, 30, 255});
    std::string title = std::string(StandInAdKindName(overlay->ad->kind())) + " ad";
    // A band 80 pixels high across the middle of the panel, in which DrawLabel centres the title.
    SDL_Rect middle{layout.panel.x, layout.panel.y + layout.panel.h / 2 - 40, layout.panel.w, 80};
    DrawLabel(r, title, middle, {230, 230, 240, 255});
    double left = RewardSecondsLeft();
    if (overlay->ad->kind() == StandInAdKind::Rewarded && !CloseButtonVisible()) {
        // The count-down before the reward: a bar that runs down.
        double total = Settings().rewardCountdown;
        // Avoids dividing by zero when the count-down is 0. The total is read from the current
        // settings and may have changed since the ad was shown, hence the clamp on the bar's
        // width. With 2 of 5 seconds left, f is 0.4 and a panel 946 wide gets a bar of 365 pixels.
        double f = total > 0 ? left / total : 0;
        SDL_Rect bar{layout.panel.x + 16, layout.panel.y + layout.panel.h - 40,
                     static_cast<int>((layout.panel.w - 32) * std::clamp(f, 0.0, 1.0)), 16};
        FillOpaque(r, bar, {250, 200, 60, 255});
        // The text rounds up, so 4.2 seconds left reads as 5 and the number does not reach 0 while
        // time remains.
        SDL_Rect text{layout.panel.x, bar.y - 50, layout.panel.w, 40};
        DrawLabel(r, "Reward in " + std::to_string(static_cast<int>(std::ceil(left))), text,
                  {230, 230, 240, 255});
    }
    if (CloseButtonVisible()) {
        FillOpaque(r, layout.close, {235, 235, 240, 255});
        SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
        const auto& c = layout.close;
        // Each stroke of the cross is drawn three times, one pixel apart, to make it thicker.
        for (int d = -1; d <= 1; ++d) {
            SDL_RenderDrawLine(r, c.x + 8 + d, c.y + 8, c.x + c.w - 8 + d, c.y + c.h - 8);
            SDL_RenderDrawLine(r, c.x + c.w - 8 + d, c.y + 8, c.x + 8 + d, c.y + c.h - 8);
        }
    }
}

} // namespace Bridge::Services
