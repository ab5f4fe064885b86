// The console's checks: one table gives each check's words, its usage line, its help and the
// function that decides it. `expect CHECK` runs one once; `frames N until CHECK` runs one after
// every frame until it holds. The syntax is documented in Console.h.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class Button;
class Engine;
class Game;

/// What a check may use of the console that runs it.
class ConsoleScope {
public:
    virtual Game& game() = 0;
    /// The engine of this launch, its scene built first if no command has built it yet.
    virtual Engine& scene() = 0;
    /// The button `press HANDLER [WHICH]` would click; null with the reason when there is none.
    virtual Button* FindButton(const std::string& handler, const std::string& which, std::string* whyNot) = 0;
    /// Whether a click at the button's centre reaches it; else what it lands on instead.
    virtual bool ReachesButton(Button& b, std::string* instead) = 0;
    /// Where the next `expect log` starts searching the log.
    virtual size_t& logMark() = 0;

protected:
    ~ConsoleScope() = default;
};

struct ConsoleVerdict {
    enum Kind { Pass, Fail, Malformed } kind = Pass;
    std::string text;   ///< Fail: what was expected and found; Malformed: what is wrong with the line
    static ConsoleVerdict Passed() { return {}; }
    static ConsoleVerdict Failed(std::string text) { return {Fail, std::move(text)}; }
    static ConsoleVerdict Wrong(std::string text) { return {Malformed, std::move(text)}; }
};

struct ConsoleCheck {
    const char* name;      ///< the words after `expect`: "store", "not url"
    const char* usage;     ///< the whole line, as Console.h documents it
    const char* summary;   ///< one line of help
    /// How many of the check's own words a report repeats after its name ("expect store coins: …").
    size_t headWords;
    ConsoleVerdict (*run)(ConsoleScope& scope, const std::vector<std::string>& args);
};

/// Every check, in the order `help` lists them.
const std::vector<ConsoleCheck>& ConsoleChecks();
/// The check that `words[from…]` names (the longest name that matches); null if none does.
/// `argsFrom` is set to the first word after the name.
const ConsoleCheck* FindConsoleCheck(const std::vector<std::string>& words, size_t from, size_t& argsFrom);
