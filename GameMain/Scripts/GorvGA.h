#pragma once
// The studio's analytics stub. Its start-up hook runs once per process on the first frame after
// the first scene is built, and only writes the network reachability and a time stamp to the
// debug log. The progress calls keep the game time of the last progress event in the engine's
// preferences under "PlaytimeGA"; the event records do nothing. The game calls none of them.
#include <string>

namespace Engine {
class Application;
}

namespace Gorv {

class GorvGA {
public:
    static constexpr const char* kPlaytimeKey = "PlaytimeGA";

    // Asks the application to run OnInit at the start of its next frame (once per process).
    static void InstallStartupHook(Engine::Application& app);
    static void OnInit();
    static void WebCondition();
    static void TimeStamp();

    static void ProgressStart(int level);
    static void ProgressComplete(int level);
    static void ProgressFail(int level);

    static void IndependentEventRecord(const std::string& eventDetailOne) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, float numberToRecord) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo) {
    }
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       float numberToRecord) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree, float numberToRecord) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree,
                                       const std::string& eventDetailFour) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree,
                                       const std::string& eventDetailFour, float numberToRecord) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree,
                                       const std::string& eventDetailFour,
                                       const std::string& eventDetailFive) {}
    static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                       const std::string& eventDetailThree,
                                       const std::string& eventDetailFour, const std::string& eventDetailFive,
                                       float numberToRecord) {}
};

} // namespace Gorv
