// Feeds mutated scripts to the console on the real game, headless, and checks what must hold
// whatever a script says: no crash, no exception, every failure reported against a line of the
// script, the frame budget kept, and the same script giving the same report twice.
//
// The test command runs a short, seeded round. A longer one by hand:
//   ZORBLET_FUZZ_SCRIPTS=5000 ZORBLET_FUZZ_SEED=7 build/sanitize/zorblet_tests --gtest_filter='ConsoleFuzz.*'
// It prints its figures; a finding prints the script that made it.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include "automation/Console.h"
#include "automation/ConsoleChecks.h"
#include "app/Game.h"
#include "core/SharedState.h"
#include "platform/Random.h"

namespace {
// Enough for the scene to build and a few seconds of play; a fuzzed `seconds 86400` stops here.
constexpr int64_t kFrameBudget = 240;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// The scenario scripts, and the words they and the console's tables are made of.
struct Corpus {
    std::vector<std::vector<std::string>> scripts;
    std::vector<std::string> words;

    Corpus() {
        namespace fs = std::filesystem;
        std::vector<fs::path> paths;
        for (auto& e : fs::directory_iterator(fs::path(ZORBLET_SOURCE_DIR) / "tests" / "scenarios"))
            if (e.path().extension() == ".zs") paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        for (auto& p : paths) {
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            scripts.push_back(Lines(text.str()));
            for (auto& line : scripts.back()) {
                std::istringstream ws(line);
                for (std::string w; ws >> w;) words.push_back(w);
            }
        }
        for (auto& c : Console::Commands()) words.push_back(c.name);
        for (auto& c : ConsoleChecks()) words.push_back(c.name);
        // Values at the edges of what the console reads.
        for (const char* w : {"0", "-0", "-1", "1e308", "-1e308", "1e-320", "nan", "inf", "-inf", "2147483648", "-2147483649",
                              "9223372036854775808", "99999999999999999999999", "0x10", "1~", "~", "~-1", "1~0.5~0.5", "\"",
                              "\"\"", "\"a b\"", "\\", "\"\\\"", "#", "[", "[0]", "Class.field[", "Class.field[99999999999]",
                              ".", "..", "A.", ".b", "none", "set", "yes", "no", "on", "off", "until", "prefix", "not", "no",
                              "\xEF\xBB\xBF", "\xff\xfe", "\t", "\r", "2024-02-29", "2023-02-29", "23:59:60", "00:00:00"})
            words.push_back(w);
    }
};

// One random change to a script.
class Mutator {
public:
    Mutator(const Corpus& corpus, uint64_t seed) : m_corpus(corpus), m_random(seed) {}

    std::vector<std::string> Script() {
        auto& base = m_corpus.scripts[Pick(m_corpus.scripts.size())];
        std::vector<std::string> lines = base;
        int changes = 1 + int(Pick(8));
        for (int i = 0; i < changes; ++i) Mutate(lines);
        return lines;
    }

private:
    size_t Pick(size_t n) { return n == 0 ? 0 : size_t(m_random.Next()) % n; }
    const std::string& Word() { return m_corpus.words[Pick(m_corpus.words.size())]; }

    void Mutate(std::vector<std::string>& lines) {
        if (lines.empty()) lines.push_back("");
        size_t at = Pick(lines.size());
        std::string& line = lines[at];
        switch (Pick(10)) {
        case 0: lines.erase(lines.begin() + long(at)); break;
        case 1: lines.insert(lines.begin() + long(at), line); break;
        case 2: std::swap(line, lines[Pick(lines.size())]); break;
        case 3: {   // a word of the line replaced by any word
            auto words = Split(line);
            if (words.empty()) break;
            words[Pick(words.size())] = Word();
            line = Join(words);
            break;
        }
        case 4: {   // a new line of known words
            std::string made = Word();
            for (size_t k = Pick(6); k > 0; --k) made += " " + Word();
            lines.insert(lines.begin() + long(at), made);
            break;
        }
        case 5: line = line.substr(0, Pick(line.size() + 1)); break;
        case 6: {   // bytes the lexer treats specially, or none it knows
            static const char kBytes[] = {'"', '\\', '#', '~', ' ', '\t', '\r', '\0', '\x01', '\x7f', '[', ']', '.', '-', 'e'};
            char c = Pick(3) == 0 ? char(m_random.Next()) : kBytes[Pick(sizeof kBytes)];
            line.insert(Pick(line.size() + 1), 1, c);
            break;
        }
        case 7: {   // a line of another script
            auto& other = m_corpus.scripts[Pick(m_corpus.scripts.size())];
            if (!other.empty()) lines.insert(lines.begin() + long(at), other[Pick(other.size())]);
            break;
        }
        case 8: {   // a long word
            line += " " + std::string(1 + Pick(5000), "xA\"#~9 "[Pick(7)]);
            break;
        }
        default: {   // the line repeated, as a script that taps or waits in a loop
            std::string copy = line;
            for (size_t k = 1 + Pick(20); k > 0; --k) lines.insert(lines.begin() + long(at), copy);
            break;
        }
        }
    }

    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> out;
        std::istringstream ws(line);
        for (std::string w; ws >> w;) out.push_back(w);
        return out;
    }
    static std::string Join(const std::vector<std::string>& words) {
        std::string s;
        for (auto& w : words) s += (s.empty() ? "" : " ") + w;
        return s;
    }

    const Corpus& m_corpus;
    Random m_random;
};

struct Outcome {
    int checks = 0, failures = 0;
    int64_t frames = 0;
    std::string out, err, exception;
};

Outcome RunOnce(const std::string& script) {
    ResetSharedState();
    Outcome r;
    std::ostringstream out, err;
    ScriptOptions o;
    o.out = &out;
    o.err = &err;
    o.frameBudget = kFrameBudget;
    {
        Game game(Game::Config{});
        Console console(game, o);
        std::istringstream in(script);
        try {
            console.Run(in, "fuzz.zs");
        } catch (const std::exception& ex) {
            r.exception = ex.what();
        } catch (...) {
            r.exception = "an exception of an unknown type";
        }
        r.checks = console.checks();
        r.failures = console.failures();
        r.frames = console.framesRun();
    }
    r.out = out.str();
    r.err = err.str();
    return r;
}

// What is wrong with an outcome, whatever its script said; empty when nothing is.
std::string Finding(const Outcome& r, size_t lineCount) {
    if (!r.exception.empty()) return "an exception left the console: " + r.exception;
    if (r.frames > kFrameBudget) return "ran " + std::to_string(r.frames) + " frames, past its budget";
    // Each failure is one report that starts with the script and one of its lines.
    int reports = 0;
    for (const std::string& l : Lines(r.err)) {
        if (l.rfind("fuzz.zs:", 0) != 0) continue;
        size_t colon = l.find(':', 8);
        if (colon == std::string::npos || colon == 8) return "a report without its line: " + l.substr(0, 200);
        unsigned long line = std::strtoul(l.substr(8, colon - 8).c_str(), nullptr, 10);
        if (line < 1 || line > lineCount) return "a report against line " + std::to_string(line) + " of " + std::to_string(lineCount);
        ++reports;
    }
    if (reports < r.failures) return std::to_string(r.failures) + " failures but " + std::to_string(reports) + " reports";
    return "";
}
}  // namespace

TEST(ConsoleFuzz, MutatedScriptsNeverCrashAndReportEveryFailureAgainstALine) {
    const uint64_t seed = EnvNumber("ZORBLET_FUZZ_SEED", 1);
    const uint64_t count = EnvNumber("ZORBLET_FUZZ_SCRIPTS", 150);
    Corpus corpus;
    ASSERT_FALSE(corpus.scripts.empty());
    Mutator mutator(corpus, seed);
    auto start = std::chrono::steady_clock::now();
    uint64_t lines = 0, checks = 0, failures = 0, findings = 0;
    int64_t frames = 0;
    for (uint64_t i = 0; i < count; ++i) {
        std::string script = Joined(mutator.Script());
        size_t lineCount = Lines(script).size();
        Outcome r = RunOnce(script);
        lines += lineCount;
        checks += uint64_t(r.checks);
        failures += uint64_t(r.failures);
        frames += r.frames;
        std::string finding = Finding(r, lineCount);
        // Every eighth script runs twice: the console and the game are deterministic.
        if (finding.empty() && i % 8 == 0) {
            Outcome again = RunOnce(script);
            if (again.err != r.err || again.out != r.out || again.checks != r.checks)
                finding = "a second run of the same script reported otherwise:\n" + again.err;
        }
        if (!finding.empty()) {
            ++findings;
            ADD_FAILURE() << "script " << i << " (seed " << seed << "): " << finding << "\n--- the script ---\n" << script;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "console fuzz: seed " << seed << ", " << count << " scripts, " << lines << " lines, " << frames << " frames, "
              << checks << " checks, " << failures << " failures reported, " << findings << " findings, " << seconds << " s\n";
}
