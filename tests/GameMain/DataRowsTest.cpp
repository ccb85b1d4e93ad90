/*
 * Checks that table rows parse from tab-separated text and from their binary form with the same
 * result, and that both refuse bad input with an error that names the column. Text is parsed first
 * and written with ToBytes, and those bytes are parsed again from inside a larger buffer. The last
 * test covers the helpers below the rows: vectors, colours, dates and variable-length integers.
 * Parsing a row or reading past the end reports through a flag and an error string, while the text
 * helpers and property getters throw.
 */
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace RunTime;

TEST(DataRows, TextColumnsQuotesAndExtraColumns) {
    DREnemy e;
    std::string err;
    // Columns count from 0, and the empty text before the first tab is column 0, so the id is
    // column 1. Quotes around a field are dropped, the space before 3.5 is accepted, and the
    // trailing tab makes an extra empty column that is ignored.
    ASSERT_TRUE(e.ParseDataRow(
        "\t400\tpistol guard\t\"400\"\t0\t0\tAssets/Sel.prefab\t\"2|5\"\t\" 3.5\"\t1\t6\t4\t20\t8\t3\t",
        &err))
        << err;
    EXPECT_EQ(e.Id(), 400);
    EXPECT_EQ(e.SkinID, 400);
    EXPECT_TRUE(e.HasPatrolRange);
    EXPECT_EQ(e.PatrolRangeValue, Engine::Vector2(2, 5));
    EXPECT_FLOAT_EQ(e.PatrolSpeed, 3.5f);
    EXPECT_EQ(e.ConcentrateFireRange, 3);

    DREnemy bad;
    // The range "2|x" comes before the speed "fast", but the error names PatrolSpeed: a bad part
    // of a range does not fail the row, a bad number does.
    EXPECT_FALSE(bad.ParseDataRow("\t401\t\t1\t2\t3\tsel\t2|x\tfast\t1\t6\t4\t20\t8\t3", &err));
    EXPECT_NE(err.find("PatrolSpeed"), std::string::npos) << err;
    EXPECT_FALSE(bad.ParseDataRow("\t401\t\t1\t2", &err)); // too few columns

    DREnemy range;
    // In "x|4|9" the unreadable part counts as 0 and the third part is ignored, which gives (0,
    // 4).
    ASSERT_TRUE(range.ParseDataRow("\t402\t\t1\t2\t3\tsel\tx|4|9\t1\t1\t6\t4\t20\t8\t3", &err)) << err;
    EXPECT_EQ(range.PatrolRangeValue, Engine::Vector2(0, 4));
    // A single number without a separator is no range. The same object is parsed again, so the
    // flag must follow this line and not the one before.
    ASSERT_TRUE(range.ParseDataRow("\t402\t\t1\t2\t3\tsel\t7\t1\t1\t6\t4\t20\t8\t3", &err)) << err;
    EXPECT_FALSE(range.HasPatrolRange);
}

// Sound has Loop in column 5 and Volume in column 6; UISound has them the other way round. Reusing
// one order for both would read 0.8 as a flag. The test also shows that "TRUE" in capitals is
// accepted.
TEST(DataRows, SoundAndUISoundColumnOrdersDiffer) {
    DRSound s;
    DRUISound u;
    std::string err;
    ASSERT_TRUE(s.ParseDataRow("\t3002\t\tAssets/a.ogg\t64\tTRUE\t0.8\t0\t10", &err)) << err;
    ASSERT_TRUE(u.ParseDataRow("\t10000\t\tAssets/b.ogg\t64\t0.8\tfalse", &err)) << err;
    EXPECT_TRUE(s.Loop);
    EXPECT_FLOAT_EQ(s.Volume, 0.8f);
    EXPECT_FALSE(u.Loop);
    EXPECT_FLOAT_EQ(u.Volume, 0.8f);
}

TEST(DataRows, PropertyArrays) {
    DRProps p;
    std::string err;
    ASSERT_TRUE(p.ParseDataRow("\t10000\tgem\t0.5\t12\t3\t8\t0", &err)) << err;
    EXPECT_EQ(p.PropertyCount(), 5);
    // Ids run one ahead of positions: id 4 is the fourth value, 8, which sits at position 3. So 5
    // is already out of range for GetPropertyAt, and 6 is for GetProperty.
    EXPECT_FLOAT_EQ(p.GetProperty(4), 8);
    EXPECT_FLOAT_EQ(p.GetPropertyAt(0), 0.5f);
    struct Bad {
        std::function<void()> call;
        const char* message;
    } bad[] = {{[&] { p.GetProperty(6); }, "GetProperty with invalid id '6'."},
               {[&] { p.GetPropertyAt(5); }, "GetPropertyAt with invalid index '5'."},
               {[&] { p.GetPropertyAt(-1); }, "GetPropertyAt with invalid index '-1'."}};
    for (auto& b : bad) {
        try {
            b.call();
            // Reached only when the call did not throw.
            ADD_FAILURE() << b.message;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}

namespace {
// Parses the text, writes it as bytes, reads those back and compares the bytes of both rows, so no
// row type needs its own comparison. An ASSERT leaves only this helper, and the caller goes on
// with the next row type.
template <class Row> void ExpectBinaryRoundTrip(const std::string& line) {
    Row text;
    std::string err;
    ASSERT_TRUE(text.ParseDataRow(line, &err)) << err;
    auto bytes = text.ToBytes();
    // Read from inside a larger buffer: the start index and length are honoured.
    std::vector<std::uint8_t> buf(3, 0xAA);
    buf.insert(buf.end(), bytes.begin(), bytes.end());
    buf.push_back(0xAA);
    Row bin;
    ASSERT_TRUE(bin.ParseDataRow(buf.data(), 3, bytes.size(), &err)) << err;
    EXPECT_EQ(bin.ToBytes(), bytes) << line;
    EXPECT_EQ(bin.Id(), text.Id());
    Row shortRow;
    // One byte less must fail although the buffer holds more data, so the reader has to stop at
    // the given length and not at the end of the buffer.
    EXPECT_FALSE(shortRow.ParseDataRow(buf.data(), 3, bytes.size() - 1, &err)) << line;
}
} // namespace

TEST(DataRows, BinaryErrorsNameTableRowAndColumnAndRefuseWhatTextRefuses) {
    // Builds a LimitedTimeLevel row by hand: the id, then the float. Text column 2 has no bytes in
    // this form, yet errors keep the text numbering, so the float is column 3.
    auto bytesOf = [](float f) {
        BinaryRowWriter w;
        w.Write7BitEncodedInt(5);
        w.WriteSingle(f);
        return w.Bytes();
    };
    // {5, 0, 0} has an id but only two of the float's four bytes. {0x80} announces another byte
    // that never comes, so the id itself is unknown and shows as "?".
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {bytesOf(std::numeric_limits<float>::quiet_NaN()),
         "LimitedTimeLevel row 5 at byte 0: column 3 (TotalTime): not a finite number"},
        {bytesOf(-std::numeric_limits<float>::infinity()),
         "LimitedTimeLevel row 5 at byte 0: column 3 (TotalTime): not a finite number"},
        {{5, 0, 0}, "LimitedTimeLevel row 5 at byte 0: column 3 (TotalTime): binary row ends early"},
        {{0x80}, "LimitedTimeLevel row ? at byte 0: column 1 (Id): binary row ends early"},
    };
    for (auto& c : cases) {
        DRLimitedTimeLevel row;
        std::string err;
        EXPECT_FALSE(row.ParseDataRow(c.bytes.data(), 0, c.bytes.size(), &err));
        EXPECT_EQ(err, c.error);
    }
    DREnemy text;
    std::string err;
    ASSERT_TRUE(text.ParseDataRow("\t400\t\t400\t1\t2\tAssets/s.prefab\t2|5\t3.5\t1\t6\t4\t20\t8\t3", &err));
    auto bytes = text.ToBytes();
    // Seven bytes of padding move the row, and the error must give that start, byte 7. The length
    // drops the padding and one byte more (size - 8), which cuts off the single byte of the last
    // column.
    bytes.insert(bytes.begin(), 7, 0);
    DREnemy cut;
    EXPECT_FALSE(cut.ParseDataRow(bytes.data(), 7, bytes.size() - 8, &err));
    EXPECT_EQ(err, "Enemy row 400 at byte 7: column 14 (ConcentrateFireRange): binary row ends early");
}

TEST(DataRows, BinaryFormatMatchesText) {
    ExpectBinaryRoundTrip<DRBullet>("\t1\t\tAssets/b.prefab\tBullet\tAssets/b.svg");
    ExpectBinaryRoundTrip<DREffect>("\t3\t\tAssets/e.prefab\tSmokeEffect\tEffectData\t1.5\ta\tb\tc\td");
    ExpectBinaryRoundTrip<DREnemy>("\t400\t\t400\t1\t2\tAssets/s.prefab\t2|5\t3.5\t1\t6\t4\t20\t8\t3");
    ExpectBinaryRoundTrip<DREnemyFOV>("\t1\t\tFov\tFov\tmat\t30\t40\t60\t0.1");
    ExpectBinaryRoundTrip<DREnemySkin>("\t400\t\tEnemyBody\tEnemy\tGuardPistol");
    ExpectBinaryRoundTrip<DREnemyWeapon>(
        "\t1\t\tAssets/w.prefab\tWeapon\t1\t1\t3001\tPistol\t10\t5\t30\t1.2\t1\t40");
    ExpectBinaryRoundTrip<DREntityAssets>("\t601\t\tAssets/d.prefab\tDoor");
    ExpectBinaryRoundTrip<DRGameTask>("\t1\t\t500\t100\t3");
    ExpectBinaryRoundTrip<DRLevel>("\t-1\t\tAssets/l.asset"); // negative ids take five bytes
    ExpectBinaryRoundTrip<DRLimitedTimeLevel>("\t5\t\t60.5");
    ExpectBinaryRoundTrip<DRPlayerSkin>("\t0\t\tPlayer\tPlayer\tSkin0\t0\t1\t2\t3\t4\t5\t6\t7");
    ExpectBinaryRoundTrip<DRProps>("\t10000\t\t0.5\t12\t3\t8\t0");
    ExpectBinaryRoundTrip<DRReward>("\t45\t\t1\t10\t200");
    ExpectBinaryRoundTrip<DRShell>("\t1\t\tAssets/s.prefab\tAssets/s.svg");
    ExpectBinaryRoundTrip<DRTileInfo>("\t220\t\tSolidWall\tWallData\t1\t100\tfalse");
    ExpectBinaryRoundTrip<DRTileStyle>("\t0\t\tAssets/t.asset");
    ExpectBinaryRoundTrip<DRMusic>("\t1\t\tAssets/m.ogg");
    ExpectBinaryRoundTrip<DRSound>("\t3002\t\tAssets/a.ogg\t64\ttrue\t0.8\t0\t10");
    ExpectBinaryRoundTrip<DRUISound>("\t10000\t\tAssets/b.ogg\t64\t0.8\tfalse");
    ExpectBinaryRoundTrip<DRUIForm>("\t1\t\tMenuForm\tDefault\tfalse\ttrue");
    ExpectBinaryRoundTrip<DRScene>("\t1\t\tMain\t1");
    ExpectBinaryRoundTrip<DRThruster>("\t1\t\t2.5");
}

TEST(DataTableExtension, ParseHelpers) {
    EXPECT_EQ(DataTableExtension::ParseVector3("1,2.5,-3"), Engine::Vector3(1, 2.5f, -3));
    auto c = DataTableExtension::ParseColor32("255,0,128,64");
    EXPECT_EQ(c.b, 128);
    EXPECT_THROW(DataTableExtension::ParseVector2("1"), std::invalid_argument);
    // 256 does not fit the 0 to 255 range of a colour component and is refused, not wrapped.
    EXPECT_THROW(DataTableExtension::ParseColor32("256,0,0,0"), std::invalid_argument);

    // The binary forms read the same components in order.
    std::vector<std::uint8_t> bytes{255, 0, 128, 64};
    for (float f : {1.0f, 2.5f, -3.0f}) {
        BinaryRowWriter fw;
        fw.WriteSingle(f);
        bytes.insert(bytes.end(), fw.Bytes().begin(), fw.Bytes().end());
    }
    // The date is stored lowest byte first: 0x10 comes first and 0x01 last, which reads as
    // 0x0100000000000010.
    for (int i = 0; i < 8; ++i)
        bytes.push_back(i == 0 ? 0x10 : (i == 7 ? 0x01 : 0));
    BinaryRowReader r(bytes.data(), bytes.size());
    std::string err;
    auto c32 = BinaryReaderExtension::ReadColor32(r);
    EXPECT_EQ(c32.r, 255);
    EXPECT_EQ(c32.b, 128);
    EXPECT_EQ(c32.a, 64);
    EXPECT_EQ(BinaryReaderExtension::ReadVector3(r), Engine::Vector3(1, 2.5f, -3));
    EXPECT_EQ(BinaryReaderExtension::ReadDateTime(r), 0x0100000000000010LL);
    EXPECT_TRUE(r.Ok(&err));
    BinaryReaderExtension::ReadVector2(r); // past the end
    EXPECT_FALSE(r.Ok(&err));

    // Each byte carries seven bits, lowest first, and its top bit says that another follows: 0x80
    // 0x01 is 0 + (1 << 7) = 128. Four bytes give 28 bits, so the fifth may add only four: 0x0f
    // completes 32 ones, which is -1, and 0x1f is one bit too many.
    struct Varint {
        std::vector<std::uint8_t> bytes;
        bool ok;
        int value;
    } varints[] = {{{0x7f}, true, 127},
                   {{0x80, 0x01}, true, 128},
                   {{0xff, 0xff, 0xff, 0xff, 0x0f}, true, -1},
                   {{0xff, 0xff, 0xff, 0xff, 0x1f}, false, 0}, // more than 32 bits
                   {{0x80, 0x80}, false, 0}};                  // ends inside the number
    for (auto& v : varints) {
        BinaryRowReader vr(v.bytes.data(), v.bytes.size());
        int got = vr.Read7BitEncodedInt();
        EXPECT_EQ(vr.Ok(&err), v.ok) << v.value;
        // After a failed read the number means nothing, so the 0 in those cases is not compared.
        if (v.ok) {
            EXPECT_EQ(got, v.value);
        }
    }
}
