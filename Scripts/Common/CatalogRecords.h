/*
 * Declares plain records, each with a list wrapper, and has the JSON library generate their
 * conversions. A file is read into its wrapper, whose one vector then converts element by element
 * through the record's own conversion.
 */
#pragma once
// The earlier driving game's plain catalogue records and their list classes, one JSON file each
// ({"Tips": [...]}, {"BigLv": [...]}, ...). They carry no logic; nothing in the present game
// reads them. Missing fields keep their defaults; a field of the wrong kind fails the read.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Member names double as JSON keys here and in the records below, capitals included, so renaming a
// member changes the file format.
struct TipsData {
    int ID = 0;
    std::string des, tips;
    int score = 0;
    std::string Complain;
};
// The vector's name is the file's top-level key; without that key the list stays empty and no
// error is raised.
struct TipsList {
    std::vector<TipsData> Tips;
};

struct LevelData {
    int ID = 0;
    std::string name, bgPic, sceneName;
    int isdone = 0;
    std::string unlockDes;
    int unlockCondition = 0;
    std::string unlockParam;
};
// The key is BigLv, not the type's name. EventLvData also has a BigLv, but that one is a plain
// number inside each record.
struct LevelList {
    std::vector<LevelData> BigLv;
};

struct EventLvData {
    int ID = 0, BigLv = 0, level = 0;
    std::string title, des;
    int limitTime = 0;
    std::string EventLevelPic;
    int type = 0;
};
struct EventLvList {
    std::vector<EventLvData> EventLv;
};

struct PopMsgData {
    int ID = 0;
    std::string titleDes, title, msgDes, msg;
};
struct PopMsgDataList {
    std::vector<PopMsgData> PopMsg;
};

struct TaskData {
    int ID = 0;
    std::string taskDes;
    int isAd = 0, rewardNum = 0;
};
struct TaskDataList {
    std::vector<TaskData> Task;
};

struct PassengerDemandData {
    int ID = 0;
    std::string request, answer1, feedback1, answer2, feedback2;
};
struct PassengerDemandList {
    std::vector<PassengerDemandData> PassengerDemand;
};

// The macros generate to_json and from_json, and must stay in the same namespace as the types to
// be found. Each record comes before its list, whose conversion needs the record's. A new member
// must be added to its macro too, or it is neither read nor written.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TipsData, ID, des, tips, score, Complain)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TipsList, Tips)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelData, ID, name, bgPic, sceneName, isdone, unlockDes,
                                                unlockCondition, unlockParam)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelList, BigLv)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventLvData, ID, BigLv, level, title, des, limitTime,
                                                EventLevelPic, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventLvList, EventLv)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PopMsgData, ID, titleDes, title, msgDes, msg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PopMsgDataList, PopMsg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskData, ID, taskDes, isAd, rewardNum)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskDataList, Task)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PassengerDemandData, ID, request, answer1, feedback1, answer2,
                                                feedback2)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PassengerDemandList, PassengerDemand)
