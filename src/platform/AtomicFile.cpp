/*
 * Writes the content to a temporary sibling first, so the closing rename stays inside one folder
 * and swaps the file in one step.
 */
#include "platform/AtomicFile.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>

bool WriteAtomically(const std::string& path, const std::function<void(std::ostream&)>& fill) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) fill(out);
        // A failed open lands here too, since the stream keeps its error state, and the rename is
        // never reached.
        if (!out.flush()) { fs::remove(temp, ec); return false; }
    }
    fs::rename(temp, path, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}
