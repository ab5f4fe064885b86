// Every desktop service in one place, for the program to build next to its engine.
//
// Usage (from main, after the engine and before the first frame):
//   DesktopServices desktop(engine, {.dataFolder = dataDir});
//   engine.services = desktop.AsServices();
//   cfg.onResize = [&](int w, int h) { desktop.device.SetScreen(w, h); };
//   cfg.wobble = [&] { return desktop.device.Wobble(); };
// Destroy it before the engine (the HTTP worker posts to the engine).
#pragma once
#include <string>
#include "platform/Services.h"
#include "platform/AlertOverlay.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopHttpClient.h"
#include "platform/desktop/DesktopSharing.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/DesktopWebView.h"

class Engine;

class DesktopServices {
public:
    struct Config {
        std::string dataFolder = ".";   ///< read-only game data (the legal pages); the only files opened
        /// Where shares are written and analytics appended; "" for the player's own folders.
        std::string shareFolder;
        std::string analyticsPath;
    };
    DesktopServices(Engine& engine, Config config);
    Services AsServices();

    DesktopDevice device;
    DesktopUrlOpener urls;
    DesktopHttpClient http;
    DesktopVideoService video;
    AlertOverlay dialog;
    DesktopSharing sharing;
    DesktopAnalytics analytics;
    DesktopWebView webView;
};
