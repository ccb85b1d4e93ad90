/*
 * Runs the UI component against fake prefabs and checks the order of form callbacks, the reuse of
 * closed instances, pausing and covering, group closing and failures. A test asks for a form by
 * asset path and then calls Step, because a load completes in a later update. The builder stored
 * in templates attaches a Form, whose callbacks write tagged entries through g_calls into the
 * fixture's list. Success and failure events fill two further lists, so a test can compare what
 * the forms saw with what the component announced.
 */
#include "Framework/FrameworkFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

// Forms are created by the templates, not by the tests, so they find the running test's list
// through this global. It is null outside SetUp and TearDown, which is why Note checks it.
std::vector<std::string>* g_calls = nullptr;

class Form : public UIFormLogic {
public:
    std::string tag;
    int inits = 0, opens = 0, updates = 0, recycles = 0;
    // Starts at -1 so that a form that was never given a depth differs from one in the group of
    // depth 0.
    int lastGroupDepth = -1, lastDepth = -1;

protected:
    void Note(const std::string& what) {
        if (g_calls) g_calls->push_back(tag + " " + what);
    }
    void OnInit(const UserData&) override {
        ++inits;
        Note("init");
    }
    void OnOpen(const UserData&) override {
        ++opens;
        Note("open");
    }
    void OnClose(bool, const UserData&) override { Note("close"); }
    // Recycles and updates are counted but not noted, so the expected call lists contain neither.
    void OnRecycle() override { ++recycles; }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnUpdate(float, float) override { ++updates; }
    void OnDepthChanged(int groupDepth, int depth) override {
        lastGroupDepth = groupDepth;
        lastDepth = depth;
    }
};

class UITest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        g_calls = &calls;
        // The lambda copies the pointer to the string literal, so the name stays valid after the
        // loop. The tag has to be set as the object is built, since the first entry, "Menu init",
        // already carries it.
        for (const char* name : {"Menu", "Shop", "Dialog", "Tip", "Loading"})
            templates[std::string("Assets/UI/") + name + ".prefab"] = [name](Engine::GameObject* root) {
                root->AddComponent<Form>()->tag = name;
            };
        // The asset can be loaded but gets no Form, which gives the "no form logic" failure.
        templates["Assets/UI/NoLogic.prefab"] = nullptr;
        ui().AddUIGroup("Default", 0);
        ui().AddUIGroup("Cover", 5);
        Get<EventComponent>()->Subscribe<OpenUIFormSuccessEventArgs>(
            [this](void*, OpenUIFormSuccessEventArgs& e) { opened.push_back(e.SerialId); });
        Get<EventComponent>()->Subscribe<OpenUIFormFailureEventArgs>(
            [this](void*, OpenUIFormFailureEventArgs& e) { failures.push_back(e.ErrorMessage); });
        ui().SetDepthApplier([this](Engine::GameObject*, int order) { sortingOrders.push_back(order); });
    }
    void TearDown() override {
        // Reset before the framework goes down, so callbacks raised by the shutdown are not
        // recorded and no pointer to a member of this fixture outlives it.
        g_calls = nullptr;
        FrameworkFixture::TearDown();
    }
    UIComponent& ui() { return *Get<UIComponent>(); }
    // The cast holds because the templates attach no other logic class. The result is null while
    // the form is still loading.
    Form* FormOf(int id) { return static_cast<Form*>(ui().GetUIForm(id)); }
    // Dereferences the result at once, so use it only for requests that must be accepted; a
    // refused request has no id to return.
    int Open(const char* name, bool pauseCovered = false, const char* group = "Default") {
        return *ui().OpenUIForm(std::string("Assets/UI/") + name + ".prefab", group, 50, pauseCovered);
    }
    std::vector<std::string> calls;
    std::vector<int> opened;
    std::vector<std::string> failures;
    std::vector<int> sortingOrders;
};

TEST_F(UITest, OpensCompleteOnTheNextUpdateInRequestOrder) {
    int menu = Open("Menu");
    int shop = Open("Shop");
    EXPECT_LT(menu, shop);
    EXPECT_TRUE(ui().IsLoadingUIForm(menu));
    EXPECT_EQ(ui().GetUIForm(menu), nullptr);
    Step();
    // A new form is resumed and revealed right after it opens.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Menu init", "Menu open", "Menu resume", "Menu reveal", "Shop init",
                                        "Shop open", "Shop resume", "Shop reveal", "Menu cover"}));
    EXPECT_EQ(ui().GetUIGroup("Default")->CurrentUIForm(), ui().GetUIForm(shop));
    EXPECT_EQ(FormOf(shop)->DepthInUIGroup(), 2);
    EXPECT_EQ(FormOf(menu)->DepthInUIGroup(), 1);
    // The order works out as group depth * 10000 + form depth * 100, here 0 * 10000 + 2 * 100.
    EXPECT_EQ(FormOf(shop)->SortingOrder(), 200);
    Step();
    EXPECT_EQ(opened, (std::vector<int>{menu, shop}));
    // A form that covers without pausing leaves the one below running.
    EXPECT_GT(FormOf(menu)->updates, 0);
}

// With false as the last argument, a second request for the same asset is refused while the first
// is loading or open, and accepted again once it has closed.
TEST_F(UITest, ClosedInstancesAreReusedAndSingleFormsAreNotOpenedTwice) {
    auto first = ui().OpenUIForm("Assets/UI/Menu.prefab", "Default", 50, false, {}, false);
    auto second = ui().OpenUIForm("Assets/UI/Menu.prefab", "Default", 50, false, {}, false);
    ASSERT_TRUE(first);
    EXPECT_FALSE(second); // still loading
    Step();
    EXPECT_FALSE(ui().OpenUIForm("Assets/UI/Menu.prefab", "Default", 50, false, {}, false)); // open
    // The pointer stays usable after the close because the instance is deactivated and kept for
    // reuse, not destroyed.
    Form* form = FormOf(*first);
    EXPECT_TRUE(ui().CloseUIForm(*first));
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_EQ(ui().UnusedInstanceCount(), 1u);
    EXPECT_EQ(form->recycles, 1);
    auto again = ui().OpenUIForm("Assets/UI/Menu.prefab", "Default", 50, false, {}, false);
    ASSERT_TRUE(again);
    Step();
    EXPECT_EQ(FormOf(*again), form);
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(form->opens, 2);
    EXPECT_EQ(instantiations, 1);
    // Ids belong to an opening, not to an instance: the same object is open again under a new id,
    // and the old one no longer closes it.
    EXPECT_FALSE(ui().CloseUIForm(*first)); // that opening is over
}

// The stack is Menu, Dialog, Tip from the bottom up, and only Dialog pauses what it covers.
// Closing Dialog therefore resumes Menu but leaves it covered, and closing Tip reveals it.
TEST_F(UITest, APausingFormPausesAndCoversTheFormsBelowUntilItCloses) {
    int menu = Open("Menu");
    Step();
    int dialog = Open("Dialog", true);
    Step();
    calls.clear();
    int tip = Open("Tip");
    Step();
    // Tip covers Dialog (running); Dialog pauses what it covers, so Menu stays paused.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Tip init", "Tip open", "Tip resume", "Tip reveal", "Dialog cover"}));
    EXPECT_TRUE(FormOf(menu)->IsPaused());
    EXPECT_TRUE(FormOf(menu)->IsCovered());
    EXPECT_FALSE(FormOf(dialog)->IsPaused());
    int menuUpdates = FormOf(menu)->updates;
    Step();
    EXPECT_EQ(FormOf(menu)->updates, menuUpdates);
    calls.clear();
    ui().CloseUIForm(dialog);
    // Checked without a Step in between: closing notifies the form and those below it at once.
    EXPECT_EQ(calls, (std::vector<std::string>{"Dialog close", "Menu resume"}));
    EXPECT_TRUE(FormOf(menu)->IsCovered()); // Tip still covers it
    calls.clear();
    ui().CloseUIForm(tip);
    EXPECT_EQ(calls, (std::vector<std::string>{"Tip close", "Menu reveal"}));
}

TEST_F(UITest, CloseUIGroupClosesItsFormsAndCancelsItsPendingOpens) {
    int menu = Open("Menu");
    int loading = Open("Loading", false, "Cover");
    Step();
    // Shop is still loading when its group closes, so the close has to cancel the request as well.
    // The two frames after it give a load that was not cancelled time to show up.
    int shop = Open("Shop");
    ui().CloseUIGroup("Default");
    Step(2);
    EXPECT_FALSE(ui().HasUIForm(menu));
    EXPECT_FALSE(ui().HasUIForm(shop));
    EXPECT_FALSE(ui().IsLoadingUIForm(shop));
    EXPECT_TRUE(ui().HasUIForm(loading));
    EXPECT_EQ(opened, (std::vector<int>{menu, loading}));
    EXPECT_EQ(FormOf(loading)->lastGroupDepth, 5);
    EXPECT_EQ(FormOf(loading)->SortingOrder(), 5 * 10000 + 100);
    EXPECT_NE(std::find(sortingOrders.begin(), sortingOrders.end(), 50100), sortingOrders.end());
}

TEST_F(UITest, FailuresNameTheAsset) {
    // A missing asset still gets an id, because the failure is only found when the load runs.
    int missing = *ui().OpenUIForm("Assets/UI/Nope.prefab", "Default");
    ui().OpenUIForm("Assets/UI/NoLogic.prefab", "Default");
    ui().OpenUIForm("Assets/UI/Menu.prefab", "NoGroup");
    Step(2);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("Assets/UI/Nope.prefab"), std::string::npos);
    EXPECT_NE(failures[1].find("no form logic"), std::string::npos);
    EXPECT_NE(failures[2].find("NoGroup"), std::string::npos);
    EXPECT_FALSE(ui().HasUIForm(missing));
    EXPECT_TRUE(log.ContainsError("Assets/UI/Nope.prefab"));
}

} // namespace
