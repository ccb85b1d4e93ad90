#pragma once
// The pooled user-data record every entity is shown with. The factories of the record classes
// take instances from the framework's reference pool; the logic that receives one gives it back
// when its entity hides (Release calls Clear). Fields no factory or Clear writes keep their
// construction values across reuse.
#include "Framework/ReferencePool/ReferencePool.h"

namespace RunTime {

class EntityData : public Framework::IReference {
public:
    void Clear() override {}
};

// Runs fill on a record just taken from the pool and returns it; when fill throws (a data
// error), the record goes back to the pool before the error travels on.
template <class T, class F> T* FillOrRelease(T* data, F&& fill) {
    try {
        fill(*data);
    } catch (...) {
        Framework::ReferencePool::Release(data);
        throw;
    }
    return data;
}

// Base of the records of gems, life balls and shells.
class PropsData : public EntityData {
protected:
    PropsData() = default;
};

} // namespace RunTime
