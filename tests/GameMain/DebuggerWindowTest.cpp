// The language-changing debugger window, drawn through a scripted debugger GUI.
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Utility/ChangeLanguageDebuggerWindow.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace RunTime;

namespace {

// Records what a window draws and clicks the button named by `click`.
class ScriptedGui : public Framework::IDebuggerGui {
public:
    std::string click;
    // Closing calls are stored with a leading slash, so one flat list shows both the order and the
    // nesting.
    std::vector<std::string> drawn;
    void BeginScrollView(Engine::Vector2&) override { drawn.push_back("scroll"); }
    void EndScrollView() override { drawn.push_back("/scroll"); }
    void BeginBox(const std::string& title) override { drawn.push_back("box " + title); }
    void EndBox() override { drawn.push_back("/box"); }
    // Answering true is what a press looks like to the window, so the button's action runs inside
    // OnDraw.
    bool Button(const std::string& label) override {
        drawn.push_back("button " + label);
        return label == click;
    }
};

class ChangeLanguageWindow : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes that run at the same time apart. Leftovers under the
        // same name are removed first, so a settings file from an earlier run cannot be read.
        dir = std::filesystem::temp_directory_path() / ("qb_langwin_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The order matters: the engine fixture creates the app, the framework starts on it with
        // this directory for its data, and only then are the components looked up for GameEntry.
        // TearDown goes the opposite way and deletes the directory last.
        Framework::FrameworkEntry::Init(*app, {dir.string()});
        GameEntry::InitBuiltinComponents();
    }
    void TearDown() override {
        Framework::FrameworkEntry::Shutdown();
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

} // namespace

TEST_F(ChangeLanguageWindow, AButtonSetsSavesAndRestartsAtTheNextUpdate) {
    ChangeLanguageDebuggerWindow window;
    ScriptedGui gui;
    window.OnDraw(gui);
    EXPECT_EQ(gui.drawn,
              (std::vector<std::string>{"scroll", "box <b>Change Language</b>", "button Chinese Simplified",
                                        "button Chinese Traditional", "button English", "/box", "/scroll"}));
    EXPECT_FALSE(window.NeedRestart()); // drawing alone changes nothing

    gui.click = "Chinese Traditional";
    // The press sets the language, stores and saves it, and marks the window for a restart. The
    // app is not told to quit while the window is still drawing.
    window.OnDraw(gui);
    EXPECT_EQ(GameEntry::Localization()->Language(), "zh-TW");
    EXPECT_EQ(GameEntry::Setting()->GetString("Setting.Language"), "zh-TW");
    std::ifstream file(dir / "settings.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("zh-TW"), std::string::npos); // saved, not only set
    EXPECT_TRUE(window.NeedRestart());
    EXPECT_FALSE(app->quitting());

    // The update passes the request to the framework entry and clears the window's own mark, so a
    // later update has nothing left to ask for.
    window.OnUpdate(0.016f, 0.016f);
    EXPECT_FALSE(window.NeedRestart());
    EXPECT_TRUE(Framework::FrameworkEntry::RestartRequested());
    EXPECT_TRUE(app->quitting());    // the loop ends, and the executable starts the game again
    window.OnUpdate(0.016f, 0.016f); // asked once
}
