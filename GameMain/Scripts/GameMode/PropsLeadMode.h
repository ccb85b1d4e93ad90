#pragma once
// The props lead of levels 2 and 4: once the player has walked in, play stops and a pointer shows
// the golden key or the gem chest nearest to the start door.
#include "GameMain/Scripts/GameMode/LevelMode.h"

namespace RunTime {

class PropsLeadMode : public LevelMode {
public:
    // The name of the machine data that holds the lead record.
    static constexpr const char* LeadDataName = "LeadData";
    // The field objects the two leads point at, by their registered logic class.
    static constexpr const char* GoldenKeyType = "RunTime.GoldenKey";
    static constexpr const char* GemChestType = "RunTime.GemChest";

    // The lead record of a props lead, before the lead state places it on the object.
    static Framework::UserData LeadRecord(const std::string& propsType);

protected:
    // The user data is the lead record; it is kept in the machine's data for the lead state.
    void InitFsm(const Framework::UserData& userData) override;
    void BeforeStart() override;

private:
    Framework::UserData _leadData;
};

} // namespace RunTime
