/*
 * Splits the text into lines and measures them through Fonts. Both preferred sizes rest on
 * BreakLines: the width asks for lines without a limit, the height for lines wrapped to the
 * current rectangle. No result is kept, so each call measures again.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Text::lineHeight() const { return Fonts::MeasureLine("", fontSize, bold).y * lineSpacing; }

std::vector<std::string> Text::BreakLines(float maxWidth) const {
    std::vector<std::string> out;
    size_t start = 0;
    // With `<=`, a text ending in '\n' still gets its last, empty line: "a\n" gives "a" and then
    // an empty string.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string para = text.substr(start, nl - start);
        if (!wrap || maxWidth <= 0 || Fonts::MeasureLine(para, fontSize, bold).x <= maxWidth) {
            out.push_back(para);
        } else {
            // Greedy: add words while the line fits; a single over-long word stands alone.
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                if (sp == std::string::npos) sp = para.size();
                std::string word = para.substr(i, sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // If seven characters fit, "one two six" breaks into "one two" and "six". The
                // check for an empty line keeps an over-long first word from pushing a blank line
                // ahead of it.
                if (!line.empty() && Fonts::MeasureLine(candidate, fontSize, bold).x > maxWidth) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = sp + 1;
            }
            out.push_back(line);
        }
        start = nl + 1;
    }
    return out;
}

float Text::preferredWidth() const {
    float w = 0;
    for (const std::string& line : BreakLines(0)) w = std::max(w, Fonts::MeasureLine(line, fontSize, bold).x);
    return w;
}

float Text::preferredHeight() const {
    const float width = wrap ? rectTransform().width() : 0;
    return static_cast<float>(BreakLines(width).size()) * lineHeight();
}

}  // namespace engine
