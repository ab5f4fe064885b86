// Placeholder until the SQLite-backed store lands: memory only.
#include "core/ProgressStore.h"
#include <algorithm>
#include <map>

struct ProgressStore::Impl {
    std::map<std::string, Entry, std::less<>> values;
};

ProgressStore::ProgressStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
ProgressStore::~ProgressStore() = default;

ProgressStore::OpenResult ProgressStore::Open(const std::string&, Log*) { return {OpenInMemory(), {}}; }
std::unique_ptr<ProgressStore> ProgressStore::OpenInMemory() {
    return std::unique_ptr<ProgressStore>(new ProgressStore(std::make_unique<Impl>()));
}
std::string ProgressStore::DefaultPath() { return "progress.db"; }

int32_t ProgressStore::ReadInt(std::string_view key, int32_t fallback) const {
    auto it = m_impl->values.find(key);
    return it != m_impl->values.end() && it->second.type == Type::Int ? it->second.intValue : fallback;
}
float ProgressStore::ReadFloat(std::string_view key, float fallback) const {
    auto it = m_impl->values.find(key);
    return it != m_impl->values.end() && it->second.type == Type::Float ? it->second.floatValue : fallback;
}
void ProgressStore::WriteInt(std::string_view key, int32_t v) {
    m_impl->values[std::string(key)] = Entry{std::string(key), Type::Int, v, 0};
}
void ProgressStore::WriteFloat(std::string_view key, float v) {
    m_impl->values[std::string(key)] = Entry{std::string(key), Type::Float, 0, v};
}
void ProgressStore::EraseAll() { m_impl->values.clear(); }
bool ProgressStore::CommitFrame() { return true; }
void ProgressStore::Flush() {}
size_t ProgressStore::PendingChanges() const { return 0; }
std::vector<ProgressStore::Entry> ProgressStore::Dump() const {
    std::vector<Entry> out;
    for (auto& [k, e] : m_impl->values) out.push_back(e);
    return out;
}
