// `zorblet store …`: looks at and edits the progress store from the command line.
//
//   zorblet store dump                      [--store PATH]   every key, sorted: "GameLevel int 7"
//   zorblet store get KEY                   [--store PATH]   the value, or exit 1 when absent
//   zorblet store set KEY int|float VALUE   [--store PATH]
//   zorblet store erase-all                 [--store PATH]
//
// PATH defaults to ProgressStore::DefaultPath(). Exit codes: 0 done, 1 failed (absent key,
// cannot save), 2 wrong usage (the usage is printed).
#pragma once
#include <string>
#include <vector>

/// `args` are the words after "store".
int RunStoreCommand(const std::vector<std::string>& args);
