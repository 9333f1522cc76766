#pragma once
// Text shortcuts.
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct CExtension {
    /// Sets the text of the text element on `obj`; an object without one is left alone.
    static void SetText(engine::GameObject& obj, const std::string& value);
    static void SetText(engine::Text& text, const std::string& value);
    /// `preFix` followed by "MM:SS" of `time` seconds, the minutes taken within the hour.
    static void SetTimeText(engine::Text& text, const std::string& preFix, int time);
    static std::string FormatTimeText(const std::string& preFix, int time);
};
