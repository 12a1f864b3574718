/*
 * Pins down how a row's joined text becomes cells and how a stage answers questions about levels
 * and columns. The row tests compare the cell visitors and the caching GetColumns with one table
 * of expected cells, then cover late changes, absent text and wrongly typed JSON members. The
 * stage tests build stages directly from factory objects, without going through rows, and check
 * level limits, column lookup at and beyond the edges, and what survives a move.
 */
#include "definitions/Stage.h"
#include "definitions/GridObjectFactory.h"
#include "definitions/StageRow.h"

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Definitions;

TEST(StageRow, SplitKeepsEveryCellOnce)
{
    struct Case {
        const char* join;
        std::vector<std::string> cells;
    };
    // Cells are separated, not terminated: n separators give n + 1 cells, so "C;;H;" has four and
    // an empty join has one empty cell. Spaces belong to the cell and are kept.
    const Case cases[] = {
        {"C;;H;", {"C", "", "H", ""}},
        {"", {""}},
        {"A1", {"A1"}},
        {";", {"", ""}},
        {";C", {"", "C"}},
        {" C ;F", {" C ", "F"}},
        {";;;", {"", "", "", ""}},
        {"C;;", {"C", "", ""}},
        {"AF;C1;HP;", {"AF", "C1", "HP", ""}},
        // Runs of separators around eight, the width they are stepped over in.
        {";;;;;;;;C", {"", "", "", "", "", "", "", "", "C"}},
        {";;;;;;;C;", {"", "", "", "", "", "", "", "C", ""}},
        {"C;;;;;;;;", {"C", "", "", "", "", "", "", "", ""}},
        {";;;;;;;;;;;;;;;;", std::vector<std::string>(17)},
        {"HP;;;;;;;;;A1;;;;;;;;;F", {"HP", "", "", "", "", "", "", "", "", "A1", "", "", "", "", "", "", "", "", "F"}},
        {"C1C1C1C1C1;;;;;;;;", {"C1C1C1C1C1", "", "", "", "", "", "", "", ""}},
    };
    // A packaged row is hundreds of cells wide, longer than any cell buffer would hold.
    std::string longJoin;
    std::vector<std::string> longCells;
    for (int i = 0; i < 600; ++i) {
        // Filled cells stand at uneven distances: index 0 gives "C", 11 gives "A1", and 77, a
        // multiple of both, gives "C" because seven is tested first.
        longCells.push_back(i % 7 == 0 ? "C" : i % 11 == 0 ? "A1" : "");
        // The cell is pushed before its text is appended, and only the first goes without a
        // separator, so 600 cells are joined by 599 separators.
        longJoin += (i == 0 ? "" : ";") + longCells.back();
    }
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The case keeps only a pointer into longJoin, which must therefore stay alive and unchanged
    // until the loop below is done.
    all.push_back({longJoin.c_str(), longCells});
    for (const Case& c : all) {
        std::vector<std::string> visited;
        StageRow::ForEachCell(c.join, [&](std::string_view cell, std::size_t index) {
            // The index must equal the number of cells seen so far, which proves that empty cells
            // are visited too and that none is skipped or out of order.
            EXPECT_EQ(index, visited.size()) << c.join;
            visited.emplace_back(cell);
        });
        EXPECT_EQ(visited, c.cells) << c.join;

        std::vector<std::pair<std::size_t, std::string>> filled;
        StageRow::ForEachFilledCell(c.join,
            [&](std::string_view cell, std::size_t index) { filled.emplace_back(index, cell); });
        std::vector<std::pair<std::size_t, std::string>> expectedFilled;
        // Filled cells keep the index they have among all cells: "C;;H;" is expected to give "C"
        // at 0 and "H" at 2, not at 1.
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            if (!c.cells[i].empty()) {
                expectedFilled.emplace_back(i, c.cells[i]);
            }
        }
        EXPECT_EQ(filled, expectedFilled) << c.join;

        StageRow row;
        row.columnJoin = c.join;
        // A count of -1 marks a row that has not been split yet; GetColumns replaces it with the
        // real number of cells.
        EXPECT_EQ(row.columnCount, -1);
        EXPECT_EQ(row.GetColumns(), c.cells) << c.join;
        EXPECT_EQ(row.columnCount, static_cast<std::int32_t>(c.cells.size())) << c.join;
    }
}

TEST(StageRow, SplitsOnlyOnFirstUse)
{
    StageRow row;
    row.columnJoin = "C;H";
    (void)row.GetColumns();
    // The first call keeps its cells, so a later change to columnJoin goes unnoticed. Code that
    // edits the text must do so before anything asks for the columns.
    row.columnJoin = "F";
    EXPECT_EQ(row.GetColumns(), (std::vector<std::string>{"C", "H"}));
}

TEST(StageRow, WithoutColumnJoinItCannotBeSplit)
{
    // Absent text is not the same as empty text: "" splits into one empty cell, while a row that
    // never received a columnJoin throws.
    StageRow missing;
    EXPECT_THROW((void)missing.GetColumns(), std::invalid_argument);
    StageRow null;
    // A JSON null loads without error and counts as absent, and the unknown member is ignored; the
    // failure comes only when the columns are asked for.
    from_json(ParseRecordJson(R"({"id":3,"columnJoin":null,"extra":1})"), null);
    EXPECT_EQ(null.id, 3);
    EXPECT_THROW((void)null.GetColumns(), std::invalid_argument);
}

TEST(StageRow, WrongTypesNameTheMember)
{
    StageRow row;
    // Caught by hand because the test looks inside the error. FAIL ends the test if nothing was
    // thrown.
    try {
        from_json(ParseRecordJson(R"({"id":"one"})"), row);
        FAIL();
    } catch (const RecordFieldError& error) {
        EXPECT_EQ(error.Field, "id");
    }
    EXPECT_THROW(from_json(ParseRecordJson(R"({"columnJoin":5})"), row), RecordFieldError);
    EXPECT_THROW(from_json(ParseRecordJson(R"({"minLevel":1.5})"), row), RecordFieldError);
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would turn into 0, so it has to
    // be refused rather than narrowed.
    EXPECT_THROW(from_json(ParseRecordJson(R"({"maxLevel":4294967296})"), row), RecordFieldError);
}

TEST(Stage, LevelRangeIsInclusiveAndOpenAt999999)
{
    struct Case {
        std::int32_t minLevel, maxLevel, level;
        bool serves;
    };
    // Both limits belong to the range, so 3..3 serves level 3 alone. A maximum of 999999 means no
    // upper limit and serves 2000000, whereas 999998 is an ordinary limit and refuses 999999.
    const Case cases[] = {
        {3, 3, 3, true},
        {3, 3, 2, false},
        {3, 3, 4, false},
        {0, 2, 0, true},
        {0, 2, 2, true},
        {5, 999999, 5, true},
        {5, 999999, 4, false},
        {5, 999999, 2000000, true},
        {5, 999998, 999999, false},
    };
    for (const Case& c : cases) {
        const Stage stage(1, c.minLevel, c.maxLevel, {}, 0);
        EXPECT_EQ(stage.IsForLevel(c.level), c.serves) << c.minLevel << ".." << c.maxLevel << " level " << c.level;
    }
}

TEST(Stage, ObjectsOfAColumnInGridOrder)
{
    const GridObjectFactory factory;
    // Create takes the code, then row and column. Column 2 holds objects in rows 0 and 4, column 1
    // holds none, and "F" stands in column 9, which is also the grid length passed last.
    const Stage stage(7, 0, 1,
        {factory.Create("C", 0, 2), factory.Create("H", 1, 0), factory.Create("W", 4, 2), factory.Create("F", 2, 9)},
        9);
    const auto column2 = stage.GetObjectForColumn(2);
    ASSERT_EQ(column2.size(), 2U);
    EXPECT_EQ(column2[0]->TypeConst(), "C");
    EXPECT_EQ(column2[1]->TypeConst(), "W");
    EXPECT_TRUE(stage.GetObjectForColumn(1).empty());
    EXPECT_TRUE(stage.GetObjectForColumn(10).empty());
    EXPECT_TRUE(stage.GetObjectForColumn(-1).empty());
    // The largest 32-bit value: a lookup that computed column + 1 in that type would overflow
    // here.
    EXPECT_TRUE(stage.GetObjectForColumn(2147483647).empty());
    EXPECT_EQ(stage.ObjectsInColumn(9).size(), 1U);
    ASSERT_EQ(stage.ObjectsInColumn(0).size(), 1U);
    EXPECT_EQ(stage.ObjectsInColumn(0)[0]->TypeConst(), "H");
    EXPECT_TRUE(Stage(1, 0, 0, {}, 0).ObjectsInColumn(0).empty());
    // An object left of the grid stays in the full list but turns up in no column; in particular
    // it is not counted into column 0.
    const Stage offGrid(2, 0, 0, {factory.Create("C", 0, -1), factory.Create("H", 1, 1)}, 1);
    EXPECT_EQ(offGrid.GridObjects().size(), 2U);
    EXPECT_TRUE(offGrid.ObjectsInColumn(0).empty());
    EXPECT_EQ(offGrid.ObjectsInColumn(1).size(), 1U);
    EXPECT_EQ(stage.RowCount(), 5);
    EXPECT_EQ(stage.ColumnCount(), 9);

    // A column's range reads the objects themselves, so it survives the stage being moved.
    Stage source = stage;
    const auto taken = source.ObjectsInColumn(2);
    const Stage moved(std::move(source));
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[1]->TypeConst(), "W");
    EXPECT_EQ(moved.ObjectsInColumn(2)[0]->TypeConst(), "C");
    // The move above took from a copy, so this stage still holds its four objects.
    EXPECT_EQ(stage.ToString(),
        "{id: 7, minLevel: 0, maxLevel: 1, gridLength: 9, gridObjects: [{GridObject type: C, row: 0, column: 2}, "
        "{GridObject type: H, row: 1, column: 0}, {GridObject type: W, row: 4, column: 2}, "
        "{GridObject type: F, row: 2, column: 9}]}");
}

} // namespace
