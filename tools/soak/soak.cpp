// The soak: plays many levels in a row headless, with random taps mixed with the play policy's,
// in worker processes it watches, and prints one line of figures (see tools/soak/lib/). Built in
// the test preset, so the workers run under the address and undefined-behaviour sanitizers.
#include "Engine/Core/Debug.h"
#include "tools/lib/ToolFlags.h"
#include "tools/soak/lib/SoakSupervisor.h"
#include "tools/soak/lib/SoakWorker.h"
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Shown on a bad number and through ExitCode. It leaves out --worker, --data-dir, --shots and
// --max-frames, which main accepts but puts to use only in a worker process.
const char* kUsage =
    "Usage: soak [--levels N] [--jobs N] [--seed N] [--work-dir DIR] [--time-limit SECONDS]\n"
    "            [--policy-share X] [--draw]\n"
    "Plays N levels (default 100) in a row in N worker processes at once (--jobs, default 4),\n"
    "each on a fresh data dir under the work dir (default: a new temporary directory), with\n"
    "random taps, the play policy's taps (share X of the moves in play, default 0.7), revives,\n"
    "returns to the menu and visits to the shop, wheel, settings and treasure. A worker that\n"
    "crashes, reports a sanitizer error or soft-locks is counted and started again on its data\n"
    "dir. Prints one line of figures and one line per finding; exit status 0 when nothing was\n"
    "found, 1 when something was, 2 on bad flags.\n"
    "  --time-limit S  stop the workers after S seconds and report what they played\n"
    "  --draw          draw every frame (off: the play only, several times faster)\n";

// A flag that is absent leaves `out` at the caller's default and counts as success. The whole
// value must be a number: for "12x" stod stops after 2 of 3 characters, so the result is false,
// and text it can't read or a value out of range throws and ends up false too. Fractions pass here
// and are cut off by the casts in main, so --levels 2.9 means 2.
bool ParseNumber(const Tools::ToolFlags& flags, const char* name, double& out) {
    if (!flags.Has(name)) return true;
    try {
        std::size_t used = 0;
        out = std::stod(flags.Value(name), &used);
        return used == flags.Value(name).size();
    } catch (const std::exception&) {
        return false;
    }
}

// The supervisor gets this path to start workers from the same program. The link names the running
// binary whatever the working directory or search path; argv[0] is used only when the link can't
// be read.
std::string Self(const char* argv0) {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : path.string();
}

} // namespace

int main(int argc, char** argv) {
    // The first list holds the switches, asked for with Has alone; the flags in the second carry a
    // value.
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {"--draw", "--worker"},
                                         {"--levels", "--jobs", "--seed", "--work-dir", "--time-limit",
                                          "--policy-share", "--data-dir", "--shots", "--max-frames"},
                                         0);
    // A negative code means carry on; zero or more is the exit status to end with.
    if (int code = flags.ExitCode("soak", kUsage); code >= 0) return code;
    double levels = 100, jobs = 4, seed = 1, timeLimit = 0, share = 0.7, maxFrames = 0;
    // The ranges are checked on the doubles, before the casts to int. Since anything under 1 is
    // refused, 0.5 levels or jobs can't be cut down to 0.
    if (!ParseNumber(flags, "--levels", levels) || !ParseNumber(flags, "--jobs", jobs) ||
        !ParseNumber(flags, "--seed", seed) || !ParseNumber(flags, "--time-limit", timeLimit) ||
        !ParseNumber(flags, "--policy-share", share) || !ParseNumber(flags, "--max-frames", maxFrames) ||
        levels < 1 || jobs < 1 || share < 0 || share > 1 || seed < 0) {
        std::fprintf(stderr, "soak: a flag has a bad number\n%s", kUsage);
        return 2;
    }

    // The worker: the play itself, in this process (started by the supervisor below).
    if (flags.Has("--worker")) {
        // There is no default directory for a worker, unlike the work dir below.
        if (!flags.Has("--data-dir")) {
            std::fprintf(stderr, "soak: --worker needs --data-dir\n");
            return 2;
        }
        // Warnings and errors on stderr, which the supervisor keeps per worker run.
        Engine::Debug::SetEcho(true);
        Tools::SoakWorkerOptions o;
        o.dataDir = flags.Value("--data-dir");
        o.seed = static_cast<std::uint32_t>(seed);
        o.levels = static_cast<int>(levels);
        o.policyShare = share;
        o.draw = flags.Has("--draw");
        o.shotDir = flags.Value("--shots");
        o.maxFrames = static_cast<std::int64_t>(maxFrames);
        return Tools::SoakWorker(o).Run();
    }

    Tools::SoakOptions o;
    o.self = Self(argv[0]);
    o.levels = static_cast<int>(levels);
    o.jobs = static_cast<int>(jobs);
    o.seed = static_cast<std::uint32_t>(seed);
    o.policyShare = share;
    o.draw = flags.Has("--draw");
    o.timeLimitSeconds = timeLimit;
    if (flags.Has("--work-dir")) {
        o.workDir = flags.Value("--work-dir");
    } else {
        // The clock's tick count goes into the name so that runs started at different moments get
        // separate directories and don't begin on data left by an earlier one.
        auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        o.workDir = (std::filesystem::temp_directory_path() / ("qb_soak_" + std::to_string(stamp))).string();
    }
    std::error_code ec;
    // A directory that already exists is no error, so --work-dir may name an existing one; missing
    // parents are made as well.
    std::filesystem::create_directories(o.workDir, ec);
    if (ec) {
        std::fprintf(stderr, "soak: cannot create the work dir %s: %s\n", o.workDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // This goes to stderr so that stdout carries just the figures line and the findings.
    std::fprintf(stderr, "soak: %d levels, %d workers, work dir %s\n", o.levels, o.jobs, o.workDir.c_str());
    Tools::SoakFigures figures = Tools::SoakSupervisor(o).Run();
    std::printf("%s\n", figures.Line().c_str());
    for (const auto& finding : figures.findings)
        std::printf("  %s\n", finding.c_str());
    // The three counts are added before the comparison: 0 crashes, 1 sanitizer report and 0
    // soft-locks give 1, hence exit status 1.
    return figures.crashes + figures.sanitizerReports + figures.softLocks > 0 ? 1 : 0;
}
