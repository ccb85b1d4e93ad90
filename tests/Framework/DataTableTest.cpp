/*
 * Checks how tab-separated text becomes typed rows, first on a bare DataTable and then through the
 * component that loads table assets. ParseData splits the text into lines and hands the data lines
 * to DRTestRow, which reads its cells from left to right; a fault in one line rejects the whole
 * text and keeps the old rows. Through the component, ReadData only queues the work: the rows, the
 * callbacks and the events arrive during later Steps.
 */
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/FrameworkFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

// Columns: 0 unused, 1 id, 2 comment, 3 asset path, 4 speed, 5 count, 6 loop.
struct DRTestRow : DataRowBase {
    int id = 0;
    std::string AssetPath;
    float Speed = 0;
    int Count = 0;
    bool Loop = false;
    int Id() const override { return id; }
    bool ParseDataRow(const std::string& line, std::string* error) override {
        // The reader moves one column with each call, so the order of the calls is the column
        // layout. Unused columns must be skipped explicitly, or the later fields would read their
        // neighbours' cells.
        DataRowReader r(line);
        r.Skip();
        id = r.Int("Id");
        r.Skip();
        AssetPath = r.String("AssetPath");
        Speed = r.Float("Speed");
        Count = r.Int("Count");
        Loop = r.Bool("Loop");
        // A rule about the value rather than the format. ParseData turns the exception into a load
        // error with table and line but no column, as in "Enemy:1: Count must not be negative".
        if (Count < 0) throw std::runtime_error("Count must not be negative");
        // The first fault is the one reported: a row that ends after Speed lacks both Count and
        // Loop, and its error names Count.
        return r.Ok(error);
    }
};

// Packs the tolerated oddities into one text: a UTF-8 byte order mark, comment lines, empty and
// blank lines, mixed line endings, a quoted number with padding, an upper-case TRUE, an exponent,
// a plus sign, a surplus last cell and a last line without a line break. The ids run 3, 1, 2 so
// that table order differs from id order.
const char* kGood = "\xEF\xBB\xBF# Test table\r\n"
                    "#\tId\t\tAssetPath\tSpeed\tCount\tLoop\r\n"
                    "\r\n"
                    "\t3\tthird\tAssets/a.prefab\t1.5\t\"  7 \"\tTRUE\r\n"
                    "   \n"
                    "\t1\tfirst\t\" spaced \"\t-2.25e1\t+4\tfalse\t\textra\n"
                    "\t2\t\t\t0\t0\tfalse";

TEST(DataTableParse, ReadsRowsInTableOrderWithTheFormatRules) {
    DataTable<DRTestRow> table;
    std::string error;
    ASSERT_TRUE(table.ParseData(kGood, "Test", &error)) << error;
    ASSERT_EQ(table.Count(), 3u);
    auto rows = table.GetAllDataRows();
    EXPECT_EQ(rows[0]->Id(), 3);
    EXPECT_EQ(rows[1]->Id(), 1);
    EXPECT_EQ(table.GetDataRow(3)->AssetPath, "Assets/a.prefab");
    EXPECT_EQ(table.GetDataRow(3)->Count, 7); // quoted and padded number
    EXPECT_TRUE(table.GetDataRow(3)->Loop);
    EXPECT_EQ(table.GetDataRow(1)->AssetPath, " spaced "); // quotes go, spaces stay
    EXPECT_FLOAT_EQ(table.GetDataRow(1)->Speed, -22.5f);
    // An empty cell is a valid empty string; a cell is missing only when the line ends before it.
    EXPECT_EQ(table.GetDataRow(2)->AssetPath, "");
    EXPECT_EQ(table.GetDataRow(99), nullptr);
}

TEST(DataTableParse, ABadLineFailsTheWholeLoadNamingTableAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"\t1\tc\ta\t1.0\t2\ttrue\n\tx\tc\ta\t1\t2\ttrue", "Enemy:2: column 1 (Id): 'x' is not an integer"},
        {"#h\n\t1\tc\ta\t1,5\t2\ttrue", "Enemy:2: column 4 (Speed): '1,5' is not a number"},
        {"\t1\tc\ta\t1\t2\tyes", "Enemy:1: column 6 (Loop): 'yes' is not true or false"},
        {"\t1\tc\ta\t1", "Enemy:1: column 5 (Count) is missing"},
        {"\t1\tc\ta\t1\t99999999999\ttrue", "Enemy:1: column 5 (Count): '99999999999' is not an integer"},
        {"\t1\tc\ta\t1\t+-5\ttrue", "Enemy:1: column 5 (Count): '+-5' is not an integer"},
        {"\t1\tc\ta\t+-1.5\t5\ttrue", "Enemy:1: column 4 (Speed): '+-1.5' is not a number"},
        {"\t1\tc\ta\t1\t-1\ttrue", "Enemy:1: Count must not be negative"},
        {"\t5\tc\ta\t1\t1\ttrue\r\n\r\n\t5\tc\tb\t1\t1\ttrue", "Enemy:3: duplicate id 5 (first at line 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataTable<DRTestRow> table;
        std::string error;
        // Row 42 is there before the bad text is parsed. In the first case the bad text begins
        // with a valid row 1, so a load that added rows as it went would show up in the count.
        ASSERT_TRUE(table.ParseData("\t42\tkept\ta\t1\t1\ttrue", "Enemy", &error));
        EXPECT_FALSE(table.ParseData(c.text, "Enemy", &error));
        EXPECT_EQ(error, c.error);
        // A failed load leaves what was there.
        EXPECT_EQ(table.Count(), 1u);
        EXPECT_NE(table.GetDataRow(42), nullptr);
    }
}

class DataTableTest : public TestSupport::FrameworkFixture {
protected:
    DataTableComponent& tables() { return *Get<DataTableComponent>(); }
};

TEST_F(DataTableTest, LoadsByRegisteredNameAndReportsSuccessAndFailure) {
    // Makes the row type creatable from a string; the lookup of a name that was not registered
    // gives null and an error.
    RegisterDataRowType<DRTestRow>("RunTime.DRTest");
    texts["Assets/DataTables/Test.txt"] = kGood;
    texts["Assets/DataTables/Bad.txt"] = "\t1\tc\ta\tfast\t1\ttrue";
    std::string error;
    EXPECT_EQ(tables().CreateDataTable("RunTime.DRNope", "", &error), nullptr);
    EXPECT_EQ(error, "Unknown type 'RunTime.DRNope'");
    IDataTable* table = tables().CreateDataTable("RunTime.DRTest", "", &error);
    ASSERT_NE(table, nullptr);
    // A second table of the same row type, told apart by its name. Both failing loads go to this
    // one, so they cannot disturb the rows of the first.
    IDataTable* other = tables().CreateDataTable<DRTestRow>("Other");
    std::vector<std::string> events, callbacks;
    Get<EventComponent>()->Subscribe<LoadDataTableSuccessEventArgs>(
        [&](void*, LoadDataTableSuccessEventArgs& e) { events.push_back("ok " + e.DataTableAssetName); });
    Get<EventComponent>()->Subscribe<LoadDataTableFailureEventArgs>(
        [&](void*, LoadDataTableFailureEventArgs& e) { events.push_back("fail " + e.ErrorMessage); });
    // The user data travels with the request and comes back in the callback: three rows and the
    // value 7 give "ok 3 7".
    tables().ReadData(table, "Assets/DataTables/Test.txt", 100, UserData(7),
                      [&](const std::string&, IDataTable& t, const UserData& u) {
                          callbacks.push_back("ok " + std::to_string(t.Count()) + " " +
                                              std::to_string(*u.Get<int>()));
                      });
    tables().ReadData(
        other, "Assets/DataTables/Bad.txt", 100, {}, {},
        [&](const std::string&, const std::string& e, const UserData&) { callbacks.push_back(e); });
    tables().ReadData(
        other, "Assets/DataTables/Missing.txt", 100, {}, {},
        [&](const std::string&, const std::string& e, const UserData&) { callbacks.push_back(e); });
    // Nothing has been parsed yet; the request waits for the next update.
    EXPECT_EQ(table->Count(), 0u);
    // Two frames, because the loads finish in an update and their events are queued for delivery
    // after that.
    Step(2);
    ASSERT_EQ(callbacks.size(), 3u);
    EXPECT_EQ(callbacks[0], "ok 3 7");
    // Here the asset path stands where a direct ParseData call puts the table name it was given.
    EXPECT_EQ(callbacks[1], "Assets/DataTables/Bad.txt:1: column 4 (Speed): 'fast' is not a number");
    EXPECT_NE(callbacks[2].find("Assets/DataTables/Missing.txt"), std::string::npos);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "ok Assets/DataTables/Test.txt");
    EXPECT_TRUE(log.ContainsError("Assets/DataTables/Bad.txt:1: column 4"));
    // Without a name the lookup finds the first table, not "Other". The 4 was written as "+4" in
    // the text.
    EXPECT_EQ(tables().GetDataTable<DRTestRow>()->GetDataRow(1)->Count, 4);
}

} // namespace
