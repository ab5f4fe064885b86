// zorblet: the game's program. Command line in app/Options.
#include <cstdio>
int main() { std::puts("zorblet"); return 0; }
