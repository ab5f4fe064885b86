// Shared by the three settings toggles: a ticked toggle means the feature is OFF; the stored
// values are 1 (off, ticked) and 2 (on, unticked), and 0 (never set) leaves the toggle as the
// scene made it.
#pragma once

struct SettingsToggles {
    static constexpr int kOff = 1, kOn = 2;
};
