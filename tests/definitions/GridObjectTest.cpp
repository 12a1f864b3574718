/*
 * Pins the mapping from type codes to grid object classes, and checks that single creation,
 * collected placement and IsKnownType agree on it. One table of cases drives Create first and then
 * Place followed by CreateAll; a list of near misses must be refused by Create, Place and
 * IsKnownType alike.
 */
#include "definitions/GridObject.h"
#include "definitions/GridObjectFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace Corvane::Definitions;

struct CodeCase {
    const char* code;
    // A reference is enough, since the objects that typeid yields live until the program ends.
    const std::type_info& type;
};

TEST(GridObjectFactory, EachCodeMakesItsClassAtTheCell)
{
    const CodeCase cases[] = {{"C", typeid(Coin)}, {"C1", typeid(FloatingCoin)}, {"H", typeid(Hole)},
        {"HP", typeid(Health)}, {"CM", typeid(CoinMagent)}, {"W", typeid(Wasabi)}, {"S", typeid(Shield)},
        {"A1", typeid(ObstacleOne)}, {"AF", typeid(FloatingObstacle)}, {"F", typeid(FinishLine)}};
    const GridObjectFactory factory;
    for (const CodeCase& c : cases) {
        const auto object = factory.Create(c.code, 3, 17);
        // Through a reference to the polymorphic interface typeid gives the class of the object
        // itself, for the first case Coin, and not the declared type.
        const Corvane::Definitions::IGridObject& made = *object;
        EXPECT_EQ(typeid(made), c.type) << c.code;
        EXPECT_EQ(object->TypeConst(), c.code);
        EXPECT_EQ(object->SpawnRow(), 3);
        EXPECT_EQ(object->SpawnColumn(), 17);
        EXPECT_TRUE(GridObjectFactory::IsKnownType(c.code));
    }
    // Equal counts mean that a code added to AllTypes needs a row in the cases too.
    EXPECT_EQ(GridObject::AllTypes.size(), std::size(cases));

    // Made all at once, in one block, each object is of its class at its cell, in placement order.
    std::vector<GridObjectFactory::Placement> placements;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Rows repeat from 0 to 4 while columns run on, so object 7 sits at row 2, column 7, and a
        // swap of the two would show.
        factory.Place(placements, cases[i].code, static_cast<std::int32_t>(i % 5), static_cast<std::int32_t>(i));
    }
    const auto objects = GridObjectFactory::CreateAll(placements);
    ASSERT_EQ(objects.size(), std::size(cases));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Corvane::Definitions::IGridObject& made = *objects[i];
        EXPECT_EQ(typeid(made), cases[i].type) << cases[i].code;
        EXPECT_EQ(made.TypeConst(), cases[i].code);
        EXPECT_EQ(made.SpawnRow(), static_cast<std::int32_t>(i % 5));
        EXPECT_EQ(made.SpawnColumn(), static_cast<std::int32_t>(i));
    }
    EXPECT_TRUE(GridObjectFactory::CreateAll({}).empty());
}

TEST(GridObjectFactory, CodesOutsideTheTableAreRejectedWithTheirCode)
{
    const GridObjectFactory factory;
    // Codes of one and two bytes are matched as numbers; the cases near them must still miss. (A message
    // is read up to the first NUL byte.)
    const std::vector<std::string> codes{"c", "", " C", "C ", "hp", "X", "F;", "C1x", "HPHP", "1C", "FF",
        std::string("C\0", 2)};
    // The last code has two bytes, C and NUL, so it must not pass for C; c_str() cuts it at the
    // NUL, and the expected message ends in a plain C.
    for (const std::string& code : codes) {
        try {
            (void)factory.Create(code, 0, 0);
            FAIL() << "accepted '" << code << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "unknown grid object type: " + std::string(code.c_str()));
        }
        std::vector<GridObjectFactory::Placement> placements;
        try {
            factory.Place(placements, code, 0, 0);
            FAIL() << "placed '" << code << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "unknown grid object type: " + std::string(code.c_str()));
        }
        // A refused code must leave the list as it was.
        EXPECT_TRUE(placements.empty());
        EXPECT_FALSE(GridObjectFactory::IsKnownType(code));
    }
}

TEST(GridObject, LogText) { EXPECT_EQ(Wasabi(4, 12).ToString(), "{GridObject type: W, row: 4, column: 12}"); }

} // namespace
