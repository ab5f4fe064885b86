// Splits one console line into words and reads the numbers of its checks.
//
// A word ends at unquoted blanks; a double-quoted text stays one word (\" and \\ inside quotes
// stand for " and \); "#" outside quotes starts a comment that runs to the end of the line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ConsoleLexer {
    struct Line {
        std::vector<std::string> words;
        std::vector<size_t> starts;   ///< where each word begins in `text`
        std::string text;             ///< the line without its comment, line ending and trailing blanks
        std::string error;            ///< set when the line cannot be split (a quote left open)
    };
    static Line Split(std::string_view line);

    /// A finite decimal number ("12", "-1.5", "2e3"); nothing else may follow it.
    static bool ParseNumber(std::string_view word, double& out);
    /// An integer that fits in 64 bits.
    static bool ParseInt(std::string_view word, int64_t& out);
    /// A number with an optional tolerance glued to it ("1.5~0.01"); `tolerance` < 0 when none.
    static bool ParseTolerant(std::string_view word, double& value, double& tolerance);
    /// "~0.01" on its own: the tolerance of the number before it.
    static bool ParseTolerance(std::string_view word, double& tolerance);
    /// yes/no, true/false, on/off, 1/0.
    static bool ParseBool(std::string_view word, bool& out);
};
