#pragma once
// The earlier driving game's start-up record (scores, starting cars, instruction texts, passenger
// demand timing), read from "Init.json" as the list InitList {"Init": [...]}. The text fields
// that join values with "|" are split into the derived fields by SetDatas. Nothing in the present
// game reads it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ScoreData {
    int min = 0;
    int max = 0;
    int award = 0;
};

class InitData {
public:
    int initScore = 0;
    int lostScore = 0;
    std::string score1, score2, score3; // "min|max|award"
    std::string initUnlockCars;         // car ids joined by "|"
    std::string LoadInstructions, UnloadInstructions;
    float ParkingProgressTime = 0, ParkingPer = 0, stayTime = 0;
    std::string turnSignalLeft, turnSignalRight, RoadBlockTip, watchAnimals, GeneralTips;
    std::string PassengerDemandTimeInterval; // "min|max"
    int PassengerDemandMaxTime = 0;
    int PassengerDemandStartLv = 0;

    // Derived by SetDatas.
    int pd_minTime = 0, pd_maxTime = 0;
    ScoreData score1Data, score2Data, score3Data;
    std::vector<int> unlockCars;

    // A value that does not parse counts as 0; a field with too few parts gets 0 for the
    // missing values and a warning that names it. Only positive car ids are kept.
    void SetDatas();
};

struct InitList {
    std::vector<InitData> Init;
};

// The whole-string integer reading of the earlier game's "|" fields: surrounding white space
// allowed, anything else makes it unparseable.
bool TryParseInt(const std::string& text, int& out);

// Missing fields keep their defaults; a field of the wrong kind fails the read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InitData, initScore, lostScore, score1, score2, score3,
                                                initUnlockCars, LoadInstructions, UnloadInstructions,
                                                ParkingProgressTime, ParkingPer, stayTime, turnSignalLeft,
                                                turnSignalRight, RoadBlockTip, watchAnimals, GeneralTips,
                                                PassengerDemandTimeInterval, PassengerDemandMaxTime,
                                                PassengerDemandStartLv)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InitList, Init)
