/*
 * Logs the network reachability and the Unix time at start-up, and stores the game time in the
 * preferences on progress calls. The hook queues a lambda for the main thread, which runs OnInit.
 * The start, complete and fail calls share one key, so each overwrites the time left by the one
 * before.
 */
#include "GameMain/Scripts/GorvGA.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Framework/Network/NetworkReachability.h"
#include <atomic>
#include <chrono>

namespace Gorv {

namespace {
std::atomic<bool> gStarted{false};

void EndProgress() {
    // The time since the start was meant for a report that was never written; it is read from
    // the key the start wrote.
    (void)Engine::PlayerPrefs::GetFloat(GorvGA::kPlaytimeKey, 0);
    Engine::PlayerPrefs::SetFloat(GorvGA::kPlaytimeKey, Engine::Time::time());
}
} // namespace

void GorvGA::InstallStartupHook(Engine::Application& app) {
    app.RunOnMainThread([] {
        // exchange returns the old value, so only the first queued lambda sees false and calls
        // OnInit, even if the hook is installed more than once.
        if (!gStarted.exchange(true)) OnInit();
    });
}

void GorvGA::OnInit() {
    WebCondition();
    TimeStamp();
}

void GorvGA::WebCondition() {
    switch (Framework::CurrentNetworkReachability()) {
    case Framework::NetworkReachability::NotReachable:
        Engine::Debug::Log("NoInternet");
        break;
    case Framework::NetworkReachability::ReachableViaCarrierDataNetwork:
        Engine::Debug::Log("CellularData");
        break;
    case Framework::NetworkReachability::ReachableViaLocalAreaNetwork:
        Engine::Debug::Log("Wi-Fi");
        break;
    }
}

void GorvGA::TimeStamp() {
    // Whole seconds since the epoch; the cast drops the fraction, so 12.9 s would be logged as 12.
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    Engine::Debug::Log("当前时间戳: " + std::to_string(seconds));
}

void GorvGA::ProgressStart(int level) {
    Engine::PlayerPrefs::SetFloat(kPlaytimeKey, Engine::Time::time());
}

void GorvGA::ProgressComplete(int level) {
    EndProgress();
}

void GorvGA::ProgressFail(int level) {
    EndProgress();
}

} // namespace Gorv
