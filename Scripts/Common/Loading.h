#pragma once
// The earlier game's loading screen: a progress bar ("bg/progress/per" below this object) that
// fills over LOADING_TIME seconds of game time, then the next scene (build index 1) is asked
// for. The catalogue paths are kept as the screen had them; it never loads them.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <string>

namespace Engine {
class Image;
}

class Loading : public Engine::Behaviour {
public:
    static constexpr int MAX_NUM = 8;
    static constexpr float LOADING_TIME = 5.0f;
    // Where the catalogue files would sit among the assets.
    static constexpr const char* kStreamingAssets = "Assets/StreamingAssets";

    // This engine has no numbered scene list: whoever holds one answers the request; with none
    // set, the request is logged and nothing is loaded.
    static inline std::function<void(int buildIndex)> SceneLoader;

    std::string initPath = std::string(kStreamingAssets) + "/json/Init.json";
    std::string tipsPath = std::string(kStreamingAssets) + "/json/Tips.json";
    std::string bigLvPath = std::string(kStreamingAssets) + "/json/BigLv.json";
    std::string carsPath = std::string(kStreamingAssets) + "/json/Cars.json";
    std::string eventLvPath = std::string(kStreamingAssets) + "/json/EventLv.json";
    std::string popMsgPath = std::string(kStreamingAssets) + "/json/PopMsg.json";
    std::string taskPath = std::string(kStreamingAssets) + "/json/Task.json";
    std::string passengerDemandPath = std::string(kStreamingAssets) + "/json/PassengerDemand.json";

    int m_curIndex = 0;
    float m_loadEndTime = 0;
    float m_startTime = 0;

    void Start() override;
    void Update() override;

private:
    Engine::WeakRef<Engine::Image> _per;
    bool _done = false;
};
