/*
 * Checks which URLs may be opened and how they reach the desktop opener. The first test exercises
 * IsOpenableURL and OpenURLCommand, which need no process. The fixture then puts its own script in
 * the opener's place, and the last test calls OpenURL and polls, through Args, for the file that
 * script writes. The steps of that test depend on their order, because each one changes the
 * application, the environment or the script for the steps after it.
 */
#include "Engine/Net/Http.h"
#include "support/EngineFixture.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

TEST(OpenURL, OnlyPlainHttpAndHttpsUrlsPass) {
    // Shell characters alone are no ground for refusal, and the scheme matches in upper, lower or
    // mixed case.
    for (const std::string& ok : std::vector<std::string>{
             "http://example.com", "HTTPS://Example.com/a?b=c#d", "hTtP://x;$(id)", "http://x/`reboot`|cat",
             "https://x:8080", "http://u:p@x/", "http://[::1]:80/"}) {
        // Starts non-empty so that the check below proves a success clears the reason.
        std::string why = "unset";
        EXPECT_TRUE(IsOpenableURL(ok, &why)) << ok << ": " << why;
        EXPECT_EQ(why, "");
    }
    for (const std::string& bad : std::vector<std::string>{"file:///etc/passwd",
                                                           "javascript:alert(1)",
                                                           "JavaScript://x%0aalert(1)",
                                                           "http://x; rm -rf ~",
                                                           "http://x\nhttp://y",
                                                           "http://x\t",
                                                           "",
                                                           "https://",
                                                           "http:///path",
                                                           "http://@",
                                                           "http://:",
                                                           "http://:80/",
                                                           "https://user@/x",
                                                           "http://[]/",
                                                           "ftp://x",
                                                           "-http://x",
                                                           "http:/x",
                                                           "mailto:a@b",
                                                           "http://ex\x7f"
                                                           "ample",
                                                           "http://ex\xc3\xa4mple",
                                                           std::string("http://x\0y", 10)}) {
        std::string why;
        EXPECT_FALSE(IsOpenableURL(bad, &why)) << bad;
        EXPECT_NE(why, "") << bad;
    }
    // No shell: the URL is one argument, whatever it holds.
    EXPECT_EQ(OpenURLCommand("http://x;$(id)"), (std::vector<std::string>{"xdg-open", "http://x;$(id)"}));
}

namespace {
// Puts a stand-in "xdg-open" first on PATH that writes its arguments to a file, and a display in
// the environment, so OpenURL takes its launching path; restores the environment afterwards.
class OpenURLLaunch : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("qb-open-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The script writes the argument count and the first argument to a temporary name, then
        // renames it, so Args can't read a half-written file.
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\"\n"
                                           "mv \"$0.args.tmp\" \"$0.args\"\n";
        // The script needs its execute bit to be started through PATH.
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        for (const char* name : {"PATH", "DISPLAY", "QB_NO_BROWSER"})
            if (const char* v = std::getenv(name)) saved[name] = v;
        ::setenv("PATH", (dir.string() + ":" + saved["PATH"]).c_str(), 1);
        ::setenv("DISPLAY", ":97", 1);
        ::unsetenv("QB_NO_BROWSER");
        // The test compares the whole URL log, so it has to start empty.
        ClearOpenURLLog();
    }
    void TearDown() override {
        for (const char* name : {"PATH", "DISPLAY", "QB_NO_BROWSER"}) {
            if (saved.count(name))
                ::setenv(name, saved[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    // Looks at least once, then every 5 ms, and returns as soon as the file exists. An empty
    // result means that nothing was recorded within the wait.
    std::optional<std::string> Args(std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        do {
            if (fs::exists(dir / "xdg-open.args")) {
                std::ifstream in(dir / "xdg-open.args");
                std::ostringstream s;
                s << in.rdbuf();
                return s.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    fs::path dir;
    std::map<std::string, std::string> saved;
};
} // namespace

TEST_F(OpenURLLaunch, LaunchesWithoutAShellAndNotAtAllWhenHeadless) {
    // ${IFS} would expand to a blank in a shell, so this URL passes the check for blanks yet would
    // create the two files if a shell ever parsed it.
    const std::string sneaky =
        "http://x;touch${IFS}" + (dir / "pwned").string() + "$(touch${IFS}" + (dir / "pwned2").string() + ")";
    // The fixture's application is headless: nothing is started, the URL is logged.
    EXPECT_TRUE(OpenURL("https://example.com/headless"));
    EXPECT_TRUE(log.Contains("would open https://example.com/headless", LogType::Log));
    EXPECT_FALSE(Args(std::chrono::milliseconds(200)).has_value());

    app.reset(); // no application: the display decides
    EXPECT_TRUE(OpenURL(sneaky));
    auto args = Args(std::chrono::milliseconds(5000));
    ASSERT_TRUE(args.has_value());
    // The leading 1 is the argument count: the URL arrived whole, as one argument.
    EXPECT_EQ(*args, "1\n" + sneaky + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));

    // Clears the earlier record, so the later Args call can only see a new launch.
    fs::remove(dir / "xdg-open.args");
    ::setenv("QB_NO_BROWSER", "1", 1);
    EXPECT_TRUE(OpenURL("http://example.com/quiet"));
    ::unsetenv("QB_NO_BROWSER");
    EXPECT_FALSE(OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.ContainsWarning("OpenURL refused \"file:///etc/passwd\""));
    // One wait covers both the quiet and the refused call.
    EXPECT_FALSE(Args(std::chrono::milliseconds(200)).has_value());
    // Accepted URLs are logged in call order whether or not something was started; the refused one
    // is absent.
    EXPECT_EQ(OpenURLLog(),
              (std::vector<std::string>{"https://example.com/headless", sneaky, "http://example.com/quiet"}));

    // No opener on the system: a clear failure.
    ::setenv("PATH", dir.string().c_str(), 1);
    // PATH now holds only this directory, so removing the script leaves no opener to find, even on
    // a machine that has a real one.
    fs::remove(dir / "xdg-open");
    EXPECT_FALSE(OpenURL("http://example.com/none"));
    EXPECT_TRUE(log.ContainsError("could not start xdg-open"));
}
