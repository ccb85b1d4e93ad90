// The icon ad panel in the running game, on the stepped clock, with a scripted exchange in place of
// the stand-in and a recording URL opener.
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"
#include "Bridge/Java/CallLog.h"
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include "Bridge/Services/GameAnalytics/GameAnalyticsService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"
#include "GameSDK/SDK.Runtime/PanelSizeFitter.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "support/GameHarness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using SDK::ZQuarnAds::IQuarnAdsTransport;
using SDK::ZQuarnAds::QuarnAdsPanel;
using SDK::ZQuarnAds::QuarnAdsUtils;
using SDK::ZQuarnAds::QuarnHttpRequest;
using SDK::ZQuarnAds::QuarnHttpResponse;

namespace {

// Answers like the exchange: the canned bid, its icon, the echo and trackers; bids can be made to
// fail or be held back.
class ScriptedExchange : public IQuarnAdsTransport {
public:
    // The callback is not run inside Send: the answer is either queued for the main thread or kept
    // in held. A caller thus sees its request return before the reply comes, and the test has to
    // step the game to let it through.
    void Send(const QuarnHttpRequest& r, Callback done) override {
        requests.push_back(r.method + " " + r.url);
        QuarnHttpResponse a;
        a.ok = true;
        a.status = 200;
        // The bid is the one request sent as POST; the GET requests are told apart by how their
        // URL ends. Trackers match neither ending and get a plain 200 with no body.
        bool bid = r.method == "POST";
        if (bid) {
            if (failBids) {
                // A refused bid still gets an answer, with ok false and status 503, so the panel's
                // failure path runs instead of waiting for a reply.
                a.ok = false;
                a.status = 503;
            } else {
                a.contentType = "application/json";
                a.body = !bidBody.empty()
                             ? bidBody
                             : Engine::Assets::LoadText("Assets/GameSDK/QuarnExchange/Bid.json").value_or("");
            }
        } else if (r.url.ends_with(".png")) {
            a.body = Engine::Assets::LoadText("Assets/GameSDK/QuarnExchange/Icon.png").value_or("");
        } else if (r.url.ends_with("/")) {
            a.body = "198.51.100.4\n";
        }
        // The lambda owns the callback and a copy of the answer, so a held one can still be called
        // long after Send returned.
        auto deliver = [done = std::move(done), a] { done(a); };
        if (bid && holdBids)
            held.push_back(std::move(deliver));
        else
            Engine::Application::Current()->RunOnMainThread(std::move(deliver));
    }
    // Counts requests containing the text. Each entry is the method, a space and the URL, which is
    // why Posts can search for "POST ".
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& r : requests)
            n += r.find(part) != std::string::npos;
        return n;
    }
    int Posts() const { return Count("POST "); }

    std::vector<std::string> requests;
    // Answers kept back while holdBids is on; nothing delivers them until a test calls them.
    std::vector<std::function<void()>> held;
    std::string bidBody; // "" answers the canned bid
    bool failBids = false;
    bool holdBids = false;
};

} // namespace

// Runs the panel in the started game but swaps its two ways out, the exchange and the URL opener,
// for recorders. The swaps are made after the base SetUp and before any stepping, so the first bid
// already goes to the script.
class QuarnAdsPanelTest : public TestSupport::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        exchange = std::make_shared<ScriptedExchange>();
        QuarnAdsUtils::SetTransport(exchange);
        // Returning true tells the panel that the page opened. The lambda captures this fixture,
        // so TearDown has to remove it before the fixture is gone.
        QuarnAdsPanel::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        panelObject = app->scene().Find("QuarnAdsPanel");
        ASSERT_NE(panelObject, nullptr);
        panel = panelObject->GetComponent<QuarnAdsPanel>();
        ASSERT_NE(panel, nullptr);
        // Out of the way of the panel's clock: the launch ad overlay.
        Bridge::Services::OverseasAdSdk::Instance().CloseShownAd();
    }
    void TearDown() override {
        QuarnAdsPanel::SetUrlOpener(nullptr);
        QuarnAdsUtils::SetTransport(nullptr);
        // The time scale is global; the test that pauses the game would otherwise leave later ones
        // paused.
        Engine::Time::SetTimeScale(1);
        GameHarness::TearDown();
    }
    SDK::Core::SDKSettings& Settings() { return *SDK::Core::SDKSettings::Instance(); }
    Engine::GameObject* Node(const std::string& path) {
        auto* t = panelObject->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A node counts as shown only if its parents are active too; a path that does not exist counts
    // as hidden.
    bool Shown(const std::string& path) { return Node(path) && Node(path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return Node(path)->GetComponent<Engine::Text>()->text(); }
    // Fires the handler directly, without a pointer or a visibility check, so tests assert Shown
    // first where that matters. The path must exist.
    void Click(const std::string& path) { Node(path)->GetComponent<Engine::Button>()->onClick.Invoke(); }
    int Gems() { return RunTime::GameData::persistentData().Gem(); }
    // Counts the ad events handed to the analytics class on the Java side. Without an error the
    // count takes in events with or without one; with an error the call must have exactly five
    // arguments, the last being that error.
    int AdEvents(const std::string& action, const std::string& placement, const std::string& error = "") {
        int n = 0;
        for (const auto& c :
             Bridge::CallLog::Find(Bridge::Services::GameAnalyticsService::kLogClass, "addAdEvent")) {
            bool match =
                c.args.size() >= 4 && c.args[0].ToString() == action && c.args[3].ToString() == placement;
            if (match && !error.empty()) match = c.args.size() == 5 && c.args[4].ToString() == error;
            n += match;
        }
        return n;
    }

    std::shared_ptr<ScriptedExchange> exchange;
    std::vector<std::string> opened;
    Engine::GameObject* panelObject = nullptr;
    QuarnAdsPanel* panel = nullptr;
};

TEST_F(QuarnAdsPanelTest, FirstAdAfterFiveSecondsThenCountsDownOnUnscaledTime) {
    Engine::Time::SetTimeScale(0); // the game paused: the panel's clock still runs
    // The game's start may already have logged such events, so the test compares against this
    // count instead of zero.
    int loaded = AdEvents("6", "Icon");
    // Just short of the five-second delay nothing is requested; at 5.2 seconds there is one bid,
    // and its icon and tracker have been handled as well.
    StepSeconds(4.9);
    EXPECT_EQ(exchange->Posts(), 0);
    EXPECT_FALSE(Shown("SafeArea/ResPanel"));
    StepSeconds(0.3);
    EXPECT_EQ(exchange->Posts(), 1);
    ASSERT_TRUE(Shown("SafeArea/ResPanel"));
    EXPECT_NE(Node("SafeArea/ResPanel/BtnResClick/Icon")->GetComponent<Engine::Image>()->sprite(), nullptr);
    EXPECT_EQ(TextOf("SafeArea/ResPanel/Value"), " + 100");
    EXPECT_EQ(TextOf("SafeArea/RetPanel/Value"), " x 100");
    EXPECT_EQ(exchange->Count("imp?ad=1"), 1);
    EXPECT_EQ(AdEvents("6", "Icon"), loaded + 1);
    EXPECT_EQ(panel->appUrl(), "https://quietblade.example/sponsor/1");

    float spinBefore = Node("SafeArea/ResPanel/RotZ")->transform()->localEulerAngles().z;
    // Half of the 60-second count-down, so the slider stands near 0.5 and the close button is
    // still hidden.
    StepSeconds(30);
    auto* slider = Node("SafeArea/ResPanel/Slider")->GetComponent<Engine::Slider>();
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    EXPECT_NE(Node("SafeArea/ResPanel/RotZ")->transform()->localEulerAngles().z, spinBefore);
    EXPECT_FALSE(Shown("SafeArea/ResPanel/BtnResClose"));
    // Takes the total to 60.2 seconds, just past the end: the reward is ready and the close button
    // appears.
    StepSeconds(30.2);
    EXPECT_TRUE(panel->rewarded());
    EXPECT_TRUE(Shown("SafeArea/ResPanel/BtnResClose"));
    EXPECT_TRUE(Shown("SafeArea/ResPanel/RotZ"));
    // The refresh after the count-down brought a new ad; it did not restart the count-down.
    EXPECT_EQ(exchange->Posts(), 2);
    EXPECT_TRUE(panel->rewarded());
}

// Plays eleven full rounds of count-down, click and claim. The payment starts at 100, grows by 100
// and stops at 1000, so the tenth and eleventh rounds pay the same.
TEST_F(QuarnAdsPanelTest, PaymentsGrowToTheMaximumAndEachReachesTheGems) {
    // Shortens the rounds; it has to be set before the first ad starts its count-down.
    Settings().quarnCountdown = 2;
    StepSeconds(5.2);
    ASSERT_TRUE(Shown("SafeArea/ResPanel"));
    std::vector<int> paid;
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(StepUntil([&] { return panel->rewarded(); }, 200)) << i;
        // Even rounds use the icon and odd ones the close button: once the reward is ready, both
        // lead to the claim panel.
        Click(i % 2 ? "SafeArea/ResPanel/BtnResClose" : "SafeArea/ResPanel/BtnResClick");
        ASSERT_TRUE(Shown("SafeArea/RetPanel")) << i;
        // Read right before the claim, so the difference is this payment alone.
        int before = Gems();
        Click("SafeArea/RetPanel/BtnRetClick");
        paid.push_back(Gems() - before);
        EXPECT_FALSE(Shown("SafeArea/RetPanel"));
        Step(); // the click's trackers, then the next bid in turn
    }
    EXPECT_EQ(paid, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1000}));
    EXPECT_EQ(TextOf("SafeArea/ResPanel/Value"), " + 1000");
    // Eleven rounds open eleven links: the two clicks of a round open one page between them.
    EXPECT_EQ(opened.size(), 11u);
    EXPECT_GE(exchange->Count("click?ad="), 11);
}

TEST_F(QuarnAdsPanelTest, IconDuringTheCountDownOpensTheAdAndFetchesTheNextBidWithoutAClaim) {
    StepSeconds(5.2);
    ASSERT_EQ(exchange->Posts(), 1);
    EXPECT_EQ(QuarnAdsUtils::curIndex(), 0); // the higher of the two bids
    // Clicked about 0.2 seconds into the count-down, before the reward is ready, so the ad opens
    // but no claim panel appears.
    Click("SafeArea/ResPanel/BtnResClick");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quietblade.example/sponsor/1"}));
    EXPECT_FALSE(Shown("SafeArea/RetPanel"));
    StepSeconds(0.2);
    EXPECT_EQ(exchange->Count("click?ad=1"), 1);
    // The click leads to a new request, and the panel moves on to the second bid instead of
    // showing the first again.
    EXPECT_EQ(exchange->Posts(), 2);
    EXPECT_EQ(QuarnAdsUtils::curIndex(), 1); // the next bid in turn
    EXPECT_EQ(panel->appUrl(), "https://quietblade.example/sponsor/2");
    EXPECT_TRUE(panel->updating()); // the count-down goes on
}

// Several clicks during an outage must share one pending retry. If each click left its own timer,
// the number of requests would grow with the clicks.
TEST_F(QuarnAdsPanelTest, AFailedRoundRetriesAfterThreeSecondsOnceHoweverManyClicks) {
    StepSeconds(5.2);
    ASSERT_EQ(exchange->Posts(), 1);
    // Switched on only after the first ad has loaded, so there is an icon to click.
    exchange->failBids = true;
    for (int i = 0; i < 5; ++i) {
        Click("SafeArea/ResPanel/BtnResClick");
        Step(2);
    }
    Step(10); // every round started by the clicks has had its answer
    int posts = exchange->Posts();
    int failed = AdEvents("3", "Icon", "4");  // FailedShow with InternalError (the service's 4)
    EXPECT_GE(AdEvents("3", "Icon", "2"), 1); // a refused bid reads as offline
    // Still inside the three-second wait; the next 0.6 seconds pass its end and bring exactly one
    // request and one failure event.
    StepSeconds(2.6);
    EXPECT_EQ(exchange->Posts(), posts);
    StepSeconds(0.6);
    EXPECT_EQ(exchange->Posts(), posts + 1);
    EXPECT_EQ(AdEvents("3", "Icon", "4"), failed + 1);
    // The retry repeats while bids keep failing: about 11.2 seconds after the count was taken, the
    // waits have ended near 3, 6 and 9 seconds, which makes three requests.
    StepSeconds(8);
    EXPECT_EQ(exchange->Posts(), posts + 3);
    EXPECT_TRUE(log.ContainsError("QuarnAdsPanel LoadQuarnAds"));
}

// A zero taken literally would end the count-down on each frame, with a refresh and possibly a
// payment each time. SecondsCountdown raises it to 1.
TEST_F(QuarnAdsPanelTest, ACountDownOfZeroIsTakenAsOneSecond) {
    Settings().quarnCountdown = 0;
    EXPECT_EQ(panel->SecondsCountdown(), 1);
    StepSeconds(5.2);
    ASSERT_TRUE(panel->updating());
    // About 0.7 seconds into the count-down there is no reward yet; another 0.6 seconds takes it
    // past the one-second mark.
    StepSeconds(0.5);
    EXPECT_FALSE(panel->rewarded());
    StepSeconds(0.6);
    EXPECT_TRUE(panel->rewarded());
    // Refresh rounds a second apart, not one a frame.
    int posts = exchange->Posts();
    StepSeconds(5);
    // Five seconds allow five refreshes, with one more for a round that falls on the boundary.
    EXPECT_LE(exchange->Posts() - posts, 6);
    Click("SafeArea/ResPanel/BtnResClick");
    int before = Gems();
    Click("SafeArea/RetPanel/BtnRetClick");
    Step(10);
    EXPECT_EQ(Gems() - before, 100); // one payment, not one a frame
}

// Destroys the panel while its bid is unanswered and then delivers the answer. The late callback
// must not start a request, log an ad event or raise an error.
TEST_F(QuarnAdsPanelTest, DestroyedMidRoundTouchesNothing) {
    exchange->holdBids = true;
    int loaded = AdEvents("6", "Icon");
    StepSeconds(5.2);
    ASSERT_EQ(exchange->Posts(), 1);
    ASSERT_EQ(exchange->held.size(), 1u);
    Engine::Object::Destroy(panelObject);
    // Gives the engine frames to finish the destruction. From here on panel and panelObject
    // dangle, so Node and the other helpers built on it must not be used.
    Step(2);
    ASSERT_EQ(app->scene().Find("QuarnAdsPanel"), nullptr);
    for (auto& answer : exchange->held)
        answer();
    // Long enough for a refresh or retry timer that outlived the panel to show itself as a second
    // request.
    StepSeconds(10);
    EXPECT_EQ(exchange->Posts(), 1);
    EXPECT_EQ(AdEvents("6", "Icon"), loaded); // never loaded
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(QuarnAdsPanelTest, PanelSitsAboveTheBannerAtTheLeftEdge) {
    // The banner loads some time after the start, so the test waits for a height above zero, for
    // at most 600 steps, and then steps twice more before reading the anchors.
    ASSERT_TRUE(StepUntil([&] { return SDK::Runtime::SDKManager::OnLoadBannerView()->Value() > 0; }, 600));
    Step(2);
    float banner = SDK::Runtime::SDKManager::OnLoadBannerView()->Value();
    auto* safe = Engine::RectTransform::Of(Node("SafeArea"));
    // The published banner height is already a fraction, so it equals the lower anchor directly;
    // the upper anchor stays at 1.
    EXPECT_NEAR(safe->anchorMin().y, banner, 1e-4f);
    EXPECT_NEAR(safe->anchorMax().y, 1.0f, 1e-4f);
    StepSeconds(5.2);
    Engine::Rect icon = Engine::RectTransform::Of(Node("SafeArea/ResPanel"))->screenRect();
    EXPECT_LT(icon.x, Engine::Screen::width() * 0.25f);
    // The height fraction is turned into pixels here, as screenRect is in pixels with y growing
    // upwards.
    EXPECT_GT(icon.y, Engine::Screen::height() * banner);
}

TEST_F(QuarnAdsPanelTest, OnlyHttpLinksAreOpenedAndNeverThroughAShell) {
    QuarnAdsPanel::SetUrlOpener(nullptr); // the engine's opener; headless it only records
    Engine::ClearOpenURLLog();
    // Starts with https and so passes the scheme check, but is full of characters that a shell
    // would interpret.
    const std::string shell = "https://land.example/a;touch${IFS}/tmp/qb-pwned`id`$(id)|x&y";
    nlohmann::json markup{
        {"native",
         {{"assets", nlohmann::json::array({nlohmann::json{
                         {"id", 2}, {"required", 1}, {"img", {{"url", "https://cdn.example/i.png"}}}}})},
          {"link", {{"url", "https://land.example/"}}}}}};
    // The bid's markup is itself JSON stored as text, hence the dump. The link in the markup
    // differs from the deeplink in ext, and the appUrl checks show that the deeplink is the one
    // used.
    auto bid = [&](double price, const std::string& deeplink) {
        return nlohmann::json{{"price", price}, {"adm", markup.dump()}, {"ext", {{"deeplink", deeplink}}}};
    };
    // The file link has the higher price, so it is shown first and the https link follows as the
    // next bid.
    exchange->bidBody = nlohmann::json{
        {"seatbid", nlohmann::json::array({nlohmann::json{
                        {"bid", nlohmann::json::array({bid(0.9, "file:///etc/passwd"), bid(0.1, shell)})}}})},
        {"ext", nullptr}}.dump();
    StepSeconds(5.2);
    ASSERT_EQ(panel->appUrl(), "file:///etc/passwd");
    Click("SafeArea/ResPanel/BtnResClick");
    // The refused link never reaches the engine's log of opened URLs, yet the click still moves
    // the panel on to the next bid.
    EXPECT_TRUE(Engine::OpenURLLog().empty());
    EXPECT_TRUE(log.ContainsWarning("not http or https; not opened"));
    StepSeconds(0.2); // the next bid in turn
    ASSERT_EQ(panel->appUrl(), shell);
    Click("SafeArea/ResPanel/BtnResClick");
    // The link arrives unchanged, with nothing escaped or cut off.
    EXPECT_EQ(Engine::OpenURLLog(), (std::vector<std::string>{shell}));
    // Handed over as one argument: no shell ever reads it.
    EXPECT_EQ(Engine::OpenURLCommand(shell), (std::vector<std::string>{"xdg-open", shell}));
    EXPECT_FALSE(std::filesystem::exists("/tmp/qb-pwned"));
}

// As the player gets it on desktop: the boot's offline stand-in exchange.
class QuarnAdsStandIn : public TestSupport::GameHarness {};

TEST_F(QuarnAdsStandIn, TheDesktopGameShowsTheCannedAdOffline) {
    // Keeps a real browser out of the test. This class has no TearDown of its own, so the opener
    // is reset at the end of the case.
    QuarnAdsPanel::SetUrlOpener([](const std::string&) { return true; });
    StepSeconds(5.3);
    auto* panel = app->scene().Find("QuarnAdsPanel")->GetComponent<QuarnAdsPanel>();
    EXPECT_EQ(panel->appUrl(), "https://quietblade.example/sponsor/1");
    std::ifstream records(dataDir / "quarn_exchange.jsonl");
    std::vector<std::string> urls;
    for (std::string line; std::getline(records, line);)
        urls.push_back(nlohmann::json::parse(line)["url"]);
    // One round in sequence: the address lookup, the bid, the icon named in the bid and, last, the
    // impression tracker.
    EXPECT_EQ(urls, (std::vector<std::string>{"https://ip.quarn-exchange.example/",
                                              "https://native.quarn-exchange.example/union/v2/list",
                                              "https://cdn.quarn-exchange.example/creative/lantern-1.png",
                                              "https://track.quarn-exchange.example/imp?ad=1"}));
    QuarnAdsPanel::SetUrlOpener(nullptr);
}
