#pragma once
// The updatable-resource steps: check the version, update the version list, verify, check and
// update the resources. They need the build information (the version-check address and the app
// addresses), which this game does not ship: it does not update its resources over the network.
// Each step therefore logs why it cannot run and goes on to the tables, as every path of the
// chain ends there.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"
#include <string>

namespace RunTime {

// The version file's record, as the version check would read it.
struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int InternalGameVersion = 0;
    int InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    int VersionListLength = 0;
    int VersionListHashCode = 0;
    int VersionListCompressedLength = 0;
    int VersionListCompressedHashCode = 0;
};

// Shared by the five steps: every one ends in the table loading.
class UpdatableResourceProcedure : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    virtual const char* StepName() const = 0;
};

class ProcedureCheckVersion : public UpdatableResourceProcedure {
protected:
    const char* StepName() const override { return "version check"; }
};

class ProcedureUpdateVersion : public UpdatableResourceProcedure {
protected:
    const char* StepName() const override { return "version list update"; }
};

class ProcedureVerifyResources : public UpdatableResourceProcedure {
protected:
    const char* StepName() const override { return "resource verification"; }
};

class ProcedureCheckResources : public UpdatableResourceProcedure {
protected:
    const char* StepName() const override { return "resource check"; }
};

class ProcedureUpdateResources : public UpdatableResourceProcedure {
protected:
    const char* StepName() const override { return "resource update"; }
};

} // namespace RunTime
