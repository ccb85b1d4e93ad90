#pragma once
// Points the asset root at the test data for the life of a test and puts it back afterwards.
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Template.h"
#include <string>

namespace TestSupport {

inline std::string TestDataRoot() {
    return std::string(QB_SOURCE_DIR) + "/tests/Engine/Assets/data";
}

class ScopedProjectRoot {
public:
    explicit ScopedProjectRoot(const std::string& root) : _saved(Engine::Assets::ProjectRoot()) {
        Engine::Assets::SetProjectRoot(root);
        Engine::Template::ClearCache();
    }
    ~ScopedProjectRoot() {
        Engine::Assets::SetProjectRoot(_saved);
        Engine::Template::ClearCache();
    }

private:
    std::string _saved;
};

} // namespace TestSupport
