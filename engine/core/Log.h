#pragma once
// The debug log: lines for maintainers (service calls, layout facts), silent unless switched on
// with --verbose or the GLIMMERPOP_DEBUG environment variable. Errors a player must see go to
// stderr directly, not here.
#include <string>

namespace engine {

void SetDebugLog(bool on);
bool DebugLogOn();
/// Writes one line to stderr when the debug log is on.
void DebugLog(const std::string& line);

}  // namespace engine
