#include "engine/ui/RichText.h"

#include "engine/math/ColorUtility.h"

namespace Engine {

namespace {

std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

class Parser final {
public:
    Parser(Color32 baseColor, bool bold, bool italic) : _colors{baseColor}, _baseBold(bold), _baseItalic(italic) {}

    // Handles a tag body (the text between the brackets); false when it is no tag read here, so it
    // stays text.
    bool Tag(std::string_view body)
    {
        if (body == "b" || body == "i") {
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
            if (!ColorUtility::TryParseHtmlString(Unquoted(body.substr(6)), color)) {
                return false;
            }
            Flush();
            _colors.emplace_back(color);
            return true;
        }
        if (body.starts_with("link=")) {
            Flush();
            _result.links.push_back({std::string(Unquoted(body.substr(5))), {}});
            _link = static_cast<int>(_result.links.size()) - 1;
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

    RichTextParse Finish()
    {
        Flush();
        return std::move(_result);
    }

private:
    void Flush()
    {
        if (_pending.empty()) {
            return;
        }
        _result.runs.push_back(
            {std::move(_pending), _colors.back(), _baseBold || _boldOpen > 0, _baseItalic || _italicOpen > 0, _link});
        _pending.clear();
    }

    std::vector<Color32> _colors;
    bool _baseBold;
    bool _baseItalic;
    int _boldOpen = 0;
    int _italicOpen = 0;
    int _link = -1;
    std::string _pending;
    RichTextParse _result;
};

} // namespace

RichTextParse ParseRichText(std::string_view text, Color32 baseColor, bool richText, bool bold, bool italic)
{
    Parser parser(baseColor, bold, italic);
    if (!richText) {
        parser.Text(text);
        return parser.Finish();
    }
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t open = text.find('<', offset);
        if (open == std::string_view::npos) {
            parser.Text(text.substr(offset));
            break;
        }
        parser.Text(text.substr(offset, open - offset));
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
    return parser.Finish();
}

} // namespace Engine
