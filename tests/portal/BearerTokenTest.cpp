/*
 * Checks one token against a table of header values: the scheme may differ in case and in the
 * number of spaces after it, while the token has to match in full, letter case included.
 */
#include "portal/BearerToken.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Portal::BearerToken;

TEST(BearerToken, AcceptsOnlyTheBearerSchemeWithTheWholeToken)
{
    const BearerToken token("AbCdEfGhIjKlMnOpQrStUvWxYz");
    struct Case {
        const char* name;
        const char* header;
        bool accepted;
    };
    const Case cases[] = {
        {"the token", "Bearer AbCdEfGhIjKlMnOpQrStUvWxYz", true},
        {"the scheme in another case", "bearer AbCdEfGhIjKlMnOpQrStUvWxYz", true},
        {"more than one space", "Bearer   AbCdEfGhIjKlMnOpQrStUvWxYz", true},
        {"no header", "", false},
        {"the scheme alone", "Bearer", false},
        {"the scheme and a space", "Bearer ", false},
        {"the token without a scheme", "AbCdEfGhIjKlMnOpQrStUvWxYz", false},
        {"another scheme", "Basic AbCdEfGhIjKlMnOpQrStUvWxYz", false},
        {"a scheme that starts alike", "BearerX AbCdEfGhIjKlMnOpQrStUvWxYz", false},
        {"the token in another case", "Bearer abcdefghijklmnopqrstuvwxyz", false},
        {"a prefix of the token", "Bearer AbCdEfGhIjKlMnOpQrStUvWxY", false},
        {"the token and more", "Bearer AbCdEfGhIjKlMnOpQrStUvWxYz1", false},
        {"another token", "Bearer ZyXwVuTsRqPoNmLkJiHgFeDcBa", false},
    };
    // Every row runs even after a failure, and the row's name tells which header was judged
    // wrongly.
    for (const Case& c : cases) {
        EXPECT_EQ(token.Accepts(c.header), c.accepted) << c.name;
    }
}

// The refusal comes from the constructor, so an object with an empty token never exists and
// Accepts needs no case for it.
TEST(BearerToken, RefusesToGuardWithAnEmptyToken) { EXPECT_THROW(BearerToken(""), std::invalid_argument); }

} // namespace
