#include "Test/GCTest.h"

#include <memory>
#include <vector>

namespace Test {

void GCTest::Start() {
    std::vector<std::unique_ptr<GcTestClass>> objects;
    objects.reserve(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i)
        objects.push_back(std::make_unique<GcTestClass>());
    _made = static_cast<int>(objects.size());
    // Nothing collects here: freeing them all at once is the burst under test.
    objects.clear();
    objects.shrink_to_fit();
}

} // namespace Test
