#include "engine/resources/LineBreaker.h"

#include "engine/resources/Utf8.h"

namespace engine {

namespace {

// A piece of a paragraph that is never split across lines unless it alone is too wide.
struct Segment {
    std::string text;
    bool space = false;
    bool endsWithCjk = false;
};

bool isSpace(char32_t cp)
{
    return cp == U' ' || cp == U'\t';
}

// Characters that must not begin a line: they stay with the character before them.
bool mayNotStartLine(char32_t cp)
{
    switch (cp) {
    case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；':
    case U'」': case U'』': case U'）': case U'】': case U'〕': case U'〉': case U'》': case U'］': case U'｝':
    case U'！': case U'？': case U'ー': case U'～': case U'…': case U'‥':
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
    case U')': case U']': case U'}': case U',': case U'.': case U'!': case U'?': case U':': case U';':
        return true;
    default:
        return false;
    }
}

// Characters that must not end a line: they stay with the character after them.
bool mayNotEndLine(char32_t cp)
{
    switch (cp) {
    case U'「': case U'『': case U'（': case U'【': case U'〔': case U'〈': case U'《': case U'［': case U'｛':
    case U'(': case U'[': case U'{':
        return true;
    default:
        return false;
    }
}

std::vector<Segment> segmentParagraph(const std::string& paragraph)
{
    std::vector<Segment> segments;
    bool glueNext = false;
    for (const Utf8Char& c : decodeUtf8(paragraph)) {
        const std::string bytes = paragraph.substr(c.offset, c.length);
        const bool cjk = isCjkCharacter(c.codePoint);
        Segment* last = segments.empty() ? nullptr : &segments.back();

        if (isSpace(c.codePoint)) {
            if (last && last->space)
                last->text += bytes;
            else
                segments.push_back({bytes, true, false});
            glueNext = false;
            continue;
        }

        const bool joinsWord = last && !last->space &&
                               (glueNext || mayNotStartLine(c.codePoint) || (!cjk && !last->endsWithCjk));
        if (joinsWord) {
            last->text += bytes;
            last->endsWithCjk = cjk;
        } else {
            segments.push_back({bytes, false, cjk});
        }
        glueNext = mayNotEndLine(c.codePoint);
    }
    return segments;
}

class LineFiller {
public:
    LineFiller(float maxWidth_, const TextMeasure& measure_, std::vector<std::string>& out_)
        : maxWidth(maxWidth_), measure(measure_), out(out_) {}

    void fill(const std::vector<Segment>& segments)
    {
        std::string pendingSpace;
        bool atParagraphStart = true;
        for (const Segment& segment : segments) {
            if (segment.space) {
                // Spaces indent a paragraph and separate words; at a wrapped line's start they vanish.
                if (!line.empty() || atParagraphStart)
                    pendingSpace += segment.text;
                continue;
            }
            atParagraphStart = false;
            const std::string candidate = line + pendingSpace + segment.text;
            pendingSpace.clear();
            if (measure(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty())
                flush();
            placeOnEmptyLine(segment.text);
        }
        if (atParagraphStart)
            line += pendingSpace;  // a paragraph of spaces only; trailing spaces are dropped otherwise
        flush();
    }

private:
    void flush()
    {
        out.push_back(line);
        line.clear();
    }

    // A piece too wide for a whole line is cut between characters (at least one per line).
    void placeOnEmptyLine(const std::string& text)
    {
        if (measure(text) <= maxWidth) {
            line = text;
            return;
        }
        for (const Utf8Char& c : decodeUtf8(text)) {
            const std::string bytes = text.substr(c.offset, c.length);
            if (!line.empty() && measure(line + bytes) > maxWidth)
                flush();
            line += bytes;
        }
    }

    const float maxWidth;
    const TextMeasure& measure;
    std::vector<std::string>& out;
    std::string line;
};

std::vector<std::string> splitParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    for (const char ch : text) {
        if (ch == '\n')
            paragraphs.emplace_back();
        else if (ch != '\r')
            paragraphs.back() += ch;
    }
    return paragraphs;
}

} // namespace

bool isCjkCharacter(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x2FDF)      // CJK radicals
           || (cp >= 0x3000 && cp <= 0x30FF)   // CJK punctuation, hiragana, katakana
           || (cp >= 0x31F0 && cp <= 0x31FF)   // katakana extensions
           || (cp >= 0x3400 && cp <= 0x4DBF)   // CJK extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)   // CJK unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)   // Hangul syllables
           || (cp >= 0xF900 && cp <= 0xFAFF)   // CJK compatibility ideographs
           || (cp >= 0xFF00 && cp <= 0xFFEF)   // full-width and half-width forms
           || (cp >= 0x20000 && cp <= 0x2FA1F);  // supplementary ideographs
}

std::vector<std::string> breakLines(const std::string& utf8, float maxWidth, const TextMeasure& measure)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph : splitParagraphs(utf8)) {
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::vector<std::string> wrapped;
        LineFiller(maxWidth, measure, wrapped).fill(segmentParagraph(paragraph));
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    return lines;
}

} // namespace engine
