/*
 * Checks the rules for opening, finding and closing forms by the rows of the UIForm table. An
 * opening returns a serial id at once, or nothing when refused, and the form itself is there after
 * a step. Most tests therefore open, step and then look. One test rebuilds the table with an extra
 * row to reach a case of its own.
 */
#include "Engine/Scene/GameObject.h"
#include "GameMain/Scripts/UI/TipsForm.h"
#include "UI/FormFixture.h"

using namespace RunTime;

namespace {

class FormOpener : public TestSupport::FormHarness {
protected:
    // The UIForm table again, with one more line.
    void AddRow(const std::string& line) {
        // The table is dropped and parsed afresh from the file's text plus the new line. Call this
        // before opening forms or keeping row pointers, since the old table is gone afterwards.
        // The file has to end with a line break, or the new row would join its last one.
        auto* tables = GameEntry::DataTable();
        tables->DestroyDataTable(tables->GetDataTable<DRUIForm>());
        auto* table = tables->CreateDataTable<DRUIForm>();
        auto text = *Engine::Assets::LoadText("Assets/GameMain/DataTables/UIForm.txt") + line + "\n";
        std::string error;
        ASSERT_TRUE(table->ParseData(text, "UIForm", &error)) << error;
    }
};

TEST_F(FormOpener, RefusesMissingRowsAndSecondInstancesWhileLoadingOrOpen) {
    EXPECT_FALSE(UIExtension::OpenUIForm(ui(), 2).has_value()); // no such row
    auto first = Open(UIFormId::LimitedTimeForm);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(Open(UIFormId::LimitedTimeForm).has_value()); // loading
    Step();
    EXPECT_TRUE(IsOpen(UIFormId::LimitedTimeForm));
    EXPECT_FALSE(Open(UIFormId::LimitedTimeForm).has_value()); // open
    auto* tip = UIExtension::GetUIForm(ui(), UIFormId::LimitedTimeForm);
    ASSERT_NE(dynamic_cast<LimitedTimeForm*>(tip), nullptr);
    // The serial id handed out before loading is the one the open form carries, so a caller can
    // keep it from the start.
    EXPECT_EQ(tip->SerialId(), *first);
    UIExtension::CloseUIForm(ui(), tip);
    UIExtension::CloseUIForm(ui(), tip); // no longer open: nothing happens
    EXPECT_FALSE(log.ContainsError("LimitedTimeForm"));
    auto again = Open(UIFormId::LimitedTimeForm); // closed: may open again, reusing the instance
    ASSERT_TRUE(again.has_value());
    Step();
    // The same pointer comes back: a closed form is kept and used again, so state left in it has
    // to be reset on opening.
    EXPECT_EQ(UIExtension::GetUIForm(ui(), UIFormId::LimitedTimeForm), tip);
}

TEST_F(FormOpener, MultiInstanceRowsOpenEveryTime) {
    // Tabs separate the fields, and the row starts with one. It names the same asset that refuses
    // a second opening in the test above, so the difference comes from the row.
    AddRow("\t9\ttest tip\tLimitedTimeForm\tDefault\ttrue\tfalse");
    // Both are asked for before a step, so the second comes while the first may still be loading
    // and must get its own serial id.
    auto a = UIExtension::OpenUIForm(ui(), 9);
    auto b = UIExtension::OpenUIForm(ui(), 9);
    ASSERT_TRUE(a && b);
    Step();
    EXPECT_TRUE(ui().HasUIForm(*a));
    EXPECT_TRUE(ui().HasUIForm(*b));
}

TEST_F(FormOpener, HasAndGetLookInTheNamedGroupAndCloseGroupClosesOnlyIt) {
    Open(UIFormId::LimitedTimeForm);
    Open(UIFormId::ShieldTipsForm);
    Open(UIFormId::LoadingForm);
    Step();
    // LimitedTimeForm and ShieldTipsForm are in Default, LoadingForm in Cover. A form open in
    // another group counts as absent, and an unknown group gives a plain no.
    EXPECT_TRUE(UIExtension::HasUIForm(ui(), UIFormId::LimitedTimeForm, "Default"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui(), UIFormId::LimitedTimeForm, "Cover"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui(), UIFormId::LimitedTimeForm, "NoSuchGroup"));
    EXPECT_EQ(UIExtension::GetUIForm(ui(), UIFormId::LoadingForm, "Default"), nullptr);
    EXPECT_NE(UIExtension::GetUIForm(ui(), UIFormId::LoadingForm, "Cover"), nullptr);
    UIExtension::CloseUIGroup(ui(), "Default");
    EXPECT_FALSE(IsOpen(UIFormId::LimitedTimeForm));
    EXPECT_FALSE(IsOpen(UIFormId::ShieldTipsForm));
    EXPECT_TRUE(IsOpen(UIFormId::LoadingForm));
    // Closing an unknown group must do nothing, without a crash.
    UIExtension::CloseUIGroup(ui(), "NoSuchGroup");
}

} // namespace
