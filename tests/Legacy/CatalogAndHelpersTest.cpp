// The earlier game's catalogue records and loaders, the spare helpers and the scene markers.
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Scripts/Common/CarData.h"
#include "Scripts/Common/CatalogRecords.h"
#include "Scripts/Common/Common.h"
#include "Scripts/Common/EventManager.h"
#include "Scripts/Common/HideBornMesh.h"
#include "Scripts/Common/InitData.h"
#include "Scripts/Common/JsonFileLoader.h"
#include "Scripts/Common/Loading.h"
#include "Scripts/Common/ScaleShake.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

namespace {

using TestSupport::LogCapture;

// One row of the table: the raw text fields going in, the parsed numbers expected out.
struct InitCase {
    const char* name;
    const char* score;
    const char* interval;
    ScoreData expectScore;
    int expectMin, expectMax;
    const char* warning; // a field the log must name, or null
};

// Scores keep their position, so an entry that is missing or can't be read becomes 0: "a| 5 |x"
// gives 0, 5, 0, with the blanks around 5 ignored. "4.5" is not cut down to 4 but also counts as
// unreadable. Too few entries bring a warning that names the field, unreadable ones do not.
TEST(InitDataTest, SplitsScoresIntervalAndCars) {
    const InitCase cases[] = {
        {"good", "10|20|30", "3|9", {10, 20, 30}, 3, 9, nullptr},
        {"short score", "10", "3|9", {10, 0, 0}, 3, 9, "score1"},
        {"short interval", "1|2|3", "7", {1, 2, 3}, 7, 0, "PassengerDemandTimeInterval"},
        {"empty fields", "", "", {0, 0, 0}, 0, 0, "score1"},
        {"unparseable entries", "a| 5 |x", "b|4.5", {0, 5, 0}, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so a warning from an earlier row can't satisfy or spoil this
        // one.
        LogCapture log;
        InitData d;
        d.score1 = c.score;
        // Two well-formed scores keep the log quiet, so a warning can come only from the fields
        // the case varies.
        d.score2 = d.score3 = "1|1|1";
        d.PassengerDemandTimeInterval = c.interval;
        // Unlike scores, car ids that are 0, negative, unreadable or empty are dropped, which
        // leaves 1 and 3. This happens without a log line, or the cases that expect an empty log
        // would fail.
        d.initUnlockCars = "1|0|-2|x|3|";
        d.SetDatas();
        EXPECT_EQ(d.score1Data.min, c.expectScore.min);
        EXPECT_EQ(d.score1Data.max, c.expectScore.max);
        EXPECT_EQ(d.score1Data.award, c.expectScore.award);
        EXPECT_EQ(d.pd_minTime, c.expectMin);
        EXPECT_EQ(d.pd_maxTime, c.expectMax);
        EXPECT_EQ(d.unlockCars, (std::vector<int>{1, 3}));
        if (c.warning)
            EXPECT_TRUE(log.ContainsWarning(c.warning));
        else
            EXPECT_TRUE(log.lines.empty());
    }
}

// Prices are matched to skins by position before bad skins are dropped. In "x|4|0|5" with
// "1|abc|3|7", skin 4 meets "abc" and gets kNoPrice, while 5 meets 7. Dropping x and 0 first would
// pair 5 with "abc" instead.
TEST(CarDataTest, PricesFollowTheirSkinsAndAnUnknownIdHasNoPrice) {
    struct Case {
        const char* name;
        const char* skin;
        const char* price;
        std::vector<int> skins;
        std::map<int, int> prices;
    };
    const Case cases[] = {
        {"good", "1|2|3", "100|200|300", {1, 2, 3}, {{1, 100}, {2, 200}, {3, 300}}},
        {"fewer prices", "1|2", "50", {1, 2}, {{1, 50}, {2, CarData::kNoPrice}}},
        {"unparseable", "x|4|0|5", "1|abc|3|7", {4, 5}, {{4, CarData::kNoPrice}, {5, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarData car;
        car.skin = c.skin;
        car.buyPrice = c.price;
        car.SetDatas();
        EXPECT_EQ(car.skinList, c.skins);
        EXPECT_EQ(car.skinPriceList, c.prices);
    }
    CarData car;
    car.skin = "1";
    car.buyPrice = "0";
    car.SetDatas();
    EXPECT_EQ(car.GetBuyColorPrice(1), 0); // a real price of 0 stays free
    LogCapture log;
    // An id outside the list gives the same kNoPrice as a skin whose price is missing, but this
    // lookup also logs an error.
    EXPECT_EQ(car.GetBuyColorPrice(9), CarData::kNoPrice);
    EXPECT_TRUE(log.ContainsError("没有找到对应ID"));
}

TEST(CatalogRecordsTest, ReadFromJsonWithDefaultsAndRefuseWrongKinds) {
    auto cars = nlohmann::json::parse(R"({"Cars": [{"ID": 7, "name": "Bus", "skin": "1|2", "buyPrice": "5|6",
        "power": 1.5}]})")
                    .get<CarList>();
    ASSERT_EQ(cars.Cars.size(), 1u);
    EXPECT_EQ(cars.Cars[0].ID, 7);
    EXPECT_FLOAT_EQ(cars.Cars[0].power, 1.5f);
    EXPECT_EQ(cars.Cars[0].stars, 0); // missing: default
    auto tips =
        nlohmann::json::parse(R"({"Tips": [{"ID": 1, "tips": "Brake early", "score": 3}]})").get<TipsList>();
    ASSERT_EQ(tips.Tips.size(), 1u);
    EXPECT_EQ(tips.Tips[0].tips, "Brake early");
    // The text is valid JSON, so parsing succeeds; the conversion to InitList throws because a
    // string stands where a number belongs.
    EXPECT_THROW(nlohmann::json::parse(R"({"Init": [{"initScore": "ten"}]})").get<InitList>(),
                 nlohmann::json::exception);
}

// The band is expressed as fractions of the screen, and its height does not depend on the bottom
// inset. In the last case x runs from 40/1080 to 1040/1080 and the top is (90 + 1950)/2160, the
// same top as in the plain notch case.
TEST(CommonTest, SafeAreaBandHangsUnderTheTopOfTheSafeArea) {
    struct Case {
        const char* name;
        Engine::Rect safe;
    };
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 2160}},
        {"notch", {0, 0, 1080, 2040}},
        {"notch, home bar and side insets", {40, 90, 1000, 1950}},
    };
    const float w = 1080, h = 2160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Vector2 min, max;
        Common::SafeAreaBand(c.safe, w, h, min, max);
        EXPECT_FLOAT_EQ(min.x, c.safe.xMin() / w);
        EXPECT_FLOAT_EQ(max.x, c.safe.xMax() / w);
        EXPECT_FLOAT_EQ(max.y, c.safe.yMax() / h);
        EXPECT_NEAR((max.y - min.y) * h, Common::kBandHeight, 1e-3f);
    }
}

class HelpersWithAppTest : public TestSupport::EngineFixture {
protected:
    HelpersWithAppTest() : EngineFixture(true) {}
    void TearDown() override {
        // The safe area is static state that outlives the test, so it is put back before the next
        // one reads it.
        Engine::Screen::ResetSafeArea();
        EngineFixture::TearDown();
    }
};

TEST_F(HelpersWithAppTest, SetSafeAreaAnchorsTheRectangleToTheBand) {
    Engine::Screen::SetSafeArea({0, 40, 360, 620}); // 720 high: a 60-pixel notch
    auto* go = scene().CreateGameObject("band");
    auto* rect = go->AddComponent<Engine::RectTransform>();
    Common::SetSafeArea(rect);
    // The safe area ends at 40 + 620 = 660, and the band reaches 200 pixels down from there:
    // 460/720 is about 0.639, and the top anchor is about 0.917.
    EXPECT_FLOAT_EQ(rect->anchorMin().y, (660.0f - 200.0f) / 720.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 660.0f / 720.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
}

TEST_F(HelpersWithAppTest, ScaleShakePulsesOnTheSteppedClock) {
    auto* go = scene().CreateGameObject("pulse");
    auto* shake = go->AddComponent<ScaleShake>();
    Step(); // the clock is past the first end time at once: it turns to shrinking
    EXPECT_FALSE(shake->isScalingUp);
    float dt = Engine::Time::deltaTime();
    // The first step moves the scale from 1 towards 0.9 by the fraction dt; at 60 steps a second
    // that is about 0.9983.
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f + (0.9f - 1.0f) * dt, 1e-5f);
    // Step 59 in total, still just inside the shrinking phase; three more steps carry it over the
    // turn.
    Step(58);
    EXPECT_FALSE(shake->isScalingUp);
    float small = go->transform()->localScale().x;
    EXPECT_LT(small, 0.98f);
    Step(3); // one cycle later it grows again
    EXPECT_TRUE(shake->isScalingUp);
    Step(30);
    EXPECT_GT(go->transform()->localScale().x, small);
}

TEST_F(HelpersWithAppTest, JsonFileLoaderReadsOnlyGameAssets) {
    std::string root = Engine::Assets::ProjectRoot();
    struct Case {
        std::string url;
        bool accepted;
    };
    // Relative paths and both file: forms are accepted while they stay under Assets. The two urls
    // with ".." start inside the project and climb out again, so comparing the prefix alone would
    // let them through.
    const Case cases[] = {
        {"Assets/GameMain/ScriptableObject/LevelData/Level_00.asset", true},
        {"file://" + root + "/Assets/GameMain/ScriptableObject/LevelData/Level_00.asset", true},
        {"file:Assets/GameMain/ScriptableObject/LevelData/Level_00.asset", true},
        {"https://example.com/Init.json", false},
        {"file:///etc/passwd", false},
        {"file://" + root + "/Assets/../CMakeLists.txt", false},
        {"Assets/../CMakeLists.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        auto* go = scene().CreateGameObject("loader");
        Engine::WeakRef<Engine::GameObject> ref(go);
        // Declared inside the loop, so text loaded by one case can't pass for the next; the
        // callback writes to it by reference during the steps below.
        std::string text;
        go->AddComponent<JsonFileLoader>()->LoadTXTFileByName([&](const std::string& t) { text = t; }, c.url);
        Step(2);
        EXPECT_EQ(!text.empty(), c.accepted);
        EXPECT_EQ(log.ContainsError("url=" + c.url), !c.accepted);
        // The weak reference turns false once the object is destroyed, which shows that the loader
        // cleans up after a refusal as well as after a load.
        EXPECT_FALSE(ref); // gone either way
    }
}

TEST_F(HelpersWithAppTest, LoadingFillsForFiveSecondsThenAsksForTheNextSceneAndMarkersHide) {
    auto* screen = scene().CreateGameObject("Loading");
    auto* bg = scene().CreateGameObject("bg", screen->transform());
    auto* progress = scene().CreateGameObject("progress", bg->transform());
    // Nothing hands this Image to Loading, so the component has to find it through the nesting and
    // names built here.
    auto* per = scene().CreateGameObject("per", progress->transform())->AddComponent<Engine::Image>();
    int asked = -1;
    Loading::SceneLoader = [&](int index) { asked = index; };
    screen->AddComponent<Loading>();
    auto* spawn = scene().CreateGameObject("spawn");
    auto* mesh = scene().CreateGameObject("mesh", spawn->transform());
    spawn->AddComponent<HideBornMesh>();
    Step(150); // 2.5 s
    EXPECT_NEAR(per->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(asked, -1);
    EXPECT_FALSE(mesh->activeSelf());
    // Step 301 in total, one past the 300 that make five seconds, so rounding in the summed frame
    // times can't leave the bar just short.
    Step(151);
    EXPECT_EQ(asked, 1);
    EXPECT_FLOAT_EQ(per->fillAmount(), 1.0f);
    // SceneLoader is static and its lambda refers to the local asked, so it must be cleared before
    // this test returns. The checks above are EXPECTs, which don't leave the function early.
    Loading::SceneLoader = nullptr;
}

TEST(EventManagerTest, AddRemoveAndTrigger) {
    std::vector<int> calls;
    int a = EventManager::AddEventListener(EventsType::SET_PLAYER_BORN_POS, [&] { calls.push_back(1); });
    // Captured by reference: it is still 0 when the second listener is added and holds the third
    // listener's id by the time the trigger runs.
    int c = 0;
    EventManager::AddEventListener(EventsType::SET_PLAYER_BORN_POS, [&] {
        calls.push_back(2);
        EventManager::RemoveEventListener(EventsType::SET_PLAYER_BORN_POS, c);
    });
    c = EventManager::AddEventListener(EventsType::SET_PLAYER_BORN_POS, [&] { calls.push_back(3); });
    EventManager::EventTrigger(EventsType::SET_PLAYER_BORN_POS);
    EXPECT_EQ(calls, (std::vector<int>{1, 2})); // removed during the trigger: not called
    calls.clear();
    EventManager::RemoveEventListener(EventsType::SET_PLAYER_BORN_POS, a);
    // The second listener again removes c, which is already gone; that must do no harm and leave
    // only its own 2 in the list.
    EventManager::EventTrigger(EventsType::SET_PLAYER_BORN_POS);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    calls.clear();
    // Without an id the whole event type goes, including the listener that refers to this test's
    // locals.
    EventManager::RemoveEventListener(EventsType::SET_PLAYER_BORN_POS);
    EventManager::EventTrigger(EventsType::SET_PLAYER_BORN_POS);
    EventManager::RemoveEventListener(EventsType::SET_PLAYER_BORN_POS, a); // a type no longer present
    EXPECT_TRUE(calls.empty());
}

} // namespace
