/*
 * Reads a settings file into an InstallSettings and checks every value before any of them takes
 * effect. Read opens and bounds the file, then hands its text to Parse. Parse runs ShapeProblem
 * ahead of the TOML parser, matches the entries against kKeys and puts address values through
 * ParseAddress. Errors travel as returned text, where an empty string means success, and the first
 * problem ends the work. A failed Read or Parse leaves the object as it was, so files can be read
 * one after another, later ones overriding just the keys they hold.
 */
#include "core/InstallSettings.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

namespace {
// One text setting: where it stands in the file and which member receives it. The member pointer
// lets Parse store any row with the same assignment.
struct Key {
    const char* table;
    const char* name;
    std::string InstallSettings::*member;
    bool address;   // must be an http(s) address
};

// A text setting is accepted only if it has a row here; Parse answers "unknown key" otherwise. The
// boolean developer.tools has no row because Parse handles it separately.
const Key kKeys[] = {
    {"time_service", "url", &InstallSettings::timeServiceUrl, true},
    {"video", "game_id", &InstallSettings::videoGameId, false},
    {"social", "facebook_page", &InstallSettings::facebookPage, true},
    {"social", "instagram_page", &InstallSettings::instagramPage, true},
    {"legal", "host", &InstallSettings::legalHost, true},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
    // for non-ASCII bytes.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips "\r" too, so files with Windows line endings give the same names. Text that is all blanks
// comes back empty.
std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// What a syntax error's line defines: the key before "=", or the table in brackets.
std::string KeyOnLine(std::string_view text, size_t line, std::string table) {
    // Scans from the top because a key's table is known only from the last header above it. Lines
    // count from 1, as in the parser's positions.
    std::istringstream in{std::string(text)};
    std::string l;
    for (size_t n = 1; std::getline(in, l); ++n) {
        std::string t = Trim(l);
        if (!t.empty() && t[0] == '[') {
            size_t close = t.find(']');
            // For "[social]" the bracket closes at 7, so six characters from 1 give "social". For
            // "[[x]]" this yields "[x", and the next line drops the second bracket.
            std::string name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            if (!name.empty() && name[0] == '[') name = Trim(name.substr(1));
            if (n == line) return name.empty() ? "(a table)" : name;
            table = name;
            continue;
        }
        if (n != line) continue;
        size_t eq = t.find('=');
        std::string key = Trim(eq == std::string::npos ? t : t.substr(0, eq));
        // A blank or comment line defines nothing, so the enclosing table is named instead.
        if (key.empty() || key[0] == '#') return table.empty() ? "(no key)" : table;
        return table.empty() ? key : table + "." + key;
    }
    // Reached when the reported line lies past the last one getline delivers, as with an error at
    // the end of the text.
    return table.empty() ? "(no key)" : table;
}

// Builds the "file:line: key: " prefix that Parse puts before its complaints about a node.
std::string Where(const std::string& name, const toml::node& n, const std::string& key) {
    return name + ":" + std::to_string(n.source().begin.line) + ": " + key + ": ";
}

const char* TypeName(toml::node_type t) {
    switch (t) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "a boolean";
    default: return "a date or time";
    }
}

// Completes "is …, not a settings file" in Read. The mode comes from fstat on an open descriptor,
// so a symbolic link has already been followed and needs no case.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// "Or more" because Read stops as soon as the cap is passed; the count is then what was read so
// far, not the whole size.
std::string TooLarge(uint64_t bytes) {
    return "is " + std::to_string(bytes) + " bytes or more, larger than a settings file may be (" +
           std::to_string(InstallSettings::kMostFileBytes) + ")";
}

// Wider than TOML's bare keys: "+" and ":" keep a signed number or a time in one piece, so
// 07:32:00.5 counts as two parts.
bool IsBareKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '+' || c == ':';
}

// What no settings file holds, found before the TOML parser sees the text: the parser recurses
// once for every part of a dotted key and every table or array nested in another, and a few
// thousand of either overflow its stack. A chain of dotted parts is counted wherever it stands
// (no value has more than two: 3.14, a time's fraction), brackets and braces outside strings and
// comments as nesting. "" or why, with the line where it begins.
std::string ShapeProblem(std::string_view text, size_t& line) {
    line = 1;
    int depth = 0;
    int parts = 0;            // of the dotted chain being read
    bool afterPart = false;   // a part ended, nothing but blanks since
    bool afterDot = false;    // a dot followed a part, nothing but blanks since
    size_t chainLine = 1;
    // Counts a key part. It extends the chain only if a dot came just before; otherwise it starts
    // a new one at 1 and remembers the line. In a."b.c".d the count goes 1, 2, 3, and in "a b" it
    // restarts at b.
    auto part = [&] {
        if (!afterDot) {
            parts = 0;
            chainLine = line;
        }
        ++parts;
        afterDot = false;
        afterPart = true;
    };
    auto breakChain = [&] { parts = 0, afterPart = false, afterDot = false; };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // A string is one part; its own dots and brackets are text.
            const bool triple = text.substr(i, 3) == std::string(3, c);
            const bool escapes = c == '"';
            size_t j = i + (triple ? 3 : 1);
            for (; j < text.size(); ++j) {
                // Skips the character after a backslash, so an escaped quote does not end the
                // string. Single-quoted strings have no escapes in TOML, hence the flag.
                if (escapes && text[j] == '\\') {
                    if (j + 1 < text.size() && text[j + 1] == '\n') ++line;
                    ++j;
                } else if (text[j] == '\n') {
                    if (!triple) break;   // unclosed: the parser says so
                    ++line;
                } else if (text[j] == c && (!triple || text.substr(j, 3) == std::string(3, c))) {
                    // Moves to the last of the three closing quotes, so that the outer loop
                    // resumes after them.
                    j += triple ? 2 : 0;
                    break;
                }
            }
            part();
            // When a line break ended the string, steps back one so the outer loop meets that
            // break itself, counts the line and ends the chain.
            i = j < text.size() && text[j] != '\n' ? j : j - 1;
            continue;
        }
        if (IsBareKeyCharacter(c)) {
            part();
            while (i + 1 < text.size() && IsBareKeyCharacter(text[i + 1])) ++i;
        } else if (c == '.') {
            // A dot with no part before it cannot continue a chain. breakChain clears afterPart,
            // so afterDot becomes false on the next line as well.
            if (!afterPart) breakChain();
            afterDot = afterPart;
            afterPart = false;
        } else if (c == ' ' || c == '\t') {
        } else if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
            // The skip stops before the line break, which the next pass then counts.
            breakChain();
        } else {
            if (c == '\n') ++line;
            if (c == '[' || c == '{') ++depth;
            // A stray closing bracket must not take the depth below zero, or later openings would
            // get past the limit.
            if ((c == ']' || c == '}') && depth > 0) --depth;
            if (depth > InstallSettings::kMostNesting)
                return "tables or arrays nested more than " + std::to_string(InstallSettings::kMostNesting) +
                       " deep, deeper than any settings file needs; the file was not read";
            breakChain();
        }
        // Tested after each token, so the scan stops at the first part over the limit. The line
        // reported is where the chain began, which may differ from the current one.
        if (parts > InstallSettings::kMostDottedParts) {
            line = chainLine;
            size_t more = 0;   // the rest of the chain, counted without a limit
            for (size_t j = i + 1; j < text.size() && text[j] != '\n' && text[j] != '='; ++j) more += text[j] == '.';
            return "a dotted key of " + std::to_string(parts + more) + " parts, more than any setting has (" +
                   std::to_string(InstallSettings::kMostDottedParts) + " at most); the file was not read";
        }
    }
    return {};
}
}  // namespace

// Returns "" on success or a message starting with the path. With `optional`, a file that does not
// exist counts as success and changes nothing; other failures to open are still reported.
std::string InstallSettings::Read(const std::string& path, bool optional) {
    // Only a regular file is read, and only so much of it: a FIFO would wait for a writer, a
    // device (a link to /dev/zero) would never end, and a folder reads as nothing at all.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return optional ? "" : path + ":0: (no key): cannot be read";
        return path + ": cannot be read (" + std::strerror(errno) + ")";
    }
    // Checks the open descriptor rather than the path, so the file examined is the one read even
    // if the path is replaced meanwhile.
    struct stat info {};
    std::string problem;
    if (fstat(fd, &info) != 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(info.st_mode)) problem = std::string("is ") + KindOfFile(info.st_mode) + ", not a settings file";
    else if (info.st_size > off_t(kMostFileBytes)) problem = TooLarge(uint64_t(info.st_size));
    std::string text;
    while (problem.empty()) {
        // One byte past the cap tells a file that grew since fstat.
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal may interrupt read before any data arrives; that is no failure, so the call is
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (got <= 0) break;
        text.append(buffer, size_t(got));
        if (text.size() > kMostFileBytes) problem = TooLarge(text.size());
    }
    // Every way out of the loop leads here, so the descriptor is closed before either return.
    close(fd);
    if (!problem.empty()) return path + ": " + problem;
    return Parse(text, path);
}

// Applies the settings in `text` and returns "" or the first problem found; `name` serves for
// messages only.
std::string InstallSettings::Parse(std::string_view text, const std::string& name) {
    size_t shapeLine = 0;
    const std::string shape = ShapeProblem(text, shapeLine);
    if (!shape.empty()) return name + ":" + std::to_string(shapeLine) + ": " + shape;
    toml::table root;
    try {
        root = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        size_t line = e.source().begin.line;
        return name + ":" + std::to_string(line) + ": " + KeyOnLine(text, line, "") + ": " + std::string(e.description());
    }
    // Works on a copy that replaces *this only after the last entry has passed. Starting from the
    // current values keeps the settings this text does not mention.
    InstallSettings next = *this;
    for (auto&& [tableKey, tableNode] : root) {
        std::string table(tableKey.str());
        const toml::table* t = tableNode.as_table();
        // Catches a key written above the first table header, such as a bare `url = "x"`.
        if (!t) return Where(name, tableNode, table) + "not a setting (the settings are grouped in tables such as [time_service])";
        for (auto&& [k, node] : *t) {
            std::string key = table + "." + std::string(k.str());
            if (table == "developer" && k.str() == "tools") {
                // The one switch: true or false, also written as a text.
                const std::string* value = node.as_string() ? &node.as_string()->get() : nullptr;
                // The texts must match exactly: "True" or "yes" is refused.
                if (node.as_boolean()) next.developerTools = node.as_boolean()->get();
                else if (value && (*value == "true" || *value == "false")) next.developerTools = *value == "true";
                else return Where(name, node, key) + "wants true or false, found " + TypeName(node.type());
                continue;
            }
            const Key* known = nullptr;
            for (const Key& candidate : kKeys)
                if (table == candidate.table && k.str() == candidate.name) known = &candidate;
            if (!known) return Where(name, node, key) + "unknown key";
            const std::string* value = node.as_string() ? &node.as_string()->get() : nullptr;
            if (!value) return Where(name, node, key) + "wants a text in double quotes, found " + TypeName(node.type());
            std::string why;
            // Runs before the empty check, so an empty address is reported as not being an
            // address; the check below serves the other texts, such as video.game_id.
            if (known->address && !ParseAddress(*value, &why)) return Where(name, node, key) + why;
            if (value->empty()) return Where(name, node, key) + "is empty";
            // Stores the text as written; the parts ParseAddress found are not kept.
            next.*(known->member) = *value;
        }
    }
    *this = std::move(next);
    return "";
}

std::string InstallSettings::UserPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of HOME; with neither usable, the
    // path starts at the working directory.
    if (config && config[0] == '/') base = config;
    else if (const char* home = std::getenv("HOME")) base = std::string(home) + "/.config";
    else base = ".";
    return base + "/zorblet/settings.toml";
}

// Splits an address into scheme, host, port and path, or returns nullopt and puts the reason in
// `why` if given. After the scheme, "host:8080?q" yields host "host", port 8080 and path "/?q".
std::optional<InstallSettings::Address> InstallSettings::ParseAddress(std::string_view url, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<Address> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Compared as unsigned so that bytes above 0x7f are not taken for control characters where
    // char is signed.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return fail("an address has no spaces or control characters");
    size_t sep = url.find("://");
    if (sep == std::string_view::npos) return fail("not an http:// or https:// address");
    Address a;
    a.scheme = Lower(url.substr(0, sep));
    // Sets the scheme's default port, which stays unless the address names its own.
    if (a.scheme == "http") a.port = 80;
    else if (a.scheme == "https") a.port = 443;
    else return fail("not an http:// or https:// address");
    std::string_view rest = url.substr(sep + 3);
    size_t pathAt = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathAt);
    a.path = pathAt == std::string_view::npos ? "/" : std::string(rest.substr(pathAt));
    if (!a.path.empty() && a.path[0] != '/') a.path = "/" + a.path;
    // Looks at the authority alone, so an "@" in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos) return fail("an address with a user name or password is refused");
    std::string_view port;
    bool hasPort = false;
    // An IPv6 host contains colons itself, so its brackets must be matched before looking for a
    // port. The host is stored without them.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("an IPv6 host needs its closing bracket");
        a.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return fail("unexpected text after the host");
            port = after.substr(1);
            hasPort = true;
        }
    } else {
        size_t colon = authority.rfind(':');
        a.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            hasPort = true;
        }
    }
    if (a.host.empty()) return fail("the address has no host");
    if (hasPort) {
        // Five digits at most keep the number within int for atoi; 99999 gets that far and fails
        // the range check. A colon with nothing after it is refused.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("the port is not a number from 1 to 65535");
        int p = std::atoi(std::string(port).c_str());
        if (p < 1 || p > 65535) return fail("the port is not a number from 1 to 65535");
        a.port = p;
    }
    return a;
}

// Judges the text alone and resolves no names. It expects an IPv6 host without brackets, as
// ParseAddress stores it.
bool InstallSettings::IsLoopback(std::string_view host) {
    std::string h = Lower(host);
    if (h == "localhost" || h == "::1" || h == "0:0:0:0:0:0:0:1") return true;
    // 127.0.0.0/8 in dotted decimal: four numbers, the first 127.
    int parts = 0, value = -1;
    bool first127 = false;
    // Runs one step past the end so that the last number is closed like those before a dot. A
    // value of -1 means no digit yet, which refuses "127..1" and an empty host.
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0) first127 = value == 127;
            ++parts;
            value = -1;
        } else if (h[i] >= '0' && h[i] <= '9') {
            value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
            // Stopping here keeps a long run of digits from overflowing the int.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first127;
}
