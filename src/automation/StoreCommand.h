// `zorblet store …`: looks at and edits the progress store from the command line.
//
//   zorblet store dump                      [--store PATH]   every key, sorted: "GameLevel int 7"
//   zorblet store get KEY                   [--store PATH]   the value, or exit 1 when absent
//   zorblet store set KEY int|float VALUE   [--store PATH]
//   zorblet store erase-all                 [--store PATH]
//
// PATH defaults to ProgressStore::DefaultPath(). `dump` and `get` only look: they never write,
// create, move or lock anything, and work while a game runs. A dump line's key is bare when it
// is one plain word, else quoted as the console quotes ("odd key" int 1). `set` and `erase-all`
// refuse while a game holds the store; `set` refuses a float that is not finite; every command
// refuses a key that is empty or holds a control character.
//
// Exit codes: 0 done; 1 failed (absent key, damaged or unreadable store, in use, cannot save);
// 2 wrong usage (the usage is printed) or a path that is not a store file (a folder, a FIFO, a
// device, a text file: named in the message, and left as it is).
#pragma once
#include <string>
#include <vector>

/// `args` are the words after "store".
int RunStoreCommand(const std::vector<std::string>& args);
