// Text from outside (a network peer, a file, a command line) made safe for one log or error line:
// every byte outside printable ASCII, and the backslash itself, written as \xNN, so no text can
// end its line, move the cursor, recolour a terminal or fake another line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

/// `text` escaped as above; past `maxBytes` bytes of it the rest is left out and
/// "...(N more bytes)" says how much.
std::string Printable(std::string_view text, size_t maxBytes = std::string_view::npos);

/// `text` in double quotes as the console reads a word back: '"' and '\\' escaped with a
/// backslash, every control byte (below 0x20, and 0x7f) as \xNN, other bytes (UTF-8 included)
/// as they are.
std::string Quoted(std::string_view text);

/// `text` bare when it is one plain word (not empty; no space, control byte, '"', '#' or '\\'),
/// else `Quoted(text)`: how the console and the store command show a name or key so that the
/// line reads back as the console's words.
std::string QuotedWord(std::string_view text);
