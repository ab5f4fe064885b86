// Text laid out with the game's fonts and no pixels drawn: what a window does for a label whose
// text changed, before it rasterises it (its size, and its lines broken at the label's width).
//
// Headless runs store label texts only; a benchmark that must pay for text as a window would
// lays its changed labels out through this. One font is kept open per pixel size and weight,
// so a size once used costs no reload and its glyphs stay cached.
// Not thread-safe; one per thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

class TextMeasure {
public:
    /// Finds the fonts (fontconfig) and starts the font library; ready() says whether it worked.
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    bool ready() const { return m_ready; }
    /// The font file of the bold face (the one labels use by default); empty without fonts.
    const std::string& boldFile() const { return m_files[1]; }

    struct Layout {
        int width = 0;      ///< pixels: the widest line
        int height = 0;     ///< pixels: every line
        int lines = 0;
    };
    /// `text` at `pixelSize`, broken into lines no wider than `wrapWidth` at its spaces (0: no
    /// limit) the way the window's renderer breaks it: a space that breaks a line goes, and a
    /// word wider than the box gets a line of its own; a newline always breaks. Empty without fonts.
    Layout Lay(std::string_view text, int pixelSize, bool bold, int wrapWidth);

private:
    struct SizedFont {
        int pixelSize;
        bool bold;
        _TTF_Font* font;
    };
    _TTF_Font* FontAt(int pixelSize, bool bold);
    int WidthOf(_TTF_Font* font, std::string_view text);

    std::string m_files[2];            // regular, bold
    std::vector<SizedFont> m_fonts;
    std::string m_scratch;             // the text measured, NUL-terminated (kept: no allocation)
    std::string m_line;                // the line being filled while wrapping
    bool m_ready = false;
};
