/*
 * Renders arbitrary bytes as visible text: Printable escapes and shortens, while QuotedWord leaves
 * a simple word bare and hands the rest to Quoted.
 */
#include "platform/Printable.h"
#include <cstdio>

std::string Printable(std::string_view text, size_t maxBytes) {
    std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size());
    for (char c : shown) {
        auto u = static_cast<unsigned char>(c);
        // A backslash becomes \x5c, so one in the text cannot pass for an escape.
        if (u >= 0x20 && u < 0x7f && u != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        }
    }
    // Counts input bytes, not escaped characters: 10 bytes with maxBytes 4 end in "...(6 more
    // bytes)".
    if (shown.size() < text.size()) out += "...(" + std::to_string(text.size() - shown.size()) + " more bytes)";
    return out;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 survives here, unlike in Printable.
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string QuotedWord(std::string_view text) {
    // Empty text gets quotes, as a bare empty word would vanish.
    bool plain = !text.empty();
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '"' || c == '#' || c == '\\') plain = false;
    }
    return plain ? std::string(text) : Quoted(text);
}
