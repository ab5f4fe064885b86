#include "platform/desktop/DesktopVideoService.h"
#include <cmath>
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/OverlayBuilder.h"

namespace {
const char* ResultName(AdResult r) {
    switch (r) {
    case AdResult::Finished: return "Finished";
    case AdResult::Skipped: return "Skipped";
    case AdResult::Failed: return "Failed";
    }
    return "?";
}

// Counts the test video down and ends it; lives on the overlay's root.
class TestVideoCountdown : public Component {
public:
    std::shared_ptr<DesktopVideoService::Link> link;
    TextLabel* countdown = nullptr;
    UIImage* progress = nullptr;
    float left = DesktopVideoService::kVideoSeconds;

    ~TestVideoCountdown() override {
        if (link && link->overlay == &gameObject()) link->overlay = nullptr;
    }
    void Update() override {
        if (finished) return;
        left -= Time::deltaTime();
        if (countdown) countdown->SetText(std::to_string(int(std::ceil(std::max(0.f, left)))));
        if (progress) progress->SetFillAmount(1 - left / DesktopVideoService::kVideoSeconds);
        if (left <= 0) End(AdResult::Finished);
    }
    void End(AdResult r) {
        if (finished) return;
        finished = true;
        if (link && link->service) link->service->End(r);
    }

private:
    bool finished = false;
};
}  // namespace

DesktopVideoService::DesktopVideoService(Engine& engine) : m_engine(engine), m_link(std::make_shared<Link>()) {
    m_link->service = this;
}

DesktopVideoService::~DesktopVideoService() { m_link->service = nullptr; }

GameObject* DesktopVideoService::overlay() const { return m_link->overlay; }

void DesktopVideoService::Initialize(const std::string& gameId, bool testMode, bool personalisedAds) {
    m_personalised = personalisedAds;
    if (m_initialized) return;
    m_initialized = true;
    m_readyAt = m_engine.time() + kReadyDelaySeconds;
    m_engine.log.Info("Rewarded videos: desktop stand-in for " + gameId + (testMode ? " (test mode)" : "") +
                      (personalisedAds ? ", personalised ads" : ", no personalised ads"));
}

bool DesktopVideoService::IsReady(const std::string&) {
    return m_initialized && !m_showing && m_engine.time() + 1e-9 >= m_readyAt;
}

void DesktopVideoService::Show(const std::string& placementId, std::function<void(AdResult)> done) {
    if (!IsReady(placementId)) {
        m_engine.log.Warning("Rewarded video " + placementId + " shown while not ready");
        m_engine.Post([done = std::move(done)] { if (done) done(AdResult::Failed); });
        return;
    }
    m_showing = true;
    m_done = std::move(done);

    OverlayBuilder ui(m_engine);
    GameObject* root = ui.Canvas("Test Video", kSortingOrder, Colour::Hex(0x000000, 0.94f));
    ui.Label(root, "Test Video Title", "Test mode video", {0, 520}, {1000, 140}, 84, Colour::White());
    ui.Panel(root, "Test Video Screen", {0, 40}, {920, 520}, Colour::Hex(0x1c2340));
    TextLabel* count = ui.Label(root, "Test Video Countdown", std::to_string(int(kVideoSeconds)), {0, 60}, {400, 300}, 220,
                                Colour::Hex(0xffd34d));
    ui.Label(root, "Test Video Note", "Your reward comes when it ends", {0, -140}, {900, 80}, 40, Colour::Hex(0xc8cee8), false);
    UIImage* barBack = ui.Panel(root, "Test Video Bar Back", {0, -320}, {820, 36}, Colour::Hex(0x2b3150));
    (void)barBack;
    UIImage* bar = ui.Panel(root, "Test Video Bar", {0, -320}, {820, 36}, Colour::Hex(0x4fd1ff));
    bar->sprite = nullptr;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0);
    auto* countdown = root->AddComponent<TestVideoCountdown>();
    countdown->link = m_link;
    countdown->countdown = count;
    countdown->progress = bar;
    ui.AddButton(root, "Test Video Skip", "Skip", {0, -620}, {420, 150}, Colour::Hex(0x5a6390), "TestVideo.Skip",
                 [countdown] { countdown->End(AdResult::Skipped); });
    m_link->overlay = root;
    m_engine.log.Info("Rewarded video " + placementId + ": test mode video started");
}

void DesktopVideoService::End(AdResult result) {
    if (!m_showing) return;
    m_showing = false;
    m_readyAt = m_engine.time() + kReadyDelaySeconds;
    if (m_link->overlay) m_engine.Destroy(m_link->overlay);
    m_link->overlay = nullptr;
    m_engine.log.Info(std::string("Test mode video ended: ") + ResultName(result));
    auto done = std::move(m_done);
    m_done = nullptr;
    m_engine.Post([done = std::move(done), result] { if (done) done(result); });
}
