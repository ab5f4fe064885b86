// Build step: the installed icons, drawn by the game's own art code at each size, and the
// manual page, made from the same option table as --help.
//   make_assets ICON_FOLDER ICON_NAME MAN_FILE
// writes ICON_FOLDER/<N>x<N>/apps/ICON_NAME.png for every size, and MAN_FILE.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "app/Options.h"
#include "content/art/AppIcon.h"
#include "platform/Png.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_assets ICON_FOLDER ICON_NAME MAN_FILE\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path icons = argv[1];
    const std::string name = argv[2];
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string edge = std::to_string(size);
        const fs::path folder = icons / (edge + "x" + edge) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string error;
        if (!Png::Write((folder / (name + ".png")).string(), AppIcon(size), &error)) {
            std::fprintf(stderr, "make_assets: %s\n", error.c_str());
            return 1;
        }
    }
    std::ofstream man(argv[3], std::ios::trunc);
    man << ManPage();
    if (!man.flush()) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
