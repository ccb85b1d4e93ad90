#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/AtomicFile.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh directory per test, removed afterwards; the store is closed around each test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qb-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        PlayerPrefs::Close();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path dir, file;
    TestSupport::LogCapture log;
};

} // namespace

TEST_F(PrefsTest, TypedValuesRoundTripAcrossCloseAndOpen) {
    PlayerPrefs::Open(file.string());
    EXPECT_FALSE(fs::exists(file)); // nothing changed, nothing written
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("odd", -INFINITY);
    PlayerPrefs::SetString("name", "Rook \"the\" quiet\n\xc3\xa9");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::SetInt("retyped", 1);
    PlayerPrefs::SetString("retyped", "now a string");
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));                    // Close forgets the values
    EXPECT_EQ(Names(dir), std::vector<std::string>{"prefs.json"}); // no temp file left

    PlayerPrefs::Open(file.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("odd"), -INFINITY);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Rook \"the\" quiet\n\xc3\xa9");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now a string");
    // Values are typed: the wrong getter gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(file.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The write must fail after the temp file exists; the old file stays as it was and no temp
// file is left. Root ignores directory permissions, so a file size limit makes the write fail too.
TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndRetries) {
    PlayerPrefs::Open(file.string());
    PlayerPrefs::SetString("k", "old");
    PlayerPrefs::Save();
    const std::string before = ReadFile(file);

    struct Case {
        const char* name;
        std::function<bool()> breakIt; // false: cannot be arranged here
        std::function<void()> mendIt;
    };
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::vector<Case> cases = {
        {"directory not writable",
         [&] {
             if (::geteuid() == 0) return false;
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         [&] { fs::permissions(dir, fs::perms::owner_all); }},
        {"disk full (file size limit)",
         [&] {
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             small.rlim_cur = 64;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("k", std::string(200, 'n') + c.name);
        if (!c.breakIt()) continue;
        log.lines.clear();
        PlayerPrefs::Save();
        PlayerPrefs::Save(); // a second failure is not logged again
        c.mendIt();
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(log.ErrorCount(), 1u);
        EXPECT_TRUE(log.ContainsError("save failed"));
        // Still dirty: the next save writes.
        PlayerPrefs::Save();
        EXPECT_NE(ReadFile(file), before);
        PlayerPrefs::Close();
        PlayerPrefs::Open(file.string());
        EXPECT_EQ(PlayerPrefs::GetString("k"), std::string(200, 'n') + c.name);
        PlayerPrefs::SetString("k", "old");
        PlayerPrefs::Save();
    }
}

TEST_F(PrefsTest, UnreadableFileIsSetAsideNeverOverwritten) {
    const std::vector<std::string> bad = {
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"val",                   // cut short
        "",                                                                           // empty
        "[1,2,3]",                                                                    // not an object
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":\"x\"}}}",      // wrong value type
        "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":9999999999}}}", // out of range
        "{\"version\":9,\"values\":{}}",                                              // unknown version
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        WriteFile(file, bad[i]);
        log.lines.clear();
        PlayerPrefs::Open(file.string());
        EXPECT_TRUE(log.ContainsWarning("could not be read"));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(fs::exists(file));
        PlayerPrefs::SetInt("a", 5);
        PlayerPrefs::Close();
        EXPECT_EQ(ReadFile(file).find("\"value\": 5") != std::string::npos, true);
        // Every earlier copy is still there with its own bytes, even when set aside within a second.
        std::vector<std::string> aside;
        for (auto& n : Names(dir))
            if (n.rfind("prefs.json.corrupt-", 0) == 0) aside.push_back(n);
        ASSERT_EQ(aside.size(), i + 1);
        std::vector<std::string> contents;
        for (auto& n : aside)
            contents.push_back(ReadFile(dir / n));
        for (std::size_t k = 0; k <= i; ++k)
            EXPECT_NE(std::find(contents.begin(), contents.end(), bad[k]), contents.end()) << k;
        fs::remove(file);
    }
}

TEST(AtomicFile, SetAsideReturnsTheNewNameAndWriteCreatesTheDirectory) {
    fs::path dir = fs::temp_directory_path() / ("qb-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path f = dir / "sub" / "settings.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteAtomically(f.string(), "one", &error)) << error;
    std::string aside = AtomicFile::SetAside(f.string());
    ASSERT_NE(aside, "");
    EXPECT_EQ(ReadFile(aside), "one");
    EXPECT_FALSE(fs::exists(f));
    EXPECT_EQ(AtomicFile::SetAside(f.string(), &error), "");
    EXPECT_NE(error, "");
    // A file in the way of the directory: clear error, nothing written.
    EXPECT_FALSE(AtomicFile::WriteAtomically((fs::path(aside) / "x").string(), "two", &error));
    EXPECT_NE(error, "");
    fs::remove_all(dir);
}

namespace {
class PrefsAppTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = fs::temp_directory_path() / ("qb-prefsapp-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override {
        PlayerPrefs::Close();
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    int OnDisk(const std::string& key) {
        std::string text = ReadFile(file);
        auto at = text.find("\"" + key + "\"");
        if (at == std::string::npos) return -1;
        auto v = text.find("\"value\": ", at);
        return std::stoi(text.substr(v + 9));
    }
    fs::path dir, file;
};
} // namespace

TEST_F(PrefsAppTest, ChangesReachDiskAtFrameEndPauseFocusLossAndQuit) {
    PlayerPrefs::Open(file.string());
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    std::vector<Case> cases = {
        {"end of frame", [&] { Step(); }},
        {"pause", [&] { app->NotifyPause(true); }},
        {"focus loss", [&] { app->NotifyFocus(false); }},
        {"quit", [&] { app->NotifyQuit(); }},
    };
    int value = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("n", ++value);
        EXPECT_NE(OnDisk("n"), value); // in memory only until something flushes
        c.trigger();
        EXPECT_EQ(OnDisk("n"), value);
    }
    // After quit the store let go of the application; Close still saves, and tearing the app
    // down leaves no hook behind that points at the store.
    PlayerPrefs::SetInt("n", 99);
    PlayerPrefs::Close();
    EXPECT_EQ(OnDisk("n"), 99);
}

TEST_F(PrefsAppTest, DestroyingTheApplicationSavesAndDetaches) {
    PlayerPrefs::Open(file.string());
    PlayerPrefs::SetInt("n", 5);
    app.reset(); // its quit notification saves
    EXPECT_EQ(OnDisk("n"), 5);
    PlayerPrefs::SetInt("n", 6);
    PlayerPrefs::Close(); // must not touch the destroyed application
    EXPECT_EQ(OnDisk("n"), 6);
}

namespace {
// Temporaries a killed game left behind, named as the writer names them.
void MakeOrphans(const fs::path& file, pid_t pid, int count) {
    for (int i = 0; i < count; ++i)
        WriteFile(file.string() + ".tmp-" + std::to_string(pid) + "-" + std::to_string(i), "half a save");
}
} // namespace

TEST_F(PrefsTest, OrphanedTemporariesNeitherStayNorBlockSaves) {
    // The pid repeats across runs (containers); orphans of "this" pid used to take the names the
    // next saves wanted.
    MakeOrphans(file, ::getpid(), 64);
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteAtomically(file.string(), "{}", &error)) << error;

    // A fresh temporary of another live process may be a save in progress: it stays. An old one,
    // or one of a process that is gone, is an orphan.
    fs::path live = file.string() + ".tmp-" + std::to_string(::getppid()) + "-live";
    fs::path old = file.string() + ".tmp-" + std::to_string(::getppid()) + "-old";
    WriteFile(live, "x");
    WriteFile(old, "x");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::remove(file);
    PlayerPrefs::Open(file.string());
    EXPECT_EQ(Names(dir), std::vector<std::string>{live.filename().string()});

    MakeOrphans(file, ::getpid(), 64);
    for (int i = 0; i < 8; ++i) {
        PlayerPrefs::SetInt("a", i);
        PlayerPrefs::Save();
    }
    PlayerPrefs::Close();
    EXPECT_NE(ReadFile(file).find("\"value\": 7"), std::string::npos);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PrefsTest, AStringThatIsNotUtf8IsRepairedAtSetAndNeverStopsASave) {
    PlayerPrefs::Open(file.string());
    PlayerPrefs::SetString("name", "ab\xC3");
    EXPECT_TRUE(log.ContainsWarning("\"name\" is not valid UTF-8"));
    PlayerPrefs::SetString("bad\xFFkey", "v");
    PlayerPrefs::SetInt("after", 1);
    EXPECT_NO_THROW(PlayerPrefs::Save());
    PlayerPrefs::Close();
    PlayerPrefs::Open(file.string());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(PlayerPrefs::GetString("bad\xFFkey"), "v");
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_EQ(log.ErrorCount(), 0u);
}
