// The desktop's rewarded videos: an honest stand-in that behaves like the real service.
//
// Ready 1.5 s (game time) after the first Initialize and again 1.5 s after each video ends.
// Show opens a full-screen overlay above everything that says it is the desktop's test mode: an
// animated card (a ball bouncing on a little screen), a 5 s countdown, a progress bar and a close
// button. The countdown running out gives Finished, closing gives Skipped, a Show while not ready
// (not initialised, or the next video still loading) gives Failed. `done` runs once, on the main thread, at the
// start of the frame after the video ends. The overlay survives scene loads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/Services.h"

class Engine;
class GameObject;

class DesktopVideoService final : public RewardedVideoService {
public:
    static constexpr double kReadyDelaySeconds = 1.5;
    static constexpr float kVideoSeconds = 5;
    static constexpr int kSortingOrder = 1000;

    explicit DesktopVideoService(Engine& engine);
    ~DesktopVideoService() override;

    bool IsSupported() override { return true; }
    /// The first call starts the service; the consent of the latest call holds.
    void Initialize(const std::string& gameId, bool testMode, bool personalisedAds) override;
    bool IsReady(const std::string& placementId) override;
    void Show(const std::string& placementId, std::function<void(AdResult)> done) override;

    bool showing() const { return m_showing; }
    bool personalised() const { return m_personalised; }
    /// The overlay's root while a video shows (tests press its close button).
    GameObject* overlay() const;

    /// Shared with the overlay's countdown component, which may outlive this service or die
    /// first (a scene teardown): each side clears its own pointer.
    struct Link {
        DesktopVideoService* service = nullptr;
        GameObject* overlay = nullptr;
    };
    void End(AdResult result);

private:
    GameObject* BuildOverlay();
    Engine& m_engine;
    std::shared_ptr<Link> m_link;
    bool m_initialized = false;
    bool m_showing = false;
    bool m_personalised = false;
    double m_readyAt = 0;
    std::function<void(AdResult)> m_done;
};
