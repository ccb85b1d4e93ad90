/*
 * Shares a number of levels out over child processes, reads their stdout through pipes in one poll
 * loop, and sums what they print. Start forks a run, Tally takes in each full line, and once a
 * pipe ends or time runs out the child is reaped and Classify judges its exit and logs. A slot
 * outlives its runs: while it owes levels and has restarts left, the next run starts on the same
 * data directory under a new run number. That number names the log files, so it may change only
 * after Classify has read them.
 */
#include "tools/soak/lib/SoakSupervisor.h"

#include "tools/soak/lib/SoakWorker.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Tools {

namespace fs = std::filesystem;

namespace {

// One place for a worker, reused by its successive runs. owed falls by one with each level
// reported as ended, runs is the number of the current run (from 0), and pid and fd are -1 while
// no process is attached.
struct Slot {
    int id = 0;
    fs::path dir;
    int owed = 0;
    int runs = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;        // a line not yet ended
    std::FILE* lines = nullptr; // every report line of the slot's runs, kept for a look
    fs::path stderrPath;
    bool finished = false;
};

// A file that cannot be opened gives an empty string, so a run without a stderr file just adds no
// text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The sanitizer runtimes take their options as one list parted by colons, so what the user already
// set in the environment is kept and ours goes behind it.
std::string WithOption(const std::string& options, const std::string& option) {
    return options.empty() ? option : options + ":" + option;
}

std::string RunTag(const Slot& slot) {
    return "run" + std::to_string(slot.runs);
}

// Starts one run for the levels the slot still owes. False means that no pipe or no process could
// be made, and the slot then has no new child to wait for.
bool Start(Slot& slot, const SoakOptions& o) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    fs::path logs = slot.dir / "logs";
    slot.stderrPath = logs / (RunTag(slot) + ".stderr");
    // The seed differs by slot and by run, so a restart does not replay the choices that ended the
    // last run: seed 1, slot 2, run 3 give 7919 + 262 + 3 = 8184. Two slots cannot meet on one
    // seed while the run number stays below 131.
    std::vector<std::string> args{o.self,
                                  "--worker",
                                  "--data-dir",
                                  (slot.dir / "data").string(),
                                  "--levels",
                                  std::to_string(slot.owed),
                                  "--seed",
                                  std::to_string(o.seed * 7919u + static_cast<unsigned>(slot.id) * 131u +
                                                 static_cast<unsigned>(slot.runs)),
                                  "--policy-share",
                                  std::to_string(o.policyShare),
                                  "--shots",
                                  logs.string()};
    if (o.draw) args.push_back("--draw");
    args.insert(args.end(), o.workerArgs.begin(), o.workerArgs.end());
    // Each run's reports go to files of their own; the pid is added to the name by the runtime.
    std::string asan =
        WithOption(Env("ASAN_OPTIONS"), "log_path=" + (logs / (RunTag(slot) + ".asan")).string());
    std::string ubsan = WithOption(WithOption(Env("UBSAN_OPTIONS"), "print_stacktrace=1"),
                                   "log_path=" + (logs / (RunTag(slot) + ".ubsan")).string());
    // All paths and option strings are built before the fork, so the child only has to wire up its
    // output and exec. The parent must close its copy of the write end afterwards, or read would
    // not report the end of the pipe when the worker dies. The read end is marked close-on-exec so
    // that workers started later do not hold it.
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // O_CLOEXEC drops this descriptor at exec; the duplicate on stderr does not inherit the
        // flag and stays open.
        int err = ::open(slot.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
        ::setenv("UBSAN_OPTIONS", ubsan.c_str(), 1);
        // argv borrows the characters of args, which stay alive until exec replaces the process,
        // and execv needs the closing null. If exec fails the child leaves with 127, which
        // Classify counts as a crash.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(o.self.c_str(), argv.data());
        std::perror("soak: cannot start a worker");
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    slot.pid = pid;
    slot.fd = pipeFds[0];
    // Half a line left by the previous run must not be joined to the first line of this one.
    slot.pending.clear();
    return true;
}

// Takes one line without its newline. The line is logged even when its first word is not one that
// is counted, such as start or done.
void Tally(const std::string& line, Slot& slot, SoakFigures& f) {
    if (slot.lines) {
        std::fprintf(slot.lines, "%s %s\n", RunTag(slot).c_str(), line.c_str());
        std::fflush(slot.lines);
    }
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "end") {
        int level = 0;
        std::string outcome;
        in >> level >> outcome;
        ++f.levels;
        // What is left here is what a restart is asked to play, so a level cut short by a crash
        // stays owed.
        --slot.owed;
        if (outcome == "won")
            ++f.won;
        else if (outcome == "lost")
            ++f.lost;
        else
            ++f.left;
    } else if (what == "revive") {
        ++f.revives;
    } else if (what == "visit") {
        std::string form;
        in >> form;
        if (form == "shop") ++f.shop;
        if (form == "wheel") ++f.wheel;
        if (form == "treasure") ++f.treasure;
        if (form == "settings") ++f.settings;
        if (form == "menu") ++f.menu;
    } else if (what == "softlock") {
        ++f.softLocks;
        // The 9 skips "softlock " and keeps the level, the frame and the description.
        f.findings.push_back("soft-lock in worker " + std::to_string(slot.id) + ": " + line.substr(9) +
                             " (screenshot in " + (slot.dir / "logs").string() + ")");
    }
}

// What one finished worker run left: its exit and its reports.
void Classify(Slot& slot, int status, bool stoppedByUs, SoakFigures& f) {
    std::string text = ReadFile(slot.stderrPath);
    // With an error code the directory walk does not throw; if logs cannot be opened, the loop
    // simply has no entries.
    std::error_code ec;
    std::string reportFiles;
    for (const auto& e : fs::directory_iterator(slot.dir / "logs", ec)) {
        std::string name = e.path().filename().string();
        // The dot before asan matters: without it the prefix of run1 would also match the files of
        // run10.
        if (name.rfind(RunTag(slot) + ".asan", 0) == 0 || name.rfind(RunTag(slot) + ".ubsan", 0) == 0) {
            text += ReadFile(e.path());
            reportFiles += " " + e.path().string();
        }
    }
    int reports = SoakSupervisor::CountReports(text);
    std::string where = "worker " + std::to_string(slot.id) + " " + RunTag(slot) + " (" +
                        slot.stderrPath.string() + reportFiles + ")";
    // Reports come first, because a sanitizer can also end the process with an error status or a
    // signal and one fault should not count twice. They count even for a worker killed at the time
    // limit; only its death by our own SIGKILL is left out.
    if (reports > 0) {
        f.sanitizerReports += reports;
        f.findings.push_back(std::to_string(reports) + " sanitizer report(s) from " + where);
    } else if (stoppedByUs) {
        return;
    } else if (WIFSIGNALED(status)) {
        ++f.crashes;
        f.findings.push_back(std::string("crash (signal ") + std::to_string(WTERMSIG(status)) + ", " +
                             strsignal(WTERMSIG(status)) + ") in " + where);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0 &&
               WEXITSTATUS(status) != SoakWorker::kSoftLockExit) {
        ++f.crashes;
        f.findings.push_back("exit status " + std::to_string(WEXITSTATUS(status)) + " from " + where);
    }
}

} // namespace

std::string SoakFigures::Line() const {
    // snprintf cuts the line at 511 characters rather than write past the buffer.
    char buf[512];
    std::snprintf(
        buf, sizeof buf,
        "soak: levels %d (won %d, lost %d, left %d) | crashes %d | sanitizer reports %d | soft-locks %d"
        " | revives %d, visits: shop %d, wheel %d, treasure %d, settings %d, menu %d"
        " | workers %d, restarts %d | %.0f s%s",
        levels, won, lost, left, crashes, sanitizerReports, softLocks, revives, shop, wheel, treasure,
        settings, menu, workers, restarts, seconds, timedOut ? " (time limit reached)" : "");
    return buf;
}

int SoakSupervisor::CountReports(const std::string& text) {
    int n = 0;
    // Each header is searched from one past its last hit, so repeated reports in one text add up:
    // two "runtime error:" lines and one AddressSanitizer header give 3.
    for (const char* header : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        for (auto at = text.find(header); at != std::string::npos; at = text.find(header, at + 1))
            ++n;
    return n;
}

SoakSupervisor::SoakSupervisor(SoakOptions options) : _options(std::move(options)) {}

SoakFigures SoakSupervisor::Run() {
    using Clock = std::chrono::steady_clock;
    auto begin = Clock::now();
    SoakFigures f;
    // No more workers than levels, so that each has something to play, but at least one, which
    // also keeps the divisions below from dividing by zero.
    int jobs = std::max(1, std::min(_options.jobs, _options.levels));
    f.workers = jobs;
    std::vector<Slot> slots(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i) {
        Slot& s = slots[static_cast<std::size_t>(i)];
        s.id = i;
        s.dir = fs::path(_options.workDir) / ("worker" + std::to_string(i));
        fs::create_directories(s.dir / "data");
        fs::create_directories(s.dir / "logs");
        // The remainder goes to the first slots: 10 levels over 4 jobs give 3, 3, 2, 2.
        s.owed = _options.levels / jobs + (i < _options.levels % jobs ? 1 : 0);
        s.lines = std::fopen((s.dir / "lines.log").c_str(), "a");
        // A slot that cannot start is closed at once; its levels are not handed to the others.
        if (!Start(s, _options)) {
            f.findings.push_back("worker " + std::to_string(i) + " could not be started");
            s.finished = true;
        }
    }
    auto lastProgress = Clock::now();
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Slot*> owners;
        for (auto& s : slots)
            if (!s.finished && s.fd >= 0) {
                // revents starts at 0, so if poll fails or times out no pipe is read this round.
                // The one-second limit keeps the time check and the progress line running while
                // the workers are silent.
                fds.push_back({s.fd, POLLIN, 0});
                owners.push_back(&s);
            }
        if (fds.empty()) break;
        ::poll(fds.data(), fds.size(), 1000);
        double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        bool outOfTime = _options.timeLimitSeconds > 0 && elapsed >= _options.timeLimitSeconds;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            Slot& s = *owners[i];
            bool ended = false;
            // A hang-up alone does not end the run: data may still wait in the pipe, and only a
            // read of 0 bytes or a real error does. The last lines of a dead worker are thus
            // tallied before it is judged.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                ssize_t n = ::read(s.fd, buf, sizeof buf);
                if (n > 0) {
                    s.pending.append(buf, static_cast<std::size_t>(n));
                    // A read can hold several lines or part of one: "start 3\nend 3 w" tallies the
                    // first and keeps "end 3 w" for the next read.
                    for (auto nl = s.pending.find('\n'); nl != std::string::npos; nl = s.pending.find('\n')) {
                        Tally(s.pending.substr(0, nl), s, f);
                        s.pending.erase(0, nl + 1);
                    }
                } else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                    ended = true;
                }
            }
            bool stoppedByUs = false;
            if (!ended && outOfTime) {
                ::kill(s.pid, SIGKILL);
                stoppedByUs = true;
                ended = true;
                f.timedOut = true;
            }
            if (!ended) continue;
            ::close(s.fd);
            s.fd = -1;
            // Waiting for the child reaps it and makes sure it has finished writing its logs
            // before they are read.
            int status = 0;
            ::waitpid(s.pid, &status, 0);
            s.pid = -1;
            Classify(s, status, stoppedByUs, f);
            // maxRestarts counts starts after the first, so 100 allows run0 to run100. A run that
            // ended well but short of its levels is started again too.
            if (s.owed > 0 && !outOfTime && s.runs < _options.maxRestarts) {
                ++s.runs;
                ++f.restarts;
                if (!Start(s, _options)) s.finished = true;
            } else {
                s.finished = true;
            }
        }
        // Once a minute the figures so far go to stderr, with the time measured at this round's
        // poll.
        if (std::chrono::duration<double>(Clock::now() - lastProgress).count() >= 60) {
            lastProgress = Clock::now();
            f.seconds = elapsed;
            std::fprintf(stderr, "%s\n", f.Line().c_str());
        }
    }
    for (auto& s : slots)
        if (s.lines) std::fclose(s.lines);
    f.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return f;
}

} // namespace Tools
