#include "automation/StoreCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "store/ProgressStore.h"
#include "store/ProgressStoreFiles.h"
#include "core/SceneCalls.h"
#include "platform/Log.h"
#include "platform/Printable.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

constexpr const char* kUsage =
    "usage: zorblet store dump [--store PATH]\n"
    "       zorblet store get KEY [--store PATH]\n"
    "       zorblet store set KEY int|float VALUE [--store PATH]\n"
    "       zorblet store erase-all [--store PATH]\n";

int WrongUsage(const char* why) {
    std::fprintf(stderr, "zorblet store: %s\n%s", why, kUsage);
    return kWrongUsage;
}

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

// A key as a dump line shows it: bare when it is one plain word, else in double quotes with '"'
// and '\' escaped (the console's own quoting, so a line reads back as `store set` words) and any
// control byte as \xHH, so that no key can ever end its line or fake another.
std::string KeyText(const std::string& key) { return QuotedWord(key); }

// `dump` and `get`: a look that never writes, creates, moves or locks anything.
int Look(const std::string& path, const std::string* key) {
    using Status = ProgressStore::LookResult::Status;
    const ProgressStore::LookResult look = ProgressStore::Look(path);
    switch (look.status) {
    case Status::Read:
    case Status::Missing: break;
    case Status::NotAStore:
        std::fprintf(stderr, "zorblet store: %s; left it as it is\n", look.problem.c_str());
        return kWrongUsage;
    case Status::Damaged:
        std::fprintf(stderr, "zorblet store: %s; left it as it is (the game moves a damaged file aside)\n",
                     look.problem.c_str());
        return kFailed;
    case Status::Unreadable:
        std::fprintf(stderr, "zorblet store: %s\n", look.problem.c_str());
        return kFailed;
    }
    for (const std::string& skipped : look.skipped)
        std::fprintf(stderr, "zorblet store: skipped %s in %s\n", skipped.c_str(), path.c_str());
    if (key == nullptr) {
        for (const ProgressStore::Entry& entry : look.entries) {
            std::printf("%s %s %s\n", KeyText(entry.key).c_str(),
                        entry.type == ProgressStore::Type::Int ? "int" : "float", ValueText(entry).c_str());
        }
        return kDone;
    }
    for (const ProgressStore::Entry& entry : look.entries) {
        if (entry.key == *key) {
            std::printf("%s\n", ValueText(entry).c_str());
            return kDone;
        }
    }
    std::fprintf(stderr, "zorblet store: key %s is absent\n", KeyText(*key).c_str());
    return kFailed;
}

// A path where no store file can be (a folder, a device, below a file) is named, as by a look.
bool NotAStorePath(const std::string& path) {
    const std::string inTheWay = ProgressStoreFiles::WhatIsInTheWay(path);
    if (inTheWay.empty()) return false;
    std::fprintf(stderr, "zorblet store: %s is %s, not a progress file; left it as it is\n", path.c_str(), inTheWay.c_str());
    return true;
}

// `set` and `erase-all`: the store as the game opens it, locked while the change is saved.
// Null (with the reason printed) when it cannot be written: another game holds it, or the path
// is not a store file.
std::unique_ptr<ProgressStore> OpenForWriting(const std::string& path, Log& log) {
    ProgressStore::OpenResult opened = ProgressStore::Open(path, &log);
    if (opened.inUse) {
        std::fprintf(stderr, "zorblet store: %s is in use by a running game; close it first, then try again\n",
                     path.c_str());
        return nullptr;
    }
    if (!opened.playerMessage.empty()) std::fprintf(stderr, "%s\n", opened.playerMessage.c_str());
    if (opened.store->SavesNothing()) return nullptr;
    return std::move(opened.store);
}

bool Save(ProgressStore& store) {
    if (store.Flush()) return true;
    std::fprintf(stderr, "zorblet store: the change could not be saved (%s)\n", store.SaveProblem().c_str());
    return false;
}

}  // namespace

int RunStoreCommand(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--store") {
            if (i + 1 >= args.size()) return WrongUsage("--store needs a path");
            path = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return WrongUsage("no command given");
    if (path.empty()) path = ProgressStore::DefaultPath();
    const std::string& command = words[0];

    Log log;
    log.echo = true;
    log.minLevel = LogLevel::Warning;

    if (command == "dump") {
        if (words.size() != 1) return WrongUsage("dump takes no key");
        return Look(path, nullptr);
    }
    if (command == "get") {
        if (words.size() != 2) return WrongUsage("get takes one key");
        const std::string problem = ProgressStore::KeyProblem(words[1]);
        if (!problem.empty()) return WrongUsage(problem.c_str());
        return Look(path, &words[1]);
    }

    if (command == "set") {
        if (words.size() != 4) return WrongUsage("set takes a key, a type and a value");
        const std::string& key = words[1];
        const std::string& type = words[2];
        const std::string problem = ProgressStore::KeyProblem(key);
        if (!problem.empty()) return WrongUsage(problem.c_str());
        if (type != "int" && type != "float") return WrongUsage("the type is int or float");
        const std::optional<int32_t> intValue = ParseAll<int32_t>(words[3]);
        const std::optional<float> floatValue = ParseAll<float>(words[3]);
        if (type == "int" && !intValue) return WrongUsage("the value is not a 32-bit integer");
        // No amount of the game is NaN or infinite, and a file holding one reads as damaged.
        if (type == "float" && (!floatValue || !std::isfinite(*floatValue)))
            return WrongUsage("the value is not a finite 32-bit float");
        if (NotAStorePath(path)) return kWrongUsage;
        const std::unique_ptr<ProgressStore> store = OpenForWriting(path, log);
        if (!store) return kFailed;
        if (type == "int") store->WriteInt(key, *intValue);
        else store->WriteFloat(key, *floatValue);
        return Save(*store) ? kDone : kFailed;
    }

    if (command == "erase-all") {
        if (words.size() != 1) return WrongUsage("erase-all takes nothing more");
        if (NotAStorePath(path)) return kWrongUsage;
        const std::unique_ptr<ProgressStore> store = OpenForWriting(path, log);
        if (!store) return kFailed;
        store->EraseAll();
        return Save(*store) ? kDone : kFailed;
    }

    return WrongUsage("unknown command");
}
