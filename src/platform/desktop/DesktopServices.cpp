#include "platform/desktop/DesktopServices.h"
#include "platform/Engine.h"

DesktopServices::DesktopServices(Engine& engine, Config config)
    : device(engine.log, std::move(config.dataFolder)),
      urls(engine.log),
      http(engine),
      video(engine),
      dialog(engine),
      sharing(engine.log, urls) {}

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
    s.webView = &sharing;
    s.analytics = &sharing;
    return s;
}
