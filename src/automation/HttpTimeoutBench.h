// `zorblet --headless --bench http-timeouts [--frames N]`: how long the game's frames get while
// requests to a time service that never answers time out.
//
// The game scene runs with the desktop HTTP client, paced like a window at 60 frames a second;
// N requests (100 by default) go to a loopback server that accepts connections and never says a
// word, and the loading scene's own request goes there too. Every frame's wall time is measured
// until the last request has failed. Prints the longest frame, the 99th percentile and the mean.
#pragma once

/// Returns the process's exit code: 0 when every request ended as a failed request.
int RunHttpTimeoutBench(long requests);
