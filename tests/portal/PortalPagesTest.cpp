/*
 * Checks the portal's HTML as plain strings, with no server involved. EscapeHtml is tested by
 * itself, then Top and User get names made of markup, and the other tests look for wording and
 * fragments that the pages must contain. Entries are written as rank, device id, name and score,
 * and the number passed beside them is the player total shown on the page.
 */
#include "portal/PortalPages.h"
#include "portal/Html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Portal::BoardEntry;
using Portal::PlayerStanding;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(Html, EscapesEveryCharacterThatCanEndTextOrAnAttribute)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // "&lt;" must become "&amp;lt;" so that a name holding that text is shown as typed. The
    // ampersand that escaping adds must not be escaped again: "<" gives "&lt;", not "&amp;lt;".
    // Bytes outside ASCII pass unchanged.
    const Case cases[] = {
        {"Wasabi4711", "Wasabi4711"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {R"(" onmouseover="x)", "&quot; onmouseover=&quot;x"},
        {"it's", "it&#39;s"},
        {"&lt;", "&amp;lt;"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Portal::EscapeHtml(c.text), c.escaped) << c.text;
    }
}

// Names are player input: whatever a name holds, it must arrive in the page as text.
TEST(PortalPages, ShowPlayersNamesAsText)
{
    const std::vector<BoardEntry> entries{{1, "d1", "<script>alert(1)</script>", 900}, {2, "d2", "<b>bold</b>", 800},
        {3, "d3", "\"><img src=x onerror=alert(1)>", 700}};
    // The three names fill the player's own place and the neighbours above and below, so each of
    // these positions on the user page is tested.
    PlayerStanding standing{entries[1], {entries[0]}, {entries[2]}};
    for (const std::string& page : {Portal::PortalPages::Top(entries, 3), Portal::PortalPages::User(standing, 3)}) {
        EXPECT_THAT(page, Not(HasSubstr("<script>alert")));
        EXPECT_THAT(page, Not(HasSubstr("<b>bold")));
        EXPECT_THAT(page, Not(HasSubstr("<img")));
        // The checks above would also pass if the names were left out, so the escaped forms must
        // be present.
        EXPECT_THAT(page, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
        EXPECT_THAT(page, HasSubstr("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"));
    }
}

TEST(PortalPages, TopPageListsRankNameAndScoreInBoardOrder)
{
    const std::string page = Portal::PortalPages::Top(
        {{1, "a", "Nori", 1500}, {2, "b", "Tobiko", 1200}, {3, "c", "", 90}}, 3);
    const std::size_t nori = page.find("Nori");
    const std::size_t tobiko = page.find("Tobiko");
    // npos is the largest value, so a missing "Tobiko" would otherwise pass the order check below.
    ASSERT_NE(nori, std::string::npos);
    ASSERT_NE(tobiko, std::string::npos);
    EXPECT_LT(nori, tobiko);
    // The bdi element keeps a name written right to left from disturbing the text around it.
    EXPECT_THAT(page,
        HasSubstr(
            R"(<span class="medal">1</span></td><td class="name"><bdi>Nori</bdi></td><td class="score">1500</td>)"));
    EXPECT_THAT(page, HasSubstr("no name")) << "an empty name is shown as such, not as an empty cell";
    EXPECT_THAT(page, HasSubstr("3 players on the board"));
    EXPECT_THAT(page, HasSubstr(R"(name="viewport")")) << "phones need the viewport to read the page";
    EXPECT_THAT(Portal::PortalPages::Top({}, 0), HasSubstr("No scores yet"));
}

TEST(PortalPages, UserPageMarksThePlayerAmongTheNeighbours)
{
    const PlayerStanding standing{{5, "me", "Me", 400}, {{4, "up", "Up", 450}}, {{6, "down", "Down", 300}}};
    // A total of 1 does not fit the three rows, but it brings out the singular "1 player".
    const std::string page = Portal::PortalPages::User(standing, 1);
    EXPECT_THAT(page, HasSubstr("#5"));
    EXPECT_THAT(page, HasSubstr("400 points"));
    EXPECT_THAT(page, HasSubstr("of 1 player on the board"));
    EXPECT_THAT(page, HasSubstr(R"(<tr class="you"><td class="rank"><span class="medal">5</span>)"));
    EXPECT_LT(page.find("Up"), page.find("Down"));
}

TEST(PortalPages, LicenceAndPrivacySayWhatIsStored)
{
    for (const std::string& page : {Portal::PortalPages::Eula(), Portal::PortalPages::Privacy()}) {
        for (const char* kept : {"name", "device id", "score", "reward videos", "purchases"}) {
            EXPECT_THAT(page, HasSubstr(kept));
        }
    }
    const std::string privacy = Portal::PortalPages::Privacy();
    // The search is case-sensitive, so these capitalised phrases are not met by the lower-case
    // words above.
    for (const char* kept : {"A name", "A device id", "Scores", "A view count", "Revenue"}) {
        EXPECT_THAT(privacy, HasSubstr(kept));
    }
}

} // namespace
