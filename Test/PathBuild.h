#pragma once
// Developer tool: shows a path as a row of round markers, one per point, to check path finding
// and smoothing by eye. Markers are kept and reused: Clear hides them for the next Build.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "QmTools/RunTime/Utility/MonoSingleton.h"
#include <deque>
#include <vector>

namespace Test {

class PathBuild : public QmTools::MonoSingleton<PathBuild> {
public:
    static constexpr const char* kTypeName = "PathBuild";
    static constexpr float kMarkerRadius = 0.5f;

    std::vector<Engine::WeakRef<Engine::GameObject>> cellList;
    std::deque<Engine::WeakRef<Engine::GameObject>> cellPoolList;

    void Build(const std::vector<Engine::Vector3>& points);
    void Clear();
    bool WantsUpdate() const override { return false; }

private:
    Engine::GameObject* TakeMarker();
};

} // namespace Test
