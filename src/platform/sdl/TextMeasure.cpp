/*
 * Finds how wide and tall a text will be, and how many lines it takes, by asking SDL_ttf for
 * widths instead of rendering. The constructor looks up the font files and starts the library. Lay
 * then takes a font from the cache behind FontAt and measures through WidthOf, either the whole
 * text at once or a growing line, word by word. Both reuse member buffers, so even measuring
 * changes the object.
 */
#include "platform/sdl/TextMeasure.h"
#include <SDL_ttf.h>
#include <algorithm>
#include "platform/sdl/FontFinder.h"

TextMeasure::TextMeasure() {
    FontFiles files = FindFonts();
    m_files[0] = files.regular;
    m_files[1] = files.bold;
    // Without fonts TTF_Init is not called at all, and m_ready stays false if it fails, so the
    // destructor's TTF_Quit pairs only with a successful start.
    if (!files.any() || TTF_Init() != 0) return;
    m_ready = true;
}

TextMeasure::~TextMeasure() {
    // Fonts have to be closed while the library is still running, hence before TTF_Quit. Null
    // entries are opens that failed.
    for (const SizedFont& f : m_fonts) if (f.font) TTF_CloseFont(f.font);
    if (m_ready) TTF_Quit();
}

_TTF_Font* TextMeasure::FontAt(int pixelSize, bool bold) {
    for (const SizedFont& f : m_fonts)
        if (f.pixelSize == pixelSize && f.bold == bold) return f.font;
    // As the renderer draws: light hinting, at the size itself (a failed open is kept, not retried).
    TTF_Font* font = TTF_OpenFont(m_files[bold ? 1 : 0].c_str(), pixelSize);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.push_back({pixelSize, bold, font});
    return font;
}

int TextMeasure::WidthOf(TTF_Font* font, std::string_view text) {
    m_scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, m_scratch.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextMeasure::Layout TextMeasure::Lay(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    Layout out;
    if (!m_ready || pixelSize < 1) return out;
    TTF_Font* font = FontAt(pixelSize, bold);
    if (!font) return out;
    const int lineHeight = TTF_FontLineSkip(font);
    auto finishLine = [&](int width) {
        out.width = std::max(out.width, width);
        ++out.lines;
    };
    // The usual label: one line that fits, measured once.
    const bool multiLine = text.find('\n') != std::string_view::npos;
    int whole = WidthOf(font, text);
    if (!multiLine && (wrapWidth <= 0 || whole <= wrapWidth)) {
        finishLine(whole);
        out.height = lineHeight;
        return out;
    }
    // Words added to a line while the line still fits; the space that breaks it goes.
    m_line.clear();
    int lineWidth = 0;
    size_t start = 0;
    // Equality lets an empty last word through: "a\n" brings start to 2, the text's size, and
    // gives two lines, the second empty.
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        std::string_view word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t kept = m_line.size();
        if (!m_line.empty()) m_line += ' ';
        m_line += word;
        // The joined line is measured afresh rather than adding up word widths, so spaces and
        // kerning between glyphs count.
        int candidate = WidthOf(font, m_line);
        if (kept > 0 && wrapWidth > 0 && candidate > wrapWidth) {
            finishLine(lineWidth);
            m_line.assign(word);
            lineWidth = WidthOf(font, m_line);
        } else {
            lineWidth = candidate;
        }
        if (end == std::string_view::npos) break;
        if (text[end] == '\n') {
            finishLine(lineWidth);
            m_line.clear();
            lineWidth = 0;
        }
        start = end + 1;
    }
    finishLine(lineWidth);
    out.height = lineHeight * out.lines;
    return out;
}
