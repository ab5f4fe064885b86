// `zorblet store …`: look into and change the progress store from the shell.
#pragma once
#include <string>
#include <vector>

int RunStoreCommand(const std::vector<std::string>& args);
