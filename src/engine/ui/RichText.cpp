/*
 * Turns marked-up text into runs of uniform style plus a list of links. ParseRichText scans for
 * angle brackets and hands each bracketed body to the Parser, which either changes its current
 * style or declines, in which case the bracket becomes plain text. Text gathers in a pending
 * buffer that is flushed into a run just before a style change, so neighbouring pieces of one
 * style share a run. Finish has to come last, as it writes the remaining text and trims what an
 * earlier parse left in the result.
 */
#include "engine/ui/RichText.h"

#include "engine/math/ColorUtility.h"

namespace Engine {

namespace {

// Strips one matching pair of quotes. The length check keeps a lone quote character from counting
// as both ends.
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

class Parser final {
public:
    // Writes into `result`, whose runs and links up to the ones made here are overwritten in place.
    Parser(Color32 baseColor, bool bold, bool italic, RichTextParse& result)
        : _colors(KeptColors()), _baseBold(bold), _baseItalic(italic), _result(result)
    {
        // The buffers are shared by the thread's parsers, so they are emptied here and two parsers
        // must not be in use at once on a thread. The base colour stays at the bottom of the
        // stack, which gives Flush a colour to read at any time.
        _colors.clear();
        _colors.push_back(baseColor);
        _pending.clear();
    }

    // Handles a tag body (the text between the brackets); false when it is no tag read here, so it
    // stays text.
    bool Tag(std::string_view body)
    {
        if (body == "b" || body == "i") {
            // Text gathered so far belongs to the old style, so it is flushed before the count
            // moves. Counting lets tags nest: in "<b><b>x</b>y</b>" the y is still bold.
            Flush();
            ++(body == "b" ? _boldOpen : _italicOpen);
            return true;
        }
        if (body == "/b" || body == "/i") {
            int& open = body == "/b" ? _boldOpen : _italicOpen;
            if (open == 0) {
                return false;
            }
            Flush();
            --open;
            return true;
        }
        if (body == "/color") {
            if (_colors.size() <= 1) {
                return false;
            }
            Flush();
            _colors.pop_back();
            return true;
        }
        if (body == "/link") {
            if (_link < 0) {
                return false;
            }
            Flush();
            _link = -1;
            return true;
        }
        if (body.starts_with("color=")) {
            Color color;
            // Checked before anything is flushed or pushed, so a colour that cannot be read leaves
            // the parser's state untouched and the tag stays as text.
            if (!ColorUtility::TryParseHtmlString(Unquoted(body.substr(6)), color)) {
                return false;
            }
            Flush();
            _colors.emplace_back(color);
            return true;
        }
        if (body.starts_with("link=")) {
            // Links do not nest: opening one while another is open switches to the new one, and a
            // single closing tag then ends it.
            Flush();
            if (_linkCount == _result.links.size()) {
                _result.links.emplace_back();
            }
            TextLink& link = _result.links[_linkCount];
            link.id.assign(Unquoted(body.substr(5)));
            // The slot may hold text from an earlier parse, and Text appends to it.
            link.text.clear();
            _link = static_cast<int>(_linkCount++);
            return true;
        }
        return false;
    }

    void Text(std::string_view text)
    {
        _pending += text;
        if (_link >= 0) {
            _result.links[static_cast<std::size_t>(_link)].text += text;
        }
    }

    void Finish()
    {
        Flush();
        // The vectors may be longer than this parse needed, since slots are reused from the front;
        // the surplus is cut off here.
        _result.runs.resize(_runCount);
        _result.links.resize(_linkCount);
    }

private:
    // The colour stack and the text not yet in a run are kept by the thread, as a parse never nests.
    static std::vector<Color32>& KeptColors()
    {
        thread_local std::vector<Color32> colors;
        return colors;
    }
    static std::string& KeptPending()
    {
        thread_local std::string pending;
        return pending;
    }

    void Flush()
    {
        // Tags with nothing between them, such as "<b></b>", thus produce no run.
        if (_pending.empty()) {
            return;
        }
        if (_runCount == _result.runs.size()) {
            _result.runs.emplace_back();
        }
        TextRun& run = _result.runs[_runCount++];
        run.text.assign(_pending);
        run.color = _colors.back();
        // A closing tag cannot switch off a style the label has as its base.
        run.bold = _baseBold || _boldOpen > 0;
        run.italic = _baseItalic || _italicOpen > 0;
        run.link = _link;
        _pending.clear();
    }

    std::vector<Color32>& _colors;
    bool _baseBold;
    bool _baseItalic;
    int _boldOpen = 0;
    int _italicOpen = 0;
    int _link = -1;
    std::string& _pending = KeptPending();
    RichTextParse& _result;
    std::size_t _runCount = 0;
    std::size_t _linkCount = 0;
};

} // namespace

RichTextParse ParseRichText(std::string_view text, Color32 baseColor, bool richText, bool bold, bool italic)
{
    RichTextParse parsed;
    ParseRichText(text, baseColor, richText, bold, italic, parsed);
    return parsed;
}

// The text must not point into the strings of `into`, which are overwritten while it is being
// read.
void ParseRichText(std::string_view text, Color32 baseColor, bool richText, bool bold, bool italic, RichTextParse& into)
{
    Parser parser(baseColor, bold, italic, into);
    if (!richText) {
        parser.Text(text);
        parser.Finish();
        return;
    }
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t open = text.find('<', offset);
        if (open == std::string_view::npos) {
            parser.Text(text.substr(offset));
            break;
        }
        parser.Text(text.substr(offset, open - offset));
        // The nearest ">" ends the body, even across another "<". In "<x<b>y" the body "x<b" is
        // declined, the first "<" becomes text, and the scan resumes at "x" and then finds the
        // bold tag.
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            parser.Text(text.substr(open));
            break;
        }
        if (parser.Tag(text.substr(open + 1, close - open - 1))) {
            offset = close + 1;
        } else {
            // Not a tag: the "<" is text, and reading goes on right after it.
            parser.Text(text.substr(open, 1));
            offset = open + 1;
        }
    }
    parser.Finish();
}

} // namespace Engine
