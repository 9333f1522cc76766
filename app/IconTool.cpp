// Build tool: draws the program's icon at the given sizes into OUTDIR/NxN/apps/NAME.png, the
// layout of the hicolor icon theme.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        // Text without a leading number gives 0 here, so the range check below refuses it as well.
        const int size = std::atoi(argv[i]);
        // Sizes are handled in turn, so icons drawn before a bad size stay on disk.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        // Size 48 and the name "foo" give OUTDIR/48x48/apps/foo.png.
        const std::filesystem::path dir = out / (n + "x" + n) / "apps";
        std::error_code ec;
        // Folders that already exist are no error, so the tool can run again over the same OUTDIR.
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (!WriteAppIconPng((dir / (name + ".png")).string(), size, &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 1;
        }
    }
    return 0;
}
