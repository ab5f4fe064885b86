// The web build's fonts: the two faces it ships in its preloaded package (there is no
// fontconfig in a browser). Takes the place of platform/sdl/FontFinder.cpp.
#include <sys/stat.h>
#include "platform/sdl/FontFinder.h"

#ifndef ZORBLET_WEB_FONTS
#define ZORBLET_WEB_FONTS "/zorblet/fonts"
#endif

namespace {
std::string IfThere(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? path : std::string();
}
}  // namespace

FontFiles FindFonts(const std::string&) {
    FontFiles files;
    files.regular = IfThere(ZORBLET_WEB_FONTS "/DejaVuSans.ttf");
    files.bold = IfThere(ZORBLET_WEB_FONTS "/DejaVuSans-Bold.ttf");
    if (files.bold.empty()) files.bold = files.regular;
    if (files.regular.empty()) files.regular = files.bold;
    return files;
}
