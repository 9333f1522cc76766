#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

// web/library_glimmerpop.js: brings in the runtime helpers SDL's inline JavaScript calls.
extern "C" void gp_web_runtime_helpers();

namespace engine::WebPage {

namespace {
// clang-format off
EM_JS(void, PageStarted, (), { if (Module.gpStarted) Module.gpStarted(); });
EM_JS(void, PageEnded, (int status), { if (Module.gpEnded) Module.gpEnded(status); });
EM_JS(void, PagePersist, (), { if (Module.gpPersist) Module.gpPersist(); });
EM_JS(int, PageHasWebGL, (), {
  try { return document.createElement('canvas').getContext('webgl') ? 1 : 0; } catch (e) { return 0; }
});
// clang-format on
}  // namespace

void Started() {
    gp_web_runtime_helpers();
    PageStarted();
}
void Ended(int status) { PageEnded(status); }
void PersistSaves() { PagePersist(); }
const char* SaveFolder() { return "/saves"; }
bool HasWebGL() { return PageHasWebGL() != 0; }

}  // namespace engine::WebPage
