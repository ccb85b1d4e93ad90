/*
 * Checks when settings reach the disk and what happens to files that cannot be read. The fixture
 * gives each test its own directory, and the tests inspect the file there directly or open it with
 * a second SettingComponent, so values held in memory cannot hide a failed save.
 */
#include "Framework/FrameworkFixture.h"
#include "Framework/Setting/SettingComponent.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Framework;
namespace fs = std::filesystem;

namespace {

// Gives an empty string for a file that cannot be opened, so a missing file makes the searches
// below fail as ordinary expectations.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qb_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Must be set before the base SetUp, which passes it to the framework.
        dataDir = dir.string();
        FrameworkFixture::SetUp();
    }
    void TearDown() override {
        // The framework goes first because quitting saves; removing the directory earlier would
        // take it away from under that save.
        FrameworkFixture::TearDown();
        fs::remove_all(dir);
    }
    SettingComponent& settings() { return *Get<SettingComponent>(); }
    fs::path file() const { return dir / "settings.json"; }
    fs::path dir;
};

TEST_F(SettingTest, AChangeReachesDiskByTheEndOfItsFrameAndIsRestored) {
    settings().SetInt("Setting.Level", 4);
    settings().SetBool("Setting.SFX", false);
    settings().SetFloat("Setting.MusicVolume", 0.3f);
    settings().SetString("Setting.SkinState", "0,3");
    EXPECT_FALSE(fs::exists(file()));
    Step();
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_FALSE(settings().IsDirty());
    // No temporary file may remain beside the saved one.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "settings.json");
    SettingComponent fresh;
    fresh.Open(file().string());
    EXPECT_EQ(fresh.GetInt("Setting.Level"), 4);
    // The default is the opposite of the stored value, so a lost setting would show.
    EXPECT_FALSE(fresh.GetBool("Setting.SFX", true));
    EXPECT_FLOAT_EQ(fresh.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_EQ(fresh.GetString("Setting.SkinState"), "0,3");
    // Another type reads as the default.
    EXPECT_EQ(fresh.GetInt("Setting.SkinState", -1), -1);
    EXPECT_TRUE(fresh.GetBool("Setting.Missing", true));
}

TEST_F(SettingTest, QuitAndFocusLossSave) {
    settings().SetInt("Setting.Gem", 10);
    app->NotifyFocus(false);
    // No Step has run, so the focus change itself must have saved.
    EXPECT_NE(ReadFile(file()).find("\"Setting.Gem\": 10"), std::string::npos);
    settings().SetInt("Setting.Gem", 11);
    app.reset(); // quit
    EXPECT_NE(ReadFile(file()).find("\"Setting.Gem\": 11"), std::string::npos);
}

TEST_F(SettingTest, ACorruptFileIsSetAsideNotOverwritten) {
    {
        // The inner block closes the stream, so the text is on disk before Open reads it.
        std::ofstream out(file());
        out << "{\"Setting.Level\": 7,";
    }
    SettingComponent s;
    s.Open(file().string());
    EXPECT_EQ(s.GetInt("Setting.Level", 0), 0);
    EXPECT_TRUE(log.ContainsWarning("set aside"));
    // The text has 20 characters and breaks off after the comma, so the error is reported at
    // column 21, just past the end.
    EXPECT_TRUE(log.ContainsWarning("(line 1, column 21: syntax error")) << log.lines.back().second;
    bool found = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt", 0) == 0) {
            found = true;
            EXPECT_EQ(ReadFile(e.path()), "{\"Setting.Level\": 7,");
        }
    EXPECT_TRUE(found);
    s.SetInt("Setting.Level", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_NE(ReadFile(file()).find("\"Setting.Level\": 1"), std::string::npos);
}

TEST_F(SettingTest, AFileNestedTooDeeplyIsSetAsideLikeAnyUnreadableFile) {
    // Valid JSON, but writing it back would recurse once per level.
    std::string deep =
        "{\"Setting.Level\": 7, \"x\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
    {
        std::ofstream out(file());
        out << deep;
    }
    SettingComponent s;
    s.Open(file().string());
    // The outer brace is level 1 and the first bracket, at column 27, is level 2. Level 8 is at
    // column 33, so column 34 is the first one too deep.
    EXPECT_TRUE(log.ContainsWarning("(line 1, column 34: nested deeper than 8 levels); set aside as"));
    // The file is refused as a whole, even the setting that stood before the deep part.
    EXPECT_FALSE(s.HasSetting("Setting.Level"));
    s.SetInt("Setting.Level", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_NE(ReadFile(file()).find("\"Setting.Level\": 1"), std::string::npos);
}

TEST_F(SettingTest, AStringThatIsNotUtf8IsRepairedAtSetAndNeverStopsASave) {
    // The last byte opens a two-byte UTF-8 sequence whose second byte is missing.
    settings().SetString("Setting.Name", "ab\xC3");
    EXPECT_TRUE(log.ContainsWarning("\"Setting.Name\" is not valid UTF-8"));
    settings().SetInt("Setting.Level", 3);
    EXPECT_NO_THROW(EXPECT_TRUE(settings().Save()));
    SettingComponent back;
    back.Open(settings().FilePath());
    // The broken byte was replaced by U+FFFD, which is these three bytes in UTF-8.
    EXPECT_EQ(back.GetString("Setting.Name"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(back.GetInt("Setting.Level"), 3);
}

} // namespace
