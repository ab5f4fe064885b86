// The program in a browser page: the game with the browser's services, its frames driven by
// the page (platform/web/WebWindow.h), its progress kept in IndexedDB.
#pragma once

/// True in a browser page (or a worker); false under node, where the program is the console
/// program it is natively.
bool RunningInBrowser();
/// Starts the game in the page. Does not return while the page lives (non-zero: no canvas).
int RunInBrowser();
