/*
 * Keeps up to 256 messages, dropping later ones, until TakeToasts hands them over and leaves the
 * list empty.
 */
#include "ui/screens/ScreenToast.h"

#include <utility>

namespace {
std::vector<std::string>& Shown() {
    static std::vector<std::string> s;
    return s;
}
}  // namespace

void ShowToast(const std::string& message, float /*seconds*/) {
    if (Shown().size() < 256) Shown().push_back(message);
}

std::vector<std::string> TakeToasts() { return std::exchange(Shown(), {}); }
