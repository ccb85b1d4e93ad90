/*
 * Checks the map cell's sorted list of tile ids and the text table behind the table editor,
 * without starting the engine. The table is parsed from tab-separated text, edited by row and
 * column, and written back to a file. The edits in the main table test build on each other, so
 * their order matters.
 */
#include "QmTools/RunTime/TableEditor/QmTable.h"
#include "QmTools/RunTime/TileMap/GridTile.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace QmTools;

TEST(GridTile, AddRemoveAndOrder) {
    TileMap::GridTile t({0, 0}, {101, 500});
    EXPECT_TRUE(t.AddTileId(300));
    EXPECT_EQ(t.tileIdList, (std::vector<int>{101, 300, 500}));
    EXPECT_FALSE(t.AddTileId(300));
    EXPECT_TRUE(t.RemoveTileId(101));
    EXPECT_FALSE(t.RemoveTileId(101));
    // Cells sort by the second coordinate first, then by the first, so (1, 0) comes before (0, 1).
    std::vector<TileMap::GridTile> cells{TileMap::GridTile({1, 0}, {}), TileMap::GridTile({0, 1}, {}),
                                         TileMap::GridTile({0, 0}, {})};
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells[0].gridPos, TileMap::GridPos(0, 0));
    EXPECT_EQ(cells[1].gridPos, TileMap::GridPos(1, 0));
    EXPECT_EQ(cells[2].gridPos, TileMap::GridPos(0, 1));
}

TEST(QmTable, ParseEditAndSave) {
    Table::TextAsset a{"Sample", "a\tb\n\nc\n"};
    Table::QmTable t(&a);
    t.InitData();
    EXPECT_EQ(t.RowCount(), 4); // the final line break adds an empty row
    EXPECT_EQ(t.ColumnCount(), 2);
    EXPECT_EQ(t.GetValue(0, 1), "b");
    EXPECT_EQ(t.GetValue(1, 0), "");
    // Returns the indexes of the empty rows and leaves them in the table, which still has four.
    EXPECT_EQ(Table::QmTableExtensions::FilterEmptyRows(t), (std::vector<int>{1, 3}));

    t.AddRow(t.RowCount());
    EXPECT_EQ(t.RowCount(), 5);
    t.AddRow(0);
    EXPECT_EQ(t.GetValue(1, 0), "a");
    t.RemoveRow(0);
    // Swaps the two rows: "c" moves to the top and "a", "b" to row 2.
    t.ChangeRow(0, 2);
    EXPECT_EQ(t.GetValue(0, 0), "c");
    t.AddColumn(1);
    EXPECT_EQ(t.GetValue(2, 2), "b");
    t.RemoveColumn(1);
    EXPECT_EQ(t.GetValue(2, 1), "b");

    auto dir = std::filesystem::temp_directory_path() / "qb_qmtable";
    std::filesystem::remove_all(dir);
    // Only the folder is taken from this path; the file is named after the asset.
    t.SetTablePath((dir / "sub" / "ignored.txt").string());
    Table::QmTableExtensions::SaveTableToFile(t);
    std::ifstream f(dir / "sub" / "Sample.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    // Empty rows are left out, while the short row keeps a tab for its empty second cell.
    EXPECT_EQ(ss.str(), "c\t\na\tb");
    std::filesystem::remove_all(dir);
}

TEST(QmTable, CellDicParsesTheTextOnFirstUse) {
    Table::TextAsset a{"Sample", "a\tb\nc"};
    Table::QmTable t(&a);
    // Three cells, not four: the short second row is not padded.
    EXPECT_EQ(t.CellDic().size(), 3u);
    EXPECT_EQ(t.GetValue(1, 0), "c");
    EXPECT_EQ(t.RowCount(), 2);
    t.SetValue(0, 0, "edited"); // later uses keep the edits
    EXPECT_EQ(t.CellDic().at({0, 0}).value, "edited");
}
