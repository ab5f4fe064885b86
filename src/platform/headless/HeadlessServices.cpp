#include "platform/headless/HeadlessServices.h"
#include "platform/Engine.h"

Services HeadlessServices::AsServices() {
    Services s;
    s.network = this;
    s.vibration = this;
    s.device = this;
    s.urls = this;
    s.http = this;
    s.video = this;
    s.dialog = this;
    s.share = this;
    s.webView = this;
    s.analytics = this;
    return s;
}

void HeadlessServices::Get(const std::string& url, std::function<void(HttpResult)> done) {
    httpRequests.push_back(url);
    HttpResult r;
    if (!reachable) r.error = "no network";
    else if (!httpHandler) r.error = "no answer";
    else r = httpHandler(url);
    m_engine.Post([done = std::move(done), r = std::move(r)] { done(r); });
}

void HeadlessServices::Show(const std::string&, std::function<void(AdResult)> done) {
    ++videosShown;
    AdResult r = nextResult;
    m_engine.Post([done = std::move(done), r] { done(r); });
}

void HeadlessServices::Show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    dialogTitlesShown.push_back(title);
    dialogs.push_back({title, message, std::move(buttons)});
}

bool HeadlessServices::Answer(const std::string& buttonTitle) {
    for (size_t i = dialogs.size(); i-- > 0;) {
        for (auto& b : dialogs[i].buttons) {
            if (b.title != buttonTitle) continue;
            auto press = b.onPress;
            dialogs.erase(dialogs.begin() + long(i));
            if (press) press();
            return true;
        }
    }
    return false;
}
