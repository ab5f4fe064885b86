/*
 * Plays a pretend rewarded video: an overlay with a countdown that ends by itself or by its close
 * button. Show builds the overlay and keeps the callback; a countdown component on the overlay's
 * root reports the result to the service's End, which removes the overlay, starts the next ready
 * delay and posts the callback. Service and component reach each other through one shared Link,
 * where each side's pointer becomes null when that side goes away. Callbacks go through the
 * engine's Post, so a caller is not called back from inside Show or a button press.
 */
#include "platform/desktop/DesktopVideoService.h"
#include <cmath>
#include "platform/Animator.h"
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
    // Shared ownership keeps the Link valid whichever of the service and the overlay is destroyed
    // first.
    std::shared_ptr<DesktopVideoService::Link> link;
    TextLabel* countdown = nullptr;
    UIImage* progress = nullptr;
    float left = DesktopVideoService::kVideoSeconds;

    // The comparison matters: by the time this runs the link may already name a newer overlay,
    // which must stay.
    ~TestVideoCountdown() override {
        if (link && link->overlay == &gameObject()) link->overlay = nullptr;
    }
    void Update() override {
        if (finished) return;
        left -= Time::deltaTime();
        // Rounded up, so 4.2 seconds left shows 5 and the display reaches 0 only at the end; the
        // max keeps a long last frame from showing a negative number.
        if (countdown) countdown->SetText(std::to_string(int(std::ceil(std::max(0.f, left)))));
        // The bar fills as time runs out: with 2 of 5 seconds left it is at 0.6.
        if (progress) progress->SetFillAmount(1 - left / DesktopVideoService::kVideoSeconds);
        if (left <= 0) End(AdResult::Finished);
    }
    // Both the countdown and the close button end here, and the first one wins. With the service
    // gone the component just stops.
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

// An overlay that is still up must not call back into a destroyed service.
DesktopVideoService::~DesktopVideoService() { m_link->service = nullptr; }

GameObject* DesktopVideoService::overlay() const { return m_link->overlay; }

void DesktopVideoService::Initialize(const std::string& gameId, bool testMode, bool personalisedAds) {
    // Stored before the early return, so a repeated call still updates the consent without
    // restarting the ready delay.
    m_personalised = personalisedAds;
    if (m_initialized) return;
    m_initialized = true;
    m_readyAt = m_engine.time() + kReadyDelaySeconds;
    m_engine.log.Info("Rewarded videos: desktop stand-in for " + gameId + (testMode ? " (test mode)" : "") +
                      (personalisedAds ? ", personalised ads" : ", no personalised ads"));
}

bool DesktopVideoService::IsReady(const std::string&) {
    // The tiny slack absorbs rounding in the summed game time, which could otherwise cost one more
    // frame.
    return m_initialized && !m_showing && m_engine.time() + 1e-9 >= m_readyAt;
}

void DesktopVideoService::Show(const std::string& placementId, std::function<void(AdResult)> done) {
    if (!IsReady(placementId)) {
        m_engine.log.Warning("Rewarded video " + placementId + " shown while not ready");
        m_engine.Post([done = std::move(done)] { if (done) done(AdResult::Failed); });
        return;
    }
    // From here IsReady answers false, so a second Show fails instead of replacing the stored
    // callback.
    m_showing = true;
    m_done = std::move(done);
    m_link->overlay = BuildOverlay();
    m_engine.log.Info("Rewarded video " + placementId + ": test mode video started");
}

GameObject* DesktopVideoService::BuildOverlay() {
    const Colour gold = Colour::Hex(0xffd34d), soft = Colour::Hex(0xc8cee8);
    OverlayBuilder ui(m_engine);
    GameObject* root = ui.Canvas("Test Video", kSortingOrder, Colour::Hex(0x05040c, 0.96f));
    // Said plainly: the desktop shows no adverts, and this card plays where a video would.
    ui.Label(root, "Test Video Title", "Desktop test mode", {0, 720}, {1000, 110}, 76, gold);
    ui.Label(root, "Test Video Note", "No advert plays on the desktop: this card stands in for the video", {0, 590},
             {900, 100}, 32, soft, false);

    // The card: a little screen where a ball bounces while the seconds run out.
    UIImage* card = ui.Panel(root, "Test Video Card", {0, 40}, {920, 900}, Colour::Hex(0x1c2340));
    GameObject& c = card->gameObject();
    UIImage* screen = ui.Panel(&c, "Test Video Screen", {0, 140}, {820, 480}, Colour::Hex(0x2b3a78));
    GameObject* s = &screen->gameObject();
    ui.Label(s, "Test Video Watermark", "TEST VIDEO", {0, 40}, {800, 160}, 110, Colour::Hex(0xffffff, 0.12f));
    UIImage* floor = ui.Panel(s, "Test Video Floor", {0, -205}, {820, 70}, Colour::Hex(0x3d4f9a));
    (void)floor;
    UIImage* ball = ui.Panel(s, "Test Video Ball", {-300, -130}, {96, 96}, Colour::Hex(0xff7ab8));
    ball->sprite = OverlayBuilder::DiscSprite();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TestVideoBounce";
    clip->length = 2.4f;
    clip->loop = true;
    // An empty path animates the ball itself. The first and last keys of each track are equal, so
    // the loop has no jump.
    clip->tracks.push_back({"", AnimatedProperty::PositionX, {{0, -330}, {1.2f, 330}, {2.4f, -330}}});
    AnimationTrack hop{"", AnimatedProperty::PositionY, {}};
    // Nine keys 0.3 s apart: even ones on the floor at -130, odd ones at 150, which makes four
    // hops in the 2.4 s clip.
    for (int i = 0; i <= 8; ++i) hop.keys.push_back({0.3f * float(i), i % 2 ? 150.f : -130.f});
    clip->tracks.push_back(hop);
    clip->tracks.push_back({"", AnimatedProperty::ColourG, {{0, 0.48f}, {1.2f, 0.85f}, {2.4f, 0.48f}}});
    ball->gameObject().AddComponent<Animator>()->clip = clip;

    TextLabel* count = ui.Label(&c, "Test Video Countdown", std::to_string(int(kVideoSeconds)), {0, -235}, {300, 170}, 150,
                                gold);
    ui.Label(&c, "Test Video Seconds", "seconds until your reward", {0, -345}, {800, 56}, 34, soft, false);
    UIImage* barBack = ui.Panel(&c, "Test Video Bar Back", {0, -135}, {820, 30}, Colour::Hex(0x2b3150));
    (void)barBack;
    UIImage* bar = ui.Panel(&c, "Test Video Bar", {0, -135}, {820, 30}, Colour::Hex(0x4fd1ff));
    bar->sprite = nullptr;
    bar->fillMethod = FillMethod::Horizontal;
    // Starts empty; the countdown component fills it on its updates.
    bar->SetFillAmount(0);
    auto* countdown = root->AddComponent<TestVideoCountdown>();
    countdown->link = m_link;
    countdown->countdown = count;
    countdown->progress = bar;

    // Closing before the end is a skipped video: no reward.
    Button* close = ui.AddButton(&c, "Test Video Close", "X", {392, 392}, {110, 110}, Colour::Hex(0xe5484d), "TestVideo.Close",
                                 [countdown] { countdown->End(AdResult::Skipped); });
    close->GetComponent<UIImage>()->sprite = OverlayBuilder::DiscSprite();
    ui.Label(root, "Test Video Close Note", "Close it early and there is no reward", {0, -480}, {1000, 60}, 32, soft, false);
    return root;
}

// The m_showing test makes a second end harmless, so one Show cannot deliver two results.
void DesktopVideoService::End(AdResult result) {
    if (!m_showing) return;
    m_showing = false;
    m_readyAt = m_engine.time() + kReadyDelaySeconds;
    if (m_link->overlay) m_engine.Destroy(m_link->overlay);
    // Cleared here as well, so overlay() answers null at once, whenever the object itself is torn
    // down.
    m_link->overlay = nullptr;
    m_engine.log.Info(std::string("Test mode video ended: ") + ResultName(result));
    // The callback is moved out and the member emptied before posting, so the service holds no
    // trace of the finished video.
    auto done = std::move(m_done);
    m_done = nullptr;
    m_engine.Post([done = std::move(done), result] { if (done) done(result); });
}
