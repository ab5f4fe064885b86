// Placeholder until the store tool lands.
#include "app/StoreCommand.h"
#include <cstdio>

int RunStoreCommand(const std::vector<std::string>&) {
    std::fputs("zorblet store: not available in this build\n", stderr);
    return 2;
}
