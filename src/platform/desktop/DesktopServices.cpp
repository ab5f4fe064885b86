/*
 * Builds the desktop services as members of one object and hands the engine a table of pointers to
 * them. Empty paths in the configuration are replaced by the player's own folders on the way in.
 */
#include "platform/desktop/DesktopServices.h"
#include "platform/Engine.h"

#ifndef ZORBLET_VERSION
#define ZORBLET_VERSION "unknown"
#endif

namespace {
std::string OrDefault(std::string given, std::string fallback) { return given.empty() ? fallback : given; }
}  // namespace

// Members are built in the order the class declares them; urls must stay ahead of sharing and
// webView, which receive a reference to it.
DesktopServices::DesktopServices(Engine& engine, Config config)
    : device(engine.log, config.dataFolder),
      urls(engine.log, config.dataFolder),
      http(engine),
      video(engine),
      dialog(engine),
      sharing(engine.log, urls, OrDefault(config.shareFolder, DesktopSharing::DefaultFolder(UserFolders::ProcessEnvironment())), nullptr),
      analytics(engine.log, OrDefault(config.analyticsPath, DesktopAnalytics::DefaultPath(UserFolders::ProcessEnvironment())),
                ZORBLET_VERSION),
      webView(engine, urls) {}

// The pointers lead into this object, so it must outlive their use. One device object fills three
// roles.
Services DesktopServices::AsServices() {
    Services s;
    s.network = &device;
    s.vibration = &device;
    s.device = &device;
    s.urls = &urls;
    s.http = &http;
    s.video = &video;
    s.dialog = &dialog;
    s.share = &sharing;
    s.webView = &webView;
    s.analytics = &analytics;
    return s;
}
