#pragma once
// The soak's supervisor: runs the play in worker processes (this same program with --worker),
// several at once, and watches them. A worker that dies is a finding, not the end: its exit is
// read (status, signal), its sanitizer reports are looked for (each worker's ASan and UBSan write
// to files of their own through log_path, and its stderr is scanned for report headers), and it is
// started again on its data dir to play the levels it still owes. The workers' report lines (see
// SoakWorker) are tallied into the figures (and kept in each worker dir's lines.log); Line()
// prints them on one line.
#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

struct SoakOptions {
    std::string self; // the program to start as a worker
    std::string workDir;
    int levels = 100;
    int jobs = 4;
    std::uint32_t seed = 1;
    double policyShare = 0.7;
    bool draw = false;
    double timeLimitSeconds = 0;         // 0: none; the workers are stopped when it runs out
    int maxRestarts = 100;               // per worker slot
    std::vector<std::string> workerArgs; // passed on to every worker
};

struct SoakFigures {
    int levels = 0, won = 0, lost = 0, left = 0;
    int crashes = 0, sanitizerReports = 0, softLocks = 0;
    int revives = 0, shop = 0, wheel = 0, treasure = 0, settings = 0, menu = 0;
    int workers = 0, restarts = 0;
    bool timedOut = false;
    double seconds = 0;
    std::vector<std::string> findings; // one line each: what, worker, where its logs are

    std::string Line() const;
};

class SoakSupervisor {
public:
    explicit SoakSupervisor(SoakOptions options);
    SoakFigures Run();

    // The sanitizer reports in one worker run's stderr and log files (counted by header).
    static int CountReports(const std::string& text);

private:
    SoakOptions _options;
};

} // namespace Tools
