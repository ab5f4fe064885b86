/*
 * Asks fontconfig for a regular and a bold face within one configuration and returns their file
 * paths, each lending its path to the other when only one was found.
 */
#include "platform/sdl/FontFinder.h"
#include <fontconfig/fontconfig.h>

namespace {
std::string Match(FcConfig* config, bool bold) {
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans,sans-serif"));
    if (!want) return "";
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    // The substitutions come after the pattern's own properties, because they fill in what it
    // leaves open, and FcFontMatch expects both to have run.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, want, &result);
    std::string file;
    FcChar8* path = nullptr;
    FcBool scalable = FcFalse;
    // A match is fontconfig's nearest font, whatever it is: it must be a file we can scale.
    if (found && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        file = reinterpret_cast<const char*>(path);
    // The path points into the found pattern, so it has to be copied into `file` before the
    // pattern goes.
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    return file;
}
}  // namespace

FontFiles FindFonts(const std::string& configXml) {
    FcConfig* config = nullptr;
    if (configXml.empty()) {
        config = FcInitLoadConfigAndFonts();
    } else {
        config = FcConfigCreate();
        if (config && (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(configXml.c_str()), FcTrue) ||
                       !FcConfigBuildFonts(config))) {
            // Half-loaded configurations are given back here, so that null means failure for both
            // branches.
            FcConfigDestroy(config);
            config = nullptr;
        }
    }
    if (!config) return {};
    FontFiles f{Match(config, false), Match(config, true)};
    FcConfigDestroy(config);
    if (f.bold.empty()) f.bold = f.regular;
    if (f.regular.empty()) f.regular = f.bold;
    return f;
}
