/*
 * Gathers fixed numbers and strings as compile-time members of a struct that holds no state.
 */
#pragma once
// The earlier driving game's constants: level limits, scene names, object tags and trigger
// names. Kept with its records; nothing in the present game reads them.

struct ConstDefine {
    // The members are static constexpr, so they are used through the type, as in
    // ConstDefine::MAX_LV, without an object or a definition in a source file.
    static constexpr int DISABLE_FINGER_MASK_LV = 4;
    static constexpr bool RELEASE_VER = true;
    static constexpr float ReturnPosY = 1.0f;
    static constexpr int UNLOCK_DEFAULT_CAR_COLOR = 1;
    static constexpr float JUDGE_DIS = 20.0f;
    static constexpr int DEFAULT_BIG_LV = 1;
    static constexpr int MAX_LV = 12;
    // The strings are plain pointers: comparing two with == compares addresses, so compare the
    // text through std::string or strcmp.
    static constexpr const char* AIScene = "AIScene";
    // The value differs from the constant's name, as with several below, so search for both when
    // changing one.
    static constexpr const char* MainScene = "MainGame";
    static constexpr const char* MainUI = "MainUI";
    static constexpr const char* LoadingScene = "LoadingScene";
    static constexpr const char* BUS_STATION = "BusStation";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* FINISH_TRIGGER = "FinishTrigger";
    static constexpr const char* RAIN_TRIGGER = "RainTrigger";
    static constexpr const char* START_AREA = "StopArea";
    static constexpr const char* AICar = "AICar";
    static constexpr const char* TrafficLight = "TrafficLight";
    static constexpr const char* ReachArea = "RechArea";
    static constexpr const char* LoadArea = "LoadArea";
    static constexpr const char* UnloadArea = "UnloadArea";
    static constexpr const char* Animals = "Animals";
    static constexpr const char* LeftTurn = "LeftTurn";
    static constexpr const char* RightTurn = "RightTurn";
    static constexpr const char* Brake = "Brake";
    static constexpr const char* Throttle = "Throttle";
    static constexpr const char* MiniMap_Road = "MiniMapRoad";
    static constexpr const char* MiniMap_Guid = "MiniMapGuid";
    static constexpr const char* MiniMap_Arrow = "MiniMapArrow";
    static constexpr const char* Builders = "Builders";
    static constexpr float adsHeightRate = 200.0f;
};
