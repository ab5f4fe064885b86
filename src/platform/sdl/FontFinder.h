// The text fonts, found through fontconfig: a bold and a regular sans-serif face, wherever the
// system keeps them.
#pragma once
#include <string>

struct FontFiles {
    std::string regular, bold;   ///< font files; empty when there is none
    bool any() const { return !regular.empty() || !bold.empty(); }
};

/// The files fontconfig matches for a sans-serif face (DejaVu Sans first, when it is there),
/// bold and regular; a face without a bold weight serves for both. Only scalable fonts count.
/// `configXml` replaces the system's configuration (a fontconfig document, for tests).
FontFiles FindFonts(const std::string& configXml = "");
