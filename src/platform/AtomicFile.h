// A file written beside its place and then renamed over it, so a reader never sees half of it and
// a failed write leaves the old file as it was.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

/// Creates `path`'s folder, writes through `fill` into "<path>.tmp<pid>" and renames that over
/// `path`. False, with no temporary file left behind, when the write or the rename failed.
bool WriteAtomically(const std::string& path, const std::function<void(std::ostream&)>& fill);
