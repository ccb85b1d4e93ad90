// The executable: flags, the data dir, the boot sequence, the main loop.
#include "Engine/App/Application.h"
#include "Engine/App/CommandLine.h"
#include "Engine/Core/Debug.h"
#include "Framework/Base/FrameworkEntry.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "app/boot/Boot.h"
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto cl = Engine::CommandLine::Parse(args);
    if (cl.help) {
        std::fputs(Engine::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "quietblade: %s\n%s", cl.error.c_str(), Engine::CommandLine::Usage());
        return 2;
    }
    Engine::Debug::SetEcho(true);
    cl.options.dataDir = Engine::ResolveDataDir(cl.options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(cl.options.dataDir, ec);
    if (ec)
        Engine::Debug::LogWarning("Cannot create the data dir " + cl.options.dataDir + ": " + ec.message());

    int code = 0;
    {
        Engine::Application app(cl.options);
        if (!app.Init()) return 1;
        Boot::Start(app, {cl.options.dataDir});
        code = app.Run();
    }
    // A game that could not load what it needs has not run: say why, and fail.
    if (!RunTime::LoadFailure::StartupError().empty()) {
        std::fprintf(stderr, "quietblade: %s\n", RunTime::LoadFailure::StartupError().c_str());
        return 1;
    }
    // A restart (asked for through the framework) starts a fresh process with the same flags,
    // once the old one has saved and closed everything.
    if (Framework::FrameworkEntry::RestartRequested()) {
        execv("/proc/self/exe", argv);
        std::perror("quietblade: restart");
        return 1;
    }
    return code;
}
