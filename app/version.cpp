// Version text of the build, shown by --version.
namespace glimmerpop {
const char* VersionText() { return "Glimmerpop 0.1"; }
}  // namespace glimmerpop
