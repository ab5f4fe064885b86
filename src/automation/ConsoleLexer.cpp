/*
 * Turns a console line into words, and single words into numbers or booleans. Split makes two
 * passes: the first finds where a comment begins and whether a quote is left open, the second cuts
 * the kept text into words. The Parse functions work on one word each, hold no state and report
 * failure by returning false; ParseTolerant is built from ParseNumber and ParseTolerance.
 */
#include "automation/ConsoleLexer.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

ConsoleLexer::Line ConsoleLexer::Split(std::string_view line) {
    Line out;
    // Comment first, so that the kept text is what the words were read from.
    bool quoted = false;
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Steps over the escaped character, so \" does not close the quote and expose a later # as
        // a comment.
        if (quoted && c == '\\' && i + 1 < line.size()) { ++i; continue; }
        if (c == '"') quoted = !quoted;
        else if (c == '#' && !quoted) { end = i; break; }
    }
    std::string_view body = line.substr(0, end);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\r' || body.back() == '\n'))
        body.remove_suffix(1);
    out.text.assign(body);
    if (quoted) { out.error = "a quoted text is not closed"; return out; }

    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && (body[i] == ' ' || body[i] == '\t')) ++i;
        if (i >= body.size()) break;
        // For a quoted word this is the index of its opening quote, which the word itself lacks.
        out.starts.push_back(i);
        std::string word;
        bool inQuote = false;
        for (; i < body.size(); ++i) {
            char c = body[i];
            if (!inQuote && (c == ' ' || c == '\t')) break;
            // Quotes may open in mid-word: a"b c"d gives the one word ab cd, and "" gives an empty
            // word.
            if (c == '"') { inQuote = !inQuote; continue; }
            // Any other backslash is kept as written: "a\n" yields a, backslash, n.
            if (inQuote && c == '\\' && i + 1 < body.size() && (body[i + 1] == '"' || body[i + 1] == '\\')) {
                word.push_back(body[++i]);
                continue;
            }
            word.push_back(c);
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

bool ConsoleLexer::ParseNumber(std::string_view word, double& out) {
    if (word.empty() || word.size() > 64) return false;
    std::string s(word);
    // strtod also reads "inf", "nan" and hexadecimal: a script means none of them.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The character filter still admits 1-2, where strtod stops at the minus and the end check
    // refuses it; 1e400 fails as ERANGE.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ConsoleLexer::ParseInt(std::string_view word, int64_t& out) {
    // Twenty characters fit a sign and the 19 digits of the 64-bit limits.
    if (word.empty() || word.size() > 20) return false;
    std::string s(word);
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && (s[i] == '-' || s[i] == '+') && s.size() > 1)) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

bool ConsoleLexer::ParseTolerance(std::string_view word, double& tolerance) {
    if (word.size() < 2 || word[0] != '~') return false;
    double t = 0;
    if (!ParseNumber(word.substr(1), t) || t < 0) return false;
    tolerance = t;
    return true;
}

bool ConsoleLexer::ParseTolerant(std::string_view word, double& value, double& tolerance) {
    size_t tilde = word.find('~');
    if (tilde == std::string_view::npos) {
        tolerance = -1;
        return ParseNumber(word, value);
    }
    // On 1.5~x this returns false with value already set to 1.5.
    return ParseNumber(word.substr(0, tilde), value) && ParseTolerance(word.substr(tilde), tolerance);
}

bool ConsoleLexer::ParseBool(std::string_view word, bool& out) {
    if (word == "yes" || word == "true" || word == "on" || word == "1") { out = true; return true; }
    if (word == "no" || word == "false" || word == "off" || word == "0") { out = false; return true; }
    return false;
}
