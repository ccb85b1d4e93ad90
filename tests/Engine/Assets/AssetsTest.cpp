/*
 * Checks asset loading against real files: which paths are accepted, how errors are worded, when
 * asynchronous callbacks run, and what a load returns while folders change under it. The plain
 * tests point the project root at a temporary tree or the test data through ScopedProjectRoot,
 * which restores the old root at the end of the scope. Where a TempRoot is used it is declared
 * first, so the root is put back before the tree is deleted. The AssetsAsync tests set the root in
 * their fixture and use Step to deliver completions.
 */
#include "Engine/Assets/Assets.h"
#include "AssetsTestSupport.h"
#include "support/EngineFixture.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Builds a small project on disk and deletes it afterwards. The process id in the name keeps
// parallel test processes apart, but two instances alive in one process would share a folder, and
// the second would wipe the first.
class TempRoot {
public:
    TempRoot() {
        dir = fs::temp_directory_path() / ("qb_assets_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left, since creating a
        // symlink over an existing name throws.
        fs::remove_all(dir);
        fs::create_directories(dir / "Assets/sub");
        Write(dir / "Assets/a.txt", "a");
        Write(dir / "Assets/sub/b.txt", "b");
        Write(dir / "outside.txt", "secret");
        // Two links lead out of Assets, one to a file and one to the folder above, and the third
        // stays inside, so the cases can tell a link that escapes from one that does not.
        fs::create_symlink(dir / "outside.txt", dir / "Assets/out");
        fs::create_directory_symlink(dir, dir / "Assets/dirlink");
        fs::create_directory_symlink(dir / "Assets/sub", dir / "Assets/inner");
    }
    // remove_all deletes symlinks without following them, so the link back to dir causes no loop.
    ~TempRoot() { fs::remove_all(dir); }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    fs::path dir;
};

} // namespace

TEST(Assets, PathsOutsideTheAssetRootAreRefused) {
    TempRoot tmp;
    TestSupport::ScopedProjectRoot root(tmp.dir.string());
    struct Case {
        std::string path;
        bool accepted;
        std::string text; // expected content when accepted and present
    };
    // Paths are judged as spelled: "Assets/sub/../a.txt" names a file inside the root and is still
    // refused. The explicit length 17 (12 characters, the NUL, then 4) keeps the text after the
    // NUL, where a plain literal would end at it.
    const Case cases[] = {
        {"Assets/a.txt", true, "a"},
        {"Assets/sub/b.txt", true, "b"},
        {"Assets/inner/b.txt", true, "b"}, // a symlink that stays inside
        {"", false, ""},
        {"/etc/passwd", false, ""},
        {tmp.dir.string() + "/Assets/a.txt", false, ""},
        {"Assets/../outside.txt", false, ""},
        {"Assets/sub/../a.txt", false, ""},
        {"Assets/./a.txt", false, ""},
        {"Assets//a.txt", false, ""},
        {"Assets/sub/", false, ""},
        {"Assets\\a.txt", false, ""},
        {std::string("Assets/a.txt\0.png", 17), false, ""},
        {"assets/a.txt", false, ""},
        {"Other/a.txt", false, ""},
        {"Assets", false, ""},
        {"Assets/out", false, ""},                 // symlink to a file outside
        {"Assets/dirlink/outside.txt", false, ""}, // symlinked directory outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path: " + c.path);
        AssetError resolveError, loadError;
        auto resolved = Assets::Resolve(c.path, &resolveError);
        auto text = Assets::LoadText(c.path, &loadError);
        EXPECT_EQ(resolved.has_value(), c.accepted) << resolveError.message;
        EXPECT_EQ(text.has_value(), c.accepted) << loadError.message;
        if (c.accepted) {
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_FALSE(loadError.message.empty());
            // The empty path is left out because every message starts with an empty prefix, so the
            // check would prove nothing.
            if (!c.path.empty()) {
                EXPECT_EQ(loadError.path, c.path);
                EXPECT_EQ(loadError.message.rfind(c.path, 0), 0u) << loadError.message;
            }
            // A refused path counts as absent even when a file is there, as with Assets/out.
            EXPECT_FALSE(Assets::Exists(c.path));
        }
    }
}

TEST(Assets, MissingFileAndJsonErrorsNameThePath) {
    TestSupport::ScopedProjectRoot root(TestSupport::TestDataRoot());
    AssetError e;
    EXPECT_FALSE(Assets::LoadText("Assets/Test/none.txt", &e));
    EXPECT_EQ(e.message, "Assets/Test/none.txt: file not found");
    EXPECT_EQ(e.path, "Assets/Test/none.txt");
    EXPECT_FALSE(Assets::LoadText("Assets/Test", &e)); // a directory
    EXPECT_EQ(e.message.rfind("Assets/Test: ", 0), 0u);

    auto good = Assets::LoadJson("Assets/Test/good.json", &e);
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["value"], 42);

    EXPECT_FALSE(Assets::LoadJson("Assets/Test/broken.json", &e));
    // The position follows the asset path, and only the start is compared, leaving the parser free
    // to add detail after it.
    EXPECT_EQ(e.message.rfind("Assets/Test/broken.json: line 4, column 1: syntax error", 0), 0u) << e.message;

    // Without an error slot the failure is logged.
    TestSupport::LogCapture log;
    EXPECT_FALSE(Assets::LoadJson("Assets/Test/none.json"));
    EXPECT_TRUE(log.ContainsError("Assets/Test/none.json: file not found"));
}

namespace {
class AssetsAsync : public TestSupport::EngineFixture {
protected:
    // Being a member of the derived fixture, this sets the root after the engine base is
    // constructed and restores it before the base is torn down.
    TestSupport::ScopedProjectRoot root{TestSupport::TestDataRoot()};
};
} // namespace

TEST_F(AssetsAsync, CompletesOnTheNextFrameInRequestOrder) {
    std::vector<std::string> done;
    // Reads the error only when text is null, so a callback must receive one or the other.
    auto record = [&](const std::string& path, const std::string* text, const AssetError* error) {
        done.push_back(path + "=" + (text ? *text : "ERR " + error->message));
    };
    Assets::LoadTextAsync("Assets/Test/second.txt", record);
    Assets::LoadTextAsync("Assets/Test/none.txt", record);
    int cancelled = Assets::LoadTextAsync("Assets/Test/good.json", record);
    Assets::LoadTextAsync("Assets/Test/hello.txt", [&](auto& path, auto* text, auto* error) {
        record(path, text, error);
        // A request made during completion waits for the next update.
        Assets::LoadTextAsync("Assets/Test/second.txt", record);
    });
    Assets::CancelAsync(cancelled);
    EXPECT_TRUE(done.empty()); // never synchronously
    Step();
    // The missing file keeps its place in the queue instead of failing early, and the cancelled
    // good.json leaves no entry.
    EXPECT_EQ(done, (std::vector<std::string>{"Assets/Test/second.txt=second\n",
                                              "Assets/Test/none.txt=ERR Assets/Test/none.txt: file not found",
                                              "Assets/Test/hello.txt=hello\n"}));
    EXPECT_TRUE(log.ContainsError("Assets/Test/none.txt: file not found"));
    // Delivers the request made inside the hello.txt callback: three entries from the first frame
    // plus this one make four.
    Step();
    EXPECT_EQ(done.size(), 4u);
    EXPECT_EQ(done.back(), "Assets/Test/second.txt=second\n");
}

TEST_F(AssetsAsync, RefusedPathAndThrowingCallbackReachTheirBoundaries) {
    const AssetError* seen = nullptr;
    std::string message;
    bool laterRan = false;
    Assets::LoadTextAsync("Assets/../x", [&](auto&, auto* text, auto* error) {
        EXPECT_EQ(text, nullptr);
        seen = error;
        // Copied while the callback runs; afterwards the stored pointer is just compared with null
        // and not followed.
        message = error->message;
        // The exception must end with this callback: it is logged, and the request queued after it
        // still completes in the same Step.
        throw std::runtime_error("boom");
    });
    Assets::LoadTextAsync("Assets/Test/hello.txt",
                          [&](auto&, auto* text, auto*) { laterRan = text != nullptr; });
    Step();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(message.rfind("Assets/../x: ", 0), 0u);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.ContainsError("boom"));
}

TEST(Assets, SwappingAFolderForASymlinkNeverReadsOutsideTheRoot) {
    // One thread swaps Assets/flip between a folder inside and a symlink to a folder outside;
    // a check by name followed by an open by name reads the outside file now and then.
    TempRoot tmp;
    TestSupport::ScopedProjectRoot root(tmp.dir.string());
    fs::create_directories(tmp.dir / "Assets/flip");
    fs::create_directories(tmp.dir / "secret");
    TempRoot::Write(tmp.dir / "Assets/flip/f.txt", "inside");
    TempRoot::Write(tmp.dir / "secret/f.txt", "outside");
    fs::create_directory_symlink(tmp.dir / "secret", tmp.dir / "Assets/other");
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        std::string a = (tmp.dir / "Assets/flip").string(), b = (tmp.dir / "Assets/other").string();
        // RENAME_EXCHANGE swaps the two names in one atomic step, so Assets/flip exists at all
        // times, as either the real folder or the link. Both names must exist for it to work.
        while (!stop)
            ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    });
    int inside = 0, outside = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Ends after 20000 loads or two seconds, whichever comes first, which bounds the test on a
    // slow disk.
    for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < until; ++i) {
        AssetError e;
        auto text = Assets::LoadText("Assets/flip/f.txt", &e);
        // A load that returns nothing counts for neither side, since refusing the path while the
        // link is in place is a correct answer.
        if (text) (*text == "outside" ? outside : inside)++;
    }
    // The swapper loops until this is set, and it must be joined before the tree it renames in is
    // deleted.
    stop = true;
    swapper.join();
    EXPECT_EQ(outside, 0);
    // Guards against an empty pass: if every load were refused, outside would be 0 as well.
    EXPECT_GT(inside, 0);
}
