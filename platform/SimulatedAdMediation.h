#pragma once
// The desktop stand-in for an ad network. Attach(scene) builds its overlay under the scene's root, a
// node "ads" on a canvas layer above everything else: "ads/card" is the full-screen advertisement
// card that takes every touch while it shows, "ads/banner" the test banner strip. A rewarded video
// counts down VIDEO_SECONDS; "ads/card/skip" closes it unwatched, and "ads/card/close", offered when
// the countdown ends, closes it watched. An interstitial is the same card whose close button comes
// after INTERSTITIAL_CLOSE_SECONDS, with no result. While the card shows it holds the keyboard: the
// back key skips a video (or closes it once watched) and closes an interstitial once that is offered. Results
// are delivered on a later frame. Until it is attached (and while an ad shows) no ad is ready, and an ad
// asked for then closes unwatched on the first frame after it is attached. Its words are English until the
// game hands it the player's language (SetCardTexts); it has no texts of its own to look up. It owns its
// overlay's nodes through the scene, nothing else.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/AdMediation.h"

namespace ww {

class Scene;
class Node;
class Text;
class Image;

class SimulatedAdMediation : public AdMediation {
public:
    static constexpr float VIDEO_SECONDS = 5.f;
    static constexpr float INTERSTITIAL_CLOSE_SECONDS = 2.f;
    static constexpr int SORTING_ORDER = 30000; // above every screen and popup layer
    static constexpr float BANNER_HEIGHT = 150.f;

    SimulatedAdMediation() = default;
    ~SimulatedAdMediation() override;
    SimulatedAdMediation(const SimulatedAdMediation&) = delete;
    SimulatedAdMediation& operator=(const SimulatedAdMediation&) = delete;

    // Builds the overlay in the scene (once per scene; attaching to another scene moves it there).
    void Attach(Scene& scene);
    bool IsAttached() const { return overlay != nullptr; }
    bool IsShowingAd() const { return showing != Showing::None; }
    // Seconds until the card's close button appears (0 once it is there).
    float SecondsLeft() const;

    void Initialize() override { initialized = true; }
    bool IsInitialized() const { return initialized; }
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo(std::function<void(bool completed)> onClosed) override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown; }
    void SetCardTexts(const AdCardTexts& texts) override;
    const AdCardTexts& CardTexts() const { return cardTexts; }

    class Driver; // the overlay's component: ticks the countdown and takes the buttons' presses

private:
    enum class Showing { None, Video, Interstitial };
    struct Delivery {
        std::uint64_t afterFrame;
        std::function<void()> run;
    };

    void Tick(float dt);
    void Forget(); // the overlay went with its scene
    void OpenCard(Showing kind);
    void CloseCard(bool watched);
    void BackKey();
    void Deliver(std::function<void()> run);
    void PlaceBanner();
    void ApplyTexts(); // the card's and the banner's words, from cardTexts
    std::uint64_t FrameNow() const;

    Scene* scene = nullptr;
    Driver* driver = nullptr;
    Node* overlay = nullptr;
    Node* card = nullptr;
    Node* banner = nullptr;
    Node* skipButton = nullptr;
    Node* closeButton = nullptr;
    Text* kindText = nullptr;
    Text* countdownText = nullptr;
    Text* messageText = nullptr;
    Image* progressFill = nullptr;

    AdCardTexts cardTexts; // English until the game gives its own
    Showing showing = Showing::None;
    float elapsed = 0;
    std::function<void(bool)> videoClosed;
    std::vector<Delivery> deliveries;
    bool initialized = false;
    bool bannerShown = false;
    BannerPosition bannerPosition = BannerPosition::BOTTOM;
};

} // namespace ww
