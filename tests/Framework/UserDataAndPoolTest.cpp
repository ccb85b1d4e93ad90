/*
 * Checks that user data turns text and lambdas into the types that are read back, and that records
 * acquired by a registered name are pooled under their exact class.
 */
#include "Framework/Base/UserData.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace Framework;

namespace {

// What the game hands to loads, shows and opens as user data comes back under the type it reads.
TEST(UserDataTest, TextAndActionsComeBackAsStringsAndFunctions) {
    UserData tag("LevelData");
    ASSERT_NE(tag.Get<std::string>(), nullptr);
    EXPECT_EQ(*tag.Get<std::string>(), "LevelData");
    int runs = 0;
    UserData action([&runs] { ++runs; });
    ASSERT_NE(action.Get<std::function<void()>>(), nullptr);
    (*action.Get<std::function<void()>>())();
    EXPECT_EQ(runs, 1);
    UserData boxed(7);
    EXPECT_EQ(*boxed.Get<int>(), 7);
    // Reading under another type gives null and does not convert.
    EXPECT_EQ(boxed.Get<std::string>(), nullptr);
    // A null C string has to become empty user data, since a std::string cannot be built from a
    // null pointer.
    EXPECT_FALSE(UserData(static_cast<const char*>(nullptr)).HasValue());
}

struct RecordBase : IReference {
    // Set to 5 before the release and expected to be 0 afterwards, which shows that Clear ran in
    // between.
    int filled = 0;
    void Clear() override { filled = 0; }
};
struct ChestRecord : RecordBase {};

TEST(ReferencePoolTest, RecordsNamedByContentComeFromThePoolByTheirExactClass) {
    TypeRegistry<RecordBase>::Register<ChestRecord>("Test.ChestRecord");
    std::string error;
    RecordBase* r = ReferencePool::Acquire<RecordBase>("Test.ChestRecord", &error);
    ASSERT_NE(dynamic_cast<ChestRecord*>(r), nullptr);
    EXPECT_EQ(ReferencePool::UsingCount<ChestRecord>(), 1u);
    r->filled = 5;
    // Released through the base pointer, yet the record must return to the ChestRecord pool;
    // otherwise the next acquire by name would not give the same address.
    ReferencePool::Release(r);
    EXPECT_EQ(ReferencePool::Acquire<RecordBase>("Test.ChestRecord"), r); // the same instance, cleared
    EXPECT_EQ(r->filled, 0);
    ReferencePool::Release(r);
    EXPECT_EQ(ReferencePool::Acquire<RecordBase>("Test.NoSuch", &error), nullptr);
    EXPECT_EQ(error, "Unknown type 'Test.NoSuch'");
}

} // namespace
