// The test form and the test procedure stand outside the game: no form id, no way in.
#include "Engine/Assets/Assets.h"
#include "GameMain/Scripts/Procedure/Test_Procedure.h"
#include "GameMain/UI/UIForms/TestForm.h"
#include <gtest/gtest.h>
#include <type_traits>

namespace {

TEST(SpareFormAndProcedureTest, AnswersTheDialogQuestionAndIsNoGameForm) {
    RunTime::Test_Procedure procedure;
    const RunTime::ProcedureBase& asRouterSeesIt = procedure;
    EXPECT_FALSE(asRouterSeesIt.UseNativeDialog());
    static_assert(std::is_base_of_v<RunTime::GUIForm, RunTime::TestForm>);
    auto table = Engine::Assets::LoadText("Assets/GameMain/DataTables/UIForm.txt");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->find("TestForm"), std::string::npos);
}

} // namespace
