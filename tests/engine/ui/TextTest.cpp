/*
 * Checks text on its way from tags to pixels: markup becomes coloured and styled runs, runs become
 * lines, and the finished picture is kept as a texture until something it shows changes. The
 * parsing and raster tests call ParseRichText, LayOutText and RasterizeText directly, in that
 * order, while the others go through a Text component on the fixture's canvas. RenderCount() and a
 * texture's Version() tell a redraw from a reuse. Glyph sizes depend on the font, so tests measure
 * a text first and compare against that. The last two tests count heap allocations while a label's
 * text changes.
 */
#include "UiFixture.h"
#include "support/AllocationCount.h"

#include "engine/render/NullRenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine::Testing {
namespace {

// The base colour handed to the parser; runs outside a colour tag must come back with it.
const Color32 Grey(50, 50, 50, 255);

TEST(RichTextTest, TagsSplitRunsAndAnythingElseStaysText)
{
    struct Case {
        const char* text;
        bool richText;
        // A run holds its text, colour, bold, italic and the index of its link, with -1 for none.
        // Shorter initialisers below leave the later fields at their defaults.
        std::vector<TextRun> runs;
        // In order of appearance, so a run's link index points into this list: 0 is "eula" and 1
        // is "privacy" in the link case.
        std::vector<std::string> linkIds;
    };
    const Color32 red(255, 0, 0, 255);
    const std::vector<Case> cases = {
        {"plain", true, {{"plain", Grey, false, false, -1}}, {}},
        {"a <color=#FF0000>red</color> b", true, {{"a ", Grey}, {"red", red}, {" b", Grey}}, {}},
        {"<color=#00FF0080>half</color>", true, {{"half", Color32(0, 255, 0, 128)}}, {}},
        {"<color=red>named", true, {{"named", red}}, {}},
        {"<b>bold</b> <i>slanted</i>", true, {{"bold", Grey, true, false}, {" ", Grey}, {"slanted", Grey, false, true}},
            {}},
        {"<link=\"eula\">Terms</link> or <link=privacy>Privacy</link>", true,
            {{"Terms", Grey, false, false, 0}, {" or ", Grey}, {"Privacy", Grey, false, false, 1}},
            {"eula", "privacy"}},
        {"x < y > z", true, {{"x < y > z", Grey}}, {}},
        {"</color>stray</b>", true, {{"</color>stray</b>", Grey}}, {}},
        {"<color=#GG0000>bad</color>", true, {{"<color=#GG0000>bad</color>", Grey}}, {}},
        {"<unknown>tag", true, {{"<unknown>tag", Grey}}, {}},
        {"open <", true, {{"open <", Grey}}, {}},
        {"<b>off</b>", false, {{"<b>off</b>", Grey}}, {}},
    };
    // The cases fix how faulty markup is treated. A tag left open applies to the end of the text,
    // whereas an unknown tag, a bad colour or a closing tag with nothing open stays visible as
    // typed, and so does the closing tag of a bad colour.
    for (const Case& c : cases) {
        const RichTextParse parsed = ParseRichText(c.text, Grey, c.richText);
        EXPECT_EQ(parsed.runs, c.runs) << c.text;
        std::vector<std::string> ids;
        for (const TextLink& link : parsed.links) {
            ids.push_back(link.id);
        }
        EXPECT_EQ(ids, c.linkIds) << c.text;
    }
    // The bold part splits the link into two runs, but its text is joined again from both.
    EXPECT_EQ(ParseRichText("<link=a>Ter<b>ms</b></link>", Grey, true).links.at(0).text, "Terms");
}

// Adds a label factory and a render backend whose recorded draw calls the tests can inspect.
class TextTest : public UiFixture {
public:
    // The box's pivot is its lower-left corner, at (100, 100) on the screen, so a point in the
    // label's own coordinates is the screen point less 100 on both axes. The game object owns the
    // label; the reference is good for as long as that object lives.
    Text& Label(const std::string& text, float width, float height)
    {
        RectTransform& rect = Box("Label", 100, 100, width, height);
        auto& label = rect.GetGameObject().AddComponent<Text>();
        label.SetFontSize(20);
        label.SetText(text);
        return label;
    }
    // Draws without stepping the world, so a redraw seen by a test comes from the label's own
    // state and not from a frame update.
    void Draw() { InterfaceRenderer::Draw(world, backend); }

    NullRenderBackend backend{800, 600};
};

TEST_F(TextTest, LineBreaksAndWrappingMakeLines)
{
    Text& label = Label("one", 400, 200);
    // One line's height serves as the unit for the checks below, which keeps them free of the
    // font's exact metrics.
    const float lineHeight = label.RenderedBounds().height;
    ASSERT_GT(lineHeight, 15.0F);
    label.SetText("one\ntwo\n\nfour");
    EXPECT_NEAR(label.RenderedBounds().height, 4.0F * lineHeight, 0.5F) << "an empty line still takes its height";

    label.SetText("the quick brown fox jumps over the lazy dog again and again");
    // The preferred sizes are worked out by these calls, so each must run before its value is
    // read. The preferred width is that of the unwrapped text, which is why it may exceed the 400
    // the label has.
    label.CalculateLayoutInputHorizontal();
    const float oneLine = label.PreferredWidth();
    EXPECT_GT(oneLine, 400.0F);
    const Rect wrapped = label.RenderedBounds();
    EXPECT_LE(wrapped.width, 400.0F);
    EXPECT_NEAR(wrapped.height, 2.0F * lineHeight, 0.5F);
    label.CalculateLayoutInputVertical();
    EXPECT_NEAR(label.PreferredHeight(), 2.0F * lineHeight, 0.5F);

    // Without wrapping the text runs out of its rectangle on one line, so its width must match the
    // preferred width measured above.
    label.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(label.RenderedBounds().width, oneLine, 1.0F);

    label.SetText("Supercalifragilisticexpialidocious");
    // Narrow enough that the single word cannot fit and there is no space to break at.
    label.GetRectTransform().SetSizeDelta({60, 200});
    label.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    EXPECT_LE(label.RenderedBounds().width, 60.0F) << "a word longer than the line breaks inside";
    EXPECT_GT(label.RenderedBounds().height, 2.0F * lineHeight);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle)
{
    Text& label = Label("Hi", 300, 100);
    // Only the size is used from this first measurement; where the text sits depends on the
    // alignment under test.
    const Rect natural = label.RenderedBounds();
    const Rect rect = label.GetRectTransform().GetRect();
    struct Expectation {
        TextAnchor alignment;
        float x;
        float y;
    };
    // The expected corner is the lower left of the text. In this 300 × 100 label a text 20 wide
    // would start at x 0, 140 or 280 for the three alignments. One unit of tolerance allows for
    // rounding to whole pixels.
    for (const Expectation& e : std::vector<Expectation>{
             {TextAnchor::UpperLeft, rect.XMin(), rect.YMax() - natural.height},
             {TextAnchor::MiddleCenter, (rect.width - natural.width) / 2.0F + rect.XMin(),
                 (rect.height - natural.height) / 2.0F + rect.YMin()},
             {TextAnchor::LowerRight, rect.XMax() - natural.width, rect.YMin()},
         }) {
        label.SetAlignment(e.alignment);
        const Rect bounds = label.RenderedBounds();
        EXPECT_NEAR(bounds.x, e.x, 1.0F) << static_cast<int>(e.alignment);
        EXPECT_NEAR(bounds.y, e.y, 1.0F) << static_cast<int>(e.alignment);
    }
}

TEST_F(TextTest, LinksAreFoundUnderTheirOwnWords)
{
    Text& label = Label("<link=\"eula\">Terms</link>     <link=\"privacy\">Privacy</link>", 400, 40);
    const auto links = label.Links();
    ASSERT_EQ(links.size(), 2U);
    EXPECT_EQ(links[1].id, "privacy");
    EXPECT_EQ(links[1].text, "Privacy");
    // Bounds are in the label's coordinates, while FindLinkAt takes screen points, hence the 100
    // added to them below.
    const Rect bounds = label.RenderedBounds();
    // The label's rectangle starts at (100, 100) on the screen.
    const float middle = 100.0F + bounds.y + bounds.height / 2.0F;
    // Probes 5 inside the first word, 5 inside the end of the last, 20 past it, and 5 below the
    // line. The result is an index into Links(), or -1 for no link.
    EXPECT_EQ(label.FindLinkAt({105, middle}), 0);
    EXPECT_EQ(label.FindLinkAt({100.0F + bounds.XMax() - 5.0F, middle}), 1);
    EXPECT_EQ(label.FindLinkAt({100.0F + bounds.XMax() + 20.0F, middle}), -1);
    EXPECT_EQ(label.FindLinkAt({105, 100.0F + bounds.y - 5.0F}), -1) << "below the line";
}

TEST_F(TextTest, TheTextureIsMadeAgainOnlyWhenWhatItShowsChanges)
{
    Text& label = Label("Score 10", 300, 50);
    struct Step {
        const char* what;
        std::function<void(Text&)> change;
        // A running total over all steps, since they act on one label in turn. Reordering the
        // steps or adding one changes the totals after it.
        std::uint64_t expectedRenders;
    };
    // A change of alpha alone must not redraw the texture, but a change of red, green or blue
    // must. Setting the same text again counts as no change because the content is compared.
    const std::vector<Step> steps = {
        {"first draw", [](Text&) {}, 1},
        {"nothing changed", [](Text&) {}, 1},
        {"fading", [](Text& t) { t.SetColor(Color(t.GetColor().r, t.GetColor().g, t.GetColor().b, 0.5F)); }, 1},
        {"moving",
            [](Text& t) {
                t.GetRectTransform().SetAnchoredPosition({300, 300});
            },
            1},
        {"same text again", [](Text& t) { t.SetText("Score 10"); }, 1},
        {"new text", [](Text& t) { t.SetText("Score 11"); }, 2},
        {"new colour", [](Text& t) { t.SetColor(Color::red); }, 3},
        {"new size", [](Text& t) { t.SetFontSize(30); }, 4},
        {"narrower rectangle",
            [](Text& t) {
                t.GetRectTransform().SetSizeDelta({40, 50});
            },
            5},
    };
    for (const Step& step : steps) {
        step.change(label);
        Draw();
        EXPECT_EQ(label.RenderCount(), step.expectedRenders) << step.what;
    }
    ASSERT_FALSE(backend.DrawCalls().empty());
    // An id of 0 would mean the quad was drawn without a texture.
    EXPECT_NE(backend.DrawCalls().back().TextureId, 0U);
}

TEST_F(TextTest, AnEmptyLabelDrawsNothingAndIsZeroWide)
{
    Text& label = Label("", 300, 50);
    EXPECT_FLOAT_EQ(label.RenderedBounds().width, 0.0F);
    Draw();
    EXPECT_TRUE(backend.DrawCalls().empty());
    // Spaces have a width but no visible pixels, so they must not cost a draw call either.
    label.SetText("   ");
    Draw();
    EXPECT_TRUE(backend.DrawCalls().empty());
}

TEST_F(TextTest, AnEndlessLineIsCutToATextureADeviceCanHold)
{
    Text& label = Label(std::string(20000, 'W'), 300, 50);
    label.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    // The layout still reports the full length; the limit applies to the texture, and the text
    // must still come out as one textured draw call.
    EXPECT_GT(label.RenderedBounds().width, 8192.0F);
    Draw();
    ASSERT_EQ(backend.DrawCalls().size(), 1U);
    EXPECT_NE(backend.DrawCalls().front().TextureId, 0U);
}

TEST_F(TextTest, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    // C3 opens a two-byte sequence, but "(" cannot continue it, so only the C3 is replaced and the
    // bracket survives. FF never occurs in UTF-8. The expected EF BF BD is U+FFFD, the replacement
    // character.
    Text& label = Label("ok\xC3(\xFF", 300, 50);
    EXPECT_EQ(label.GetText(), "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
    Draw();
    EXPECT_EQ(label.RenderCount(), 1U);
}

TEST(TextRasterTest, AKeptTextureOfTheSameSizeIsDrawnOverAsIfNew)
{
    // Runs the whole path from markup to texture. Passing a texture as `kept` offers it for reuse,
    // and the result is that same object when it fits, even though the caller still holds it.
    const auto draw = [](const char* text, std::shared_ptr<Texture2D> kept = nullptr) {
        TextLayoutSettings settings;
        settings.pixelSize = 20;
        const TextLayout layout = LayOutText(ParseRichText(text, Grey, true), settings);
        return RasterizeText(layout, settings.pixelSize, std::move(kept));
    };
    // Digits are all of one width, so these pictures are of one size; the half-transparent run shows
    // whether anything of the last picture is blended under the new one.
    const auto kept = draw("<color=#FF000080>88</color> 88");
    ASSERT_NE(kept, nullptr);
    // Taken before the redraw: `redrawn` and `kept` are one object, so a later read would give the
    // new version.
    const std::uint64_t version = kept->Version();
    const auto redrawn = draw("<color=#FF000080>13</color> 40", kept);
    const auto fresh = draw("<color=#FF000080>13</color> 40");
    ASSERT_EQ(redrawn, kept);
    EXPECT_GT(redrawn->Version(), version);
    // The sizes must agree before the pixels are compared, because this form of std::equal does
    // not check the end of the second range.
    ASSERT_EQ(fresh->Width(), redrawn->Width());
    ASSERT_EQ(fresh->Height(), redrawn->Height());
    EXPECT_TRUE(std::equal(fresh->Pixels().begin(), fresh->Pixels().end(), redrawn->Pixels().begin(),
        [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }));

    const auto wider = draw("<color=#FF000080>13</color> 400", kept);
    EXPECT_NE(wider, kept) << "a picture of another size needs a texture of its own";
    EXPECT_GT(wider->Width(), kept->Width());
}

TEST(TextRasterTest, ACounterThatGainsADigitWithinItsWidthStepKeepsItsTexture)
{
    TextLayoutSettings settings;
    settings.pixelSize = 20;
    const auto layOut = [&](const char* text) { return LayOutText(ParseRichText(text, Grey, true), settings); };
    const TextLayout one = layOut("8");
    const TextLayout two = layOut("88");
    const TextLayout many = layOut("88888888");
    const auto kept = RasterizeText(one, settings.pixelSize, nullptr);
    ASSERT_NE(kept, nullptr);
    // A texture is made somewhat wider than its text, in steps. The test holds only if "8" and
    // "88" share a step and eight digits do not, so a change of font or size that breaks this
    // fails here.
    ASSERT_GE(kept->Width(), static_cast<int>(std::ceil(two.bounds.width))) << "the fixture needs both in one step";
    ASSERT_LT(kept->Width(), static_cast<int>(std::ceil(many.bounds.width)));
    // The columns past the text stay clear, so the wider quad draws nothing more than the text.
    const int textRight = static_cast<int>(std::ceil(one.bounds.width));
    for (int y = 0; y < kept->Height(); ++y) {
        for (int x = textRight; x < kept->Width(); ++x) {
            ASSERT_EQ(kept->GetPixel(x, y).a, 0) << x << ", " << y;
        }
    }
    const std::uint64_t version = kept->Version();
    const auto grown = RasterizeText(two, settings.pixelSize, kept);
    EXPECT_EQ(grown, kept);
    EXPECT_GT(grown->Version(), version) << "drawn over in place";
    const auto fresh = RasterizeText(two, settings.pixelSize, nullptr);
    EXPECT_TRUE(std::equal(fresh->Pixels().begin(), fresh->Pixels().end(), grown->Pixels().begin(),
        [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }));
    EXPECT_NE(RasterizeText(many, settings.pixelSize, kept), kept) << "past its step a text needs a wider texture";
}

TEST(TextRasterTest, AMinimumWidthAddsClearColumnsAndLeavesTheTextAsItWas)
{
    TextLayoutSettings settings;
    settings.pixelSize = 20;
    const TextLayout layout = LayOutText(ParseRichText("42", Grey, true), settings);
    const auto plain = RasterizeText(layout, settings.pixelSize);
    // No texture is offered for reuse here; the last argument is the minimum width.
    const auto wide = RasterizeText(layout, settings.pixelSize, nullptr, 300.0F);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_GE(wide->Width(), 300);
    ASSERT_EQ(wide->Height(), plain->Height());
    for (int y = 0; y < wide->Height(); ++y) {
        for (int x = 0; x < wide->Width(); ++x) {
            // Inside the plain texture the pixels must be identical, and beyond it fully
            // transparent.
            const Color32 expected = x < plain->Width() ? plain->GetPixel(x, y) : Color32(0, 0, 0, 0);
            const Color32 actual = wide->GetPixel(x, y);
            ASSERT_TRUE(
                actual.r == expected.r && actual.g == expected.g && actual.b == expected.b && actual.a == expected.a)
                << x << ", " << y;
        }
    }
}

TEST_F(TextTest, ACounterWithItsWidthReservedRedrawsInPlaceAsItGainsDigits)
{
    if (!::Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    // The run without a reserved width is the control: it must allocate, or the zero in the other
    // run would prove nothing.
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "width reserved" : "no width reserved");
        Text& label = Label("0", 300, 40);
        if (reserved) {
            // Six digits, as many as the longest count below. As digits share one width, "100000"
            // fits the texture made for the first draw.
            label.ReserveWidthFor("000000");
        }
        InterfaceRenderer::DrawBuffers buffers;
        const auto draw = [&] {
            backend.BeginFrame();
            InterfaceRenderer::Draw(world, backend, buffers);
        };
        // The first draw makes the texture and fills the buffers, so it stays outside the count.
        draw();
        std::uint64_t allocations = 0;
        const std::vector<const char*> counts = {"7", "42", "123", "9999", "99999", "100000"};
        for (const char* count : counts) {
            const std::uint64_t before = ::Testing::AllocationCount();
            label.SetText(count);
            draw();
            allocations += ::Testing::AllocationCount() - before;
        }
        // Six counts and the first "0" make 7. This rules out a zero allocation count that comes
        // from skipped redraws.
        EXPECT_EQ(label.RenderCount(), counts.size() + 1) << "every new count is drawn";
        if (reserved) {
            EXPECT_EQ(allocations, 0U);
        } else {
            EXPECT_GT(allocations, 0U) << "the fixture must outgrow a texture";
        }
        // Takes this label out of the drawing, so that the next round measures its own label
        // alone.
        label.GetGameObject().SetActive(false);
    }
}

TEST_F(TextTest, ALabelWhoseTextChangesAsksNothingOfTheHeapOnceWarm)
{
    if (!::Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    // As a coin counter changes on every pickup: the same shape of text with another number, measured
    // for layout and drawn each time.
    struct Case {
        const char* what;
        // The number goes between prefix and suffix, so it can fall inside a tag pair, a wrapped
        // line or a single long word.
        const char* prefix;
        const char* suffix;
        float width;
        bool richText;
    };
    const std::vector<Case> cases = {
        {"a bare number", "", "", 300, true},
        {"runs of colour and weight", "<color=#FFD700><b>", "</b></color> coins", 300, true},
        {"tags shown as text", "<b>", "</b>", 300, false},
        {"wrapped over lines", "Collect ", " more coins to open the chest at the end of the lane", 120, true},
        {"a word broken inside", "Supercalifragilistic", "expialidocious", 60, true},
    };
    for (const Case& c : cases) {
        Text& label = Label(c.prefix, c.width, 200);
        label.SetSupportRichText(c.richText);
        std::string text;
        std::uint64_t allocations = 0;
        // As the interface pass draws every frame, in buffers it keeps.
        InterfaceRenderer::DrawBuffers buffers;
        // Always two digits, so the text keeps its length. The values 12 to 19 warm up the storage
        // and 20 to 39 are counted.
        for (int value = 12; value < 40; ++value) {
            std::array<char, 16> digits{};
            // Writes into a local array, so making the digits needs no heap.
            const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
            const std::uint64_t before = ::Testing::AllocationCount();
            // Refills the same string, whose capacity has grown to fit during the warm-up.
            text.assign(c.prefix).append(digits.begin(), end).append(c.suffix);
            label.SetText(text);
            label.CalculateLayoutInputHorizontal();
            label.CalculateLayoutInputVertical();
            backend.BeginFrame();
            InterfaceRenderer::Draw(world, backend, buffers);
            // The first values make the storage; from then on the text is never longer.
            if (value >= 20) {
                allocations += ::Testing::AllocationCount() - before;
            }
        }
        EXPECT_EQ(allocations, 0U) << c.what;
        // One render for each value from 12 to 39. The prefix set when the label was made is never
        // drawn, so it adds none.
        EXPECT_EQ(label.RenderCount(), 28U) << c.what << ": every new text is drawn";
        label.GetGameObject().SetActive(false);
    }
}

} // namespace
} // namespace Engine::Testing
