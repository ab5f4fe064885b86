/*
 * Runs one store command per call: it parts the arguments into plain words and the store's path,
 * checks the words, opens the store, does the work and returns the exit status. Values asked for
 * go to standard output and its own complaints to standard error, so a script can read the values
 * alone. The words are checked before a store is opened, so a mistyped line changes nothing on
 * disk. A change counts as done only when Save has flushed it.
 */
#include "app/StoreCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/ProgressStore.h"
#include "core/ProgressStoreFiles.h"
#include "core/SceneCalls.h"
#include "platform/Log.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

constexpr const char* kUsage =
    "usage: zorblet store dump [--store PATH]\n"
    "       zorblet store get KEY [--store PATH]\n"
    "       zorblet store set KEY int|float VALUE [--store PATH]\n"
    "       zorblet store erase-all [--store PATH]\n";

// Returns the status as well as printing, so a caller can end with `return WrongUsage(...)`.
int WrongUsage(const char* why) {
    std::fprintf(stderr, "zorblet store: %s\n%s", why, kUsage);
    return kWrongUsage;
}

// Takes the text only when the whole of it is one number in range. For an int, from_chars stops at
// the point in "1.5", so `end` falls short and the result is empty; 2147483648 is out of range for
// int32_t. A leading space or plus sign is refused too.
template <typename Number>
std::optional<Number> ParseAll(std::string_view text) {
    Number value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string ValueText(const ProgressStore::Entry& entry) {
    return entry.type == ProgressStore::Type::Int ? std::to_string(entry.intValue) : SceneCalls::FloatText(entry.floatValue);
}

std::unique_ptr<ProgressStore> OpenStore(const std::string& path, Log& log) {
    ProgressStore::OpenResult opened = ProgressStore::Open(path, &log);
    if (!opened.playerMessage.empty()) std::fprintf(stderr, "%s\n", opened.playerMessage.c_str());
    return std::move(opened.store);
}

bool Save(ProgressStore& store) {
    if (store.Flush()) return true;
    std::fprintf(stderr, "zorblet store: the change could not be saved\n");
    return false;
}

}  // namespace

int RunStoreCommand(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        // `--store PATH` may stand anywhere among the words, and the last one given wins: `get
        // --store a GameLevel` leaves the words get and GameLevel.
        if (args[i] == "--store") {
            if (i + 1 >= args.size()) return WrongUsage("--store needs a path");
            path = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return WrongUsage("no command given");
    // An empty path after --store means the default one too.
    if (path.empty()) path = ProgressStore::DefaultPath();
    const std::string& command = words[0];

    // Declared ahead of the stores opened below, which are given a pointer to it, so it is
    // destroyed after them.
    Log log;
    log.echo = true;
    log.minLevel = LogLevel::Warning;

    if (command == "dump" || command == "get") {
        if (command == "dump" && words.size() != 1) return WrongUsage("dump takes no key");
        if (command == "get" && words.size() != 2) return WrongUsage("get takes one key");
        // Looking must not create a store where there is none.
        const bool exists = ProgressStoreFiles::Exists(path);
        // Without a file the rest runs the same way on a store held in memory.
        const std::unique_ptr<ProgressStore> store = exists ? OpenStore(path, log) : ProgressStore::OpenInMemory();
        const std::vector<ProgressStore::Entry> entries = store->Dump();
        if (command == "dump") {
            for (const ProgressStore::Entry& entry : entries) {
                std::printf("%s %s %s\n", entry.key.c_str(), entry.type == ProgressStore::Type::Int ? "int" : "float",
                            ValueText(entry).c_str());
            }
            return kDone;
        }
        // Searches the dump because an entry carries its type, which ValueText needs to choose the
        // format.
        for (const ProgressStore::Entry& entry : entries) {
            if (entry.key == words[1]) {
                std::printf("%s\n", ValueText(entry).c_str());
                return kDone;
            }
        }
        std::fprintf(stderr, "zorblet store: key \"%s\" is absent\n", words[1].c_str());
        return kFailed;
    }

    if (command == "set") {
        if (words.size() != 4) return WrongUsage("set takes a key, a type and a value");
        const std::string& key = words[1];
        const std::string& type = words[2];
        if (type == "int") {
            const std::optional<int32_t> value = ParseAll<int32_t>(words[3]);
            if (!value) return WrongUsage("the value is not a 32-bit integer");
            const std::unique_ptr<ProgressStore> store = OpenStore(path, log);
            store->WriteInt(key, *value);
            return Save(*store) ? kDone : kFailed;
        }
        // The type word decides how the value is stored, not its look: `set KEY float 7` stores a
        // float.
        if (type == "float") {
            const std::optional<float> value = ParseAll<float>(words[3]);
            if (!value) return WrongUsage("the value is not a number");
            const std::unique_ptr<ProgressStore> store = OpenStore(path, log);
            store->WriteFloat(key, *value);
            return Save(*store) ? kDone : kFailed;
        }
        return WrongUsage("the type is int or float");
    }

    if (command == "erase-all") {
        if (words.size() != 1) return WrongUsage("erase-all takes nothing more");
        const std::unique_ptr<ProgressStore> store = OpenStore(path, log);
        store->EraseAll();
        return Save(*store) ? kDone : kFailed;
    }

    return WrongUsage("unknown command");
}
