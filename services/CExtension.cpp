/*
 * Writes strings and minute-and-second times into text elements, with the formatting usable on its
 * own.
 */
#include "services/CExtension.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void CExtension::SetText(engine::GameObject& obj, const std::string& value) {
    if (auto* t = obj.GetComponent<engine::Text>()) SetText(*t, value);
}

void CExtension::SetText(engine::Text& text, const std::string& value) { text.text = value; }

std::string CExtension::FormatTimeText(const std::string& preFix, int time) {
    char buf[32];
    // Whole hours are dropped: 3725 seconds is 62 minutes and 5 seconds, shown as 02:05.
    std::snprintf(buf, sizeof buf, "%02d:%02d", time / 60 % 60, time % 60);
    return preFix + buf;
}

void CExtension::SetTimeText(engine::Text& text, const std::string& preFix, int time) {
    SetText(text, FormatTimeText(preFix, time));
}
