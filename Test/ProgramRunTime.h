/*
 * StartWatch stamps the steady clock, and StopWatch turns the time since that stamp into
 * fractional milliseconds.
 */
#pragma once
// A stopwatch around level building, on the persistent singleton object.
#include "QmTools/RunTime/Utility/MonoSingleton.h"
#include <chrono>

class ProgramRunTime : public QmTools::MonoSingleton<ProgramRunTime> {
public:
    static constexpr const char* kTypeName = "ProgramRunTime";
    void StartWatch() {
        _start = std::chrono::steady_clock::now();
        _running = true;
    }
    // Elapsed milliseconds since StartWatch.
    double StopWatch() {
        // Only the first stop after a start takes a reading: a second one returns the same figure
        // again, and a stop before any start returns 0.
        if (_running) _elapsed = std::chrono::steady_clock::now() - _start;
        _running = false;
        return std::chrono::duration<double, std::milli>(_elapsed).count();
    }
    bool WantsUpdate() const override { return false; }

private:
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::duration _elapsed{};
    bool _running = false;
};
