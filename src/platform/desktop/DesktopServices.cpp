#include "platform/desktop/DesktopServices.h"
#include "platform/Engine.h"

DesktopServices::DesktopServices(Engine& engine, Config config)
    : device(engine.log, config.dataFolder),
      urls(engine.log, config.dataFolder),
      http(engine),
      video(engine),
      dialog(engine),
      sharing(engine.log),
      webView(engine, urls) {}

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
    s.analytics = &sharing;
    return s;
}
