/*
 * Records what the game asks of its services and answers from values a test sets beforehand. HTTP
 * and video results go through the engine's Post, so callers see them later, as with real
 * services.
 */
#include "platform/headless/HeadlessServices.h"
#include "platform/Engine.h"

// The result holds plain pointers into this object, which must outlive every user of it.
Services HeadlessServices::AsServices() {
    Services s;
    s.network = this;
    s.vibration = this;
    s.device = this;
    s.urls = this;
    s.http = this;
    s.video = this;
    s.dialog = &alerts;
    s.share = this;
    s.webView = this;
    s.analytics = this;
    return s;
}

void HeadlessServices::Get(const std::string& url, std::function<void(HttpResult)> done) {
    httpRequests.push_back(url);
    // The answer is fixed now; changing reachable or the handler afterwards does not affect a
    // request under way.
    HttpResult r = !reachable ? HttpResult::Failure("no network") : !httpHandler ? HttpResult::Failure("no answer") : httpHandler(url);
    Deliver(m_engine.time() + httpDelay, std::move(done), std::move(r));
}

// A try that comes before the due time posts itself again, carrying the callback and result along
// until game time has caught up.
void HeadlessServices::Deliver(double due, std::function<void(HttpResult)> done, HttpResult r) {
    m_engine.Post([this, due, done = std::move(done), r = std::move(r)]() mutable {
        // A thousandth of a frame of slack: game time is a sum of 1/60 s steps.
        if (m_engine.time() + 1e-5 < due) Deliver(due, std::move(done), std::move(r));
        else done(r);
    });
}

void HeadlessServices::Show(const std::string&, std::function<void(AdResult)> done) {
    ++videosShown;
    // Copied now, so a test may set nextResult for the next video before this one is delivered.
    AdResult r = nextResult;
    m_engine.Post([done = std::move(done), r] { done(r); });
}

void HeadlessServices::Initialize(const std::string& gameId, bool testMode, bool personalisedAds) {
    ++videoInitCount;
    videoGameId = gameId;
    videoTestMode = testMode;
    videoInits.push_back({gameId, testMode, personalisedAds});
}

void HeadlessServices::Call(const std::string& function, const std::vector<std::string>& arguments) {
    std::string call = function;
    for (const std::string& a : arguments) call += " " + a;
    webViewCalls.push_back(std::move(call));
}
