#include "definitions/GridObject.h"
#include "definitions/GridObjectFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace Corvane::Definitions;

struct CodeCase {
    const char* code;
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
        const Corvane::Definitions::IGridObject& made = *object;
        EXPECT_EQ(typeid(made), c.type) << c.code;
        EXPECT_EQ(object->TypeConst(), c.code);
        EXPECT_EQ(object->SpawnRow(), 3);
        EXPECT_EQ(object->SpawnColumn(), 17);
        EXPECT_TRUE(GridObjectFactory::IsKnownType(c.code));
    }
    EXPECT_EQ(GridObject::AllTypes.size(), std::size(cases));
}

TEST(GridObjectFactory, CodesOutsideTheTableAreRejectedWithTheirCode)
{
    const GridObjectFactory factory;
    for (const char* code : {"c", "", " C", "C ", "hp", "X", "F;"}) {
        try {
            (void)factory.Create(code, 0, 0);
            FAIL() << "accepted '" << code << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("unknown grid object type: ") + code);
        }
        EXPECT_FALSE(GridObjectFactory::IsKnownType(code));
    }
}

TEST(GridObject, LogText) { EXPECT_EQ(Wasabi(4, 12).ToString(), "{GridObject type: W, row: 4, column: 12}"); }

} // namespace
