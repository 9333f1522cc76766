#pragma once
// Short messages over the screen. Requests are also recorded so tests can read them.
#include <string>
#include <vector>

void ShowToast(const std::string& message, float seconds);
std::vector<std::string> TakeToasts();
