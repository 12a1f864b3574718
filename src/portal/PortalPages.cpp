/*
 * Builds the portal's web pages as complete HTML strings from board data the caller has already
 * read; nothing here reaches the store. Each page function makes its own body and hands it to
 * Document, which adds the head, banner and footer they share. The two board pages build their
 * bodies from Row and Table. Text from players is escaped once, in NameHtml, and everything after
 * that passes ready HTML along, so a new piece of outside text must be escaped before it joins a
 * body. The style sheet is separate and is tied to the pages by its class names.
 */
#include "portal/PortalPages.h"

#include "portal/Html.h"

#include <fmt/format.h>

namespace Portal::PortalPages {

namespace {

// The game's palette: sky gradient behind, cream cards with plum outlines, orange buttons, gold for
// the best places.
constexpr std::string_view Css =
    R"css(@font-face{font-family:"Zarezora Sans";src:url("/ternvale/assets/DejaVuSans.ttf") format("truetype");font-weight:400;font-display:swap}
@font-face{font-family:"Zarezora Sans";src:url("/ternvale/assets/DejaVuSans-Bold.ttf") format("truetype");font-weight:700;font-display:swap}
:root{--outline:#3b2439;--plum:#7a4a8c;--cream:#fff6e3;--cream-deep:#ffe3b3;--orange:#ffa23a;--orange-deep:#e0651f;--gold:#ffd23f;--gold-deep:#f2a516;--steel:#e4e6f2;--steel-deep:#b7bacb;--green:#5fd068;--wasabi-light:#dcffc0;--sky-top:#5ec2ff;--sky-mid:#a8e3ff;--sky-low:#fff1d2}
*{box-sizing:border-box}
html{background:var(--sky-low)}
body{margin:0;min-height:100vh;padding:0 12px 32px;font-family:"Zarezora Sans","DejaVu Sans",Verdana,sans-serif;line-height:1.45;color:var(--outline);background:linear-gradient(180deg,var(--sky-top) 0,var(--sky-mid) 220px,var(--sky-low) 520px) no-repeat}
a{color:var(--plum)}
.banner{max-width:640px;margin:0 auto;padding:20px 4px 14px;text-align:center}
.logo{display:inline-block;font-size:2.4rem;font-weight:700;letter-spacing:.03em;color:#fff;text-decoration:none;text-shadow:0 4px 0 var(--outline),3px 0 0 var(--outline),-3px 0 0 var(--outline),0 -3px 0 var(--outline),2px 2px 0 var(--outline),-2px 2px 0 var(--outline),2px -2px 0 var(--outline),-2px -2px 0 var(--outline),0 7px 0 rgba(59,36,57,.3)}
.tagline{display:block;margin-top:2px;font-weight:700;color:var(--outline);letter-spacing:.12em;text-transform:uppercase;font-size:.8rem}
.card{max-width:640px;margin:0 auto;padding:18px 12px 20px;background:var(--cream);border:3px solid var(--outline);border-radius:22px;box-shadow:0 6px 0 rgba(59,36,57,.35)}
h1{margin:0 0 2px;font-size:1.5rem;text-align:center}
.lede{margin:0 0 12px;text-align:center;color:var(--plum);font-size:.95rem}
.board{width:100%;border-collapse:separate;border-spacing:0 6px;table-layout:fixed}
.board th{padding:0 10px;font-size:.72rem;letter-spacing:.1em;text-transform:uppercase;text-align:left;color:var(--plum)}
.board td{padding:9px 10px;background:#fff;border-top:2px solid var(--cream-deep);border-bottom:2px solid var(--cream-deep)}
.board td:first-child{border-left:2px solid var(--cream-deep);border-radius:14px 0 0 14px}
.board td:last-child{border-right:2px solid var(--cream-deep);border-radius:0 14px 14px 0}
.board .rank{width:4.2em;text-align:center;padding-left:6px;padding-right:6px}
.board .score{width:7em;text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.board td.name{font-weight:700;overflow-wrap:anywhere}
.board td.score{font-weight:700;color:var(--plum)}
.medal{display:inline-block;min-width:2.2em;padding:1px 6px;border-radius:999px;border:2px solid transparent;font-weight:700;font-variant-numeric:tabular-nums}
.place-1 .medal{background:var(--gold);border-color:var(--gold-deep)}
.place-2 .medal{background:var(--steel);border-color:var(--steel-deep)}
.place-3 .medal{background:var(--orange);border-color:var(--orange-deep);color:#fff}
.board tr.you td{background:var(--wasabi-light);border-color:var(--green)}
.unnamed{font-weight:400;font-style:italic;color:var(--plum)}
.standing{display:flex;align-items:center;justify-content:center;gap:14px;margin:10px 0 14px}
.big-rank{padding:4px 16px;font-size:2.2rem;font-weight:700;background:var(--gold);border:3px solid var(--outline);border-radius:18px;box-shadow:0 4px 0 var(--gold-deep)}
.you-name{display:block;font-size:1.2rem;font-weight:700;overflow-wrap:anywhere}
.you-score{color:var(--plum);font-weight:700}
.empty{margin:18px 0 6px;text-align:center}
.actions{margin:18px 0 2px;text-align:center}
.button{display:inline-block;padding:10px 22px;font-weight:700;color:#fff;text-decoration:none;text-shadow:0 2px 0 rgba(59,36,57,.45);background:var(--orange);border:3px solid var(--outline);border-radius:16px;box-shadow:0 4px 0 var(--orange-deep)}
.prose{padding-left:18px;padding-right:18px}
.prose h1{text-align:left}
.prose h2{margin:18px 0 4px;font-size:1.05rem}
.prose p,.prose li{margin:6px 0}
.prose dt{margin-top:8px;font-weight:700}
.prose dd{margin:2px 0 0 18px}
footer{max-width:640px;margin:18px auto 0;text-align:center;font-size:.9rem}
footer a{margin:0 10px;color:var(--outline);font-weight:700}
@media (min-width:720px){.banner{padding-top:34px}.logo{font-size:3rem}.card{padding:26px 28px 28px}.board td{padding:11px 14px}}
)css";

// Escapes the title only. main and mainClass go in as they are, so callers must pass finished
// HTML. Braces inside main do no harm, because fmt reads placeholders in the format string and not
// in its arguments. The empty data: icon keeps browsers from asking for /favicon.ico on their own.
std::string Document(std::string_view title, std::string_view main, std::string_view mainClass = "card")
{
    return fmt::format(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{} · Zarezora</title>
<link rel="stylesheet" href="{}">
<link rel="icon" href="data:,">
</head>
<body>
<header class="banner"><a class="logo" href="/ternvale/top">Zarezora</a><span class="tagline">Leaderboard</span></header>
<main class="{}">
{}</main>
<footer><a href="/ternvale/top">Top 100</a><a href="/en/eula">Licence</a><a href="/en/privacy">Privacy</a></footer>
</body>
</html>
)",
        EscapeHtml(title), StyleSheetPath, mainClass, main);
}

// <bdi> keeps a name written right to left, or one with direction marks, from turning its
// neighbours' text around.
std::string NameHtml(const std::string& username)
{
    // A player may have an empty name, which would leave a blank cell; the placeholder has its own
    // class so that it does not look like a name someone chose.
    return username.empty() ? std::string(R"(<span class="unnamed">no name</span>)")
                            : fmt::format("<bdi>{}</bdi>", EscapeHtml(username));
}

// Makes one table row; you marks the player whose page it is. The device id in the entry is left
// out on purpose: the privacy notice promises that the ids of other players are not shown.
std::string Row(const BoardEntry& entry, bool you)
{
    // Places 1 to 3 get the classes that colour the medal in the style sheet. Place 2 on the
    // player's own page gives "place-2 you", place 7 there gives "you", and place 7 on the top
    // list gives no class attribute at all.
    std::string classes = entry.Rank <= 3 ? fmt::format("place-{}", entry.Rank) : std::string();
    if (you) {
        // The space is needed only after a place class, to keep the two names apart.
        classes += classes.empty() ? "you" : " you";
    }
    // The name goes in as NameHtml returns it, already escaped; escaping it again would show the
    // <bdi> tags as text.
    return fmt::format(
        R"(<tr{}><td class="rank"><span class="medal">{}</span></td><td class="name">{}</td><td class="score">{}</td></tr>
)",
        classes.empty() ? std::string() : fmt::format(R"( class="{}")", classes), entry.Rank, NameHtml(entry.Username),
        entry.HighScore);
}

// Takes rows already made by Row and puts the heading above them. The heading cells carry the same
// rank and score classes as the cells in Row, and since the table has a fixed layout, their widths
// set the columns: 4.2em for the rank, 7em for the score and the rest for the name. Columns must
// be added or moved in both functions together.
std::string Table(std::string_view rows)
{
    return fmt::format(R"(<table class="board">
<thead><tr><th class="rank" scope="col">Rank</th><th class="name" scope="col">Name</th><th class="score" scope="col">Score</th></tr></thead>
<tbody>
{}</tbody>
</table>
)",
        rows);
}

// Only 1 takes the singular, so 0 gives "0 players".
std::string PlayerCount(std::int64_t players)
{
    return fmt::format("{} {}", players, players == 1 ? "player" : "players");
}

} // namespace

// Shows the entries in the order given and does not cut the list, so the caller must sort it and
// keep to the 100 that the heading names. players is the size of the whole board and may be larger
// than the list.
std::string Top(const std::vector<BoardEntry>& entries, std::int64_t players)
{
    // The choice rests on the list and not on players, so an empty list shows the invitation to
    // play and not a table with a heading alone.
    if (entries.empty()) {
        return Document("Top 100", R"(<h1>Top 100</h1>
<p class="empty">No scores yet. Play a level in Zarezora: when it ends, your score lands here.</p>
)");
    }
    std::string rows;
    for (const BoardEntry& entry : entries) {
        rows += Row(entry, false);
    }
    return Document("Top 100",
        fmt::format("<h1>Top 100</h1>\n<p class=\"lede\">{} on the board</p>\n{}", PlayerCount(players), Table(rows)));
}

// Shows the player's place in large figures, then a short stretch of the board around it. Above
// and Below are both in board order, so writing Above, the player and Below makes the ranks run
// downwards without sorting: with two neighbours on each side, place 12 gives the rows 10, 11, 12,
// 13 and 14.
std::string User(const PlayerStanding& standing, std::int64_t players)
{
    std::string rows;
    for (const BoardEntry& entry : standing.Above) {
        rows += Row(entry, false);
    }
    // The player's row is the only one marked as "you". It is written even when both lists are
    // empty, so a lone player still gets a table of one row.
    rows += Row(standing.Player, true);
    for (const BoardEntry& entry : standing.Below) {
        rows += Row(entry, false);
    }
    const BoardEntry& you = standing.Player;
    // Table and NameHtml return finished HTML and go in unescaped; the remaining values are
    // numbers or text made here.
    return Document("Your place",
        fmt::format(R"(<h1>Your place</h1>
<div class="standing"><span class="big-rank">#{}</span><span><span class="you-name">{}</span><span class="you-score">{} points</span></span></div>
<p class="lede">of {} on the board</p>
{}<p class="actions"><a class="button" href="/ternvale/top">See the top 100</a></p>
)",
            you.Rank, NameHtml(you.Username), you.HighScore, PlayerCount(players), Table(rows)));
}

// Takes no argument, so the device id that was asked for is not repeated on the page.
std::string UnknownPlayer()
{
    return Document("Not on the board yet", R"(<h1>Not on the board yet</h1>
<p class="empty">This device has no score on the leaderboard yet. Play a level in Zarezora: when it ends, your place shows here.</p>
<p class="actions"><a class="button" href="/ternvale/top">See the top 100</a></p>
)");
}

// Fixed text, passed to Document without formatting, so braces in it would appear as written. The
// "prose" class beside "card" keeps the box and sets the text to the left. The paragraph on the
// leaderboard lists what LeaderboardPost carries, so a change to that record has to be made here
// too.
std::string Eula()
{
    return Document("Licence", R"(<h1>End-user licence agreement</h1>
<p>This agreement is between you and the operator of this portal, who offers Zarezora and its leaderboard. By playing the game or using this portal you accept it.</p>
<h2>Your licence</h2>
<p>You may install Zarezora on devices you own or control and play it for your own, non-commercial enjoyment. The game, its artwork, music and this portal stay the property of their makers; the licence gives you the right to use them, not ownership.</p>
<h2>The leaderboard</h2>
<p>When a level ends, and when you close the settings, the game sends your record to this portal: your player name, your device id, your high score, the number of reward videos you have watched and the total of your purchases in the game. The portal keeps one record per device and shows names, places and scores to everyone. What is kept, and why, is set out in the <a href="/en/privacy">privacy notice</a>.</p>
<p>Choose a name that others may read: names that insult, impersonate or advertise may be removed from the board, and records that were not made by playing may be removed too.</p>
<h2>Purchases and advertisements</h2>
<p>Coins, gems, skins and items bought in the game are part of the game, with no value outside it. Advertisements are shown by an advertising network under its own terms.</p>
<h2>No warranty</h2>
<p>The game and the portal are provided as they are. As far as the law allows, the operator gives no warranty that they work without interruption or fault, and is not liable for lost progress, lost records or other loss from using them.</p>
<h2>Changes</h2>
<p>This agreement may change with new versions of the game. The version on this page is the one in force.</p>
)",
        "card prose");
}

// The list of stored data follows the members of LeaderboardPost one by one, and says for each
// whether the latest or the highest value is kept, which is the rule LeaderboardStore sets out. A
// new member, another keeping rule or a new column in Row would make this text untrue, so they
// have to change together.
std::string Privacy()
{
    return Document("Privacy", R"(<h1>Privacy notice</h1>
<p>This portal keeps the game's leaderboard. It stores as little as a leaderboard needs, and nothing else.</p>
<h2>What the portal stores</h2>
<p>One record per device, sent by the game when a level ends and when you close the settings:</p>
<dl>
<dt>A name</dt><dd>the player name you chose in the game; the latest one sent is kept.</dd>
<dt>A device id</dt><dd>a random identifier the game made on your device, so that your record stays yours when your name changes.</dd>
<dt>Scores</dt><dd>your high score: the highest score ever sent from the device is kept.</dd>
<dt>A view count</dt><dd>how many reward videos you have watched in the game; the latest count is kept.</dd>
<dt>Revenue</dt><dd>the total of your purchases in the game; the latest total is kept.</dd>
</dl>
<h2>What is public</h2>
<p>The leaderboard pages show names, places and scores to anyone. Your own page, whose address holds your device id, also shows the players just above and below you. The view count, the revenue and the device ids of other players are never shown.</p>
<h2>What is not stored</h2>
<p>No e-mail address, location, contacts or other data of your device. The portal keeps no record of the addresses its visitors come from and sets no cookies.</p>
<h2>How long, and how to have it removed</h2>
<p>A record is kept for as long as the leaderboard runs, and each new record from your device replaces the old one. To have your record removed, ask the operator of this portal and quote your device id, which is the last part of your own page's address.</p>
<h2>Security</h2>
<p>The game sends its records over an encrypted connection, and the portal accepts them only with the game's access token.</p>
)",
        "card prose");
}

// The text does not repeat the address that was asked for, so there is nothing from the request to
// escape.
std::string NotFound()
{
    return Document("Page not found", R"(<h1>Page not found</h1>
<p class="empty">There is no page at this address.</p>
<p class="actions"><a class="button" href="/ternvale/top">See the top 100</a></p>
)");
}

// Needs no board data, so it can still be built when reading the store has failed with a
// StorageError. It gives the visitor no cause.
std::string Unavailable()
{
    return Document("Back soon", R"(<h1>Back soon</h1>
<p class="empty">The leaderboard cannot be read just now. Please try again in a moment.</p>
)");
}

// Returns a view of a constant that lives as long as the program, so it can be kept without a
// copy. The text does not pass through fmt, which is why its braces are single; formatting it
// would require doubling them all.
std::string_view StyleSheet() { return Css; }

} // namespace Portal::PortalPages
