#include "game/autoplay/autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "game/autoplay/autoplay_hand.h"
#include "game/autoplay/autoplay_plan.h"
#include "game/autoplay/autoplay_shopper.h"
#include "game/economy/player_account.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/popup_complete.h"
#include "game/gameplay/ui_carpet.h"
#include "game/ui/loading_screen.h"
#include "game/ui/popup_privacy.h"

namespace {

using autoplay::FloorBounds;
using engine::Vec2;

constexpr float kFingerSpeed = 6;  // floor units per second: about 300 px/s on the reference screen
constexpr float kReached = 0.05f;  // floor units from a waypoint that count as there
// Lane spacing as a share of the brush's width: the lanes barely overlap, and the specks they
// leave between them the stage's spot finder finds afterwards.
constexpr float kLaneOverlap = 0.9f;
constexpr float kBoundsMargin = 0.02f;  // stays clear of the edge, where a step is refused whole
constexpr long long kStageFrameLimit = 3LL * 60 * 60;
constexpr int kBarWidth = 30;
constexpr int kBarEvery = 15;           // frames between redraws of the live bar
constexpr long long kFindFrames = 600;  // the level controller starts with the scene, long before this
constexpr std::size_t kAllSpots = 1 << 20;

template <class T>
T* FirstLive(engine::Engine& engine) {
    T* found = nullptr;
    engine.ForEachLive<T>([&](T& c) { found = found ? found : &c; });
    return found;
}

Vec2 Floor(engine::Vec3 p) {
    return {p.x, p.z};
}

engine::TexturePtr StageMask(const Cleaner& cleaner) {
    auto* layer = cleaner.GetObject();
    auto* renderer = layer ? layer->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->sharedMaterial()
               ? renderer->sharedMaterial()->GetTexture(engine::Material::kMaskTex)
               : nullptr;
}

// One stage as the player sees it: what it is, when it began and how far it got.
struct StageRun {
    int carpet = 0;  // 1-based within this run
    int stage = -1;  // the Cleaner's stage, counted from 0; -1 before the first
    bool rounded = false;
    long long startFrame = 0;
    float percent = 0;
    bool roller() const { return !rounded && stage == CleaningRules::kThirdStage; }
};

class Player {
public:
    Player(engine::Engine& engine, const engine::Platform& platform, int carpets, std::ostream& out)
        : engine_(engine),
          platform_(platform),
          carpets_(carpets),
          out_(out),
          live_(&out == &std::cout && isatty(STDOUT_FILENO)),
          fingers_(std::make_shared<engine::FingerQueue>()),
          hand_(fingers_) {
        auto* input = engine.GetSystem<engine::Input>();
        if (!input) input = &engine.AddSystem<engine::Input>();
        input->AddSource(fingers_);
        // The popup is collected with a tap on its button, which needs the pointer delivered.
        if (!engine.GetSystem<engine::UiEventSystem>()) engine.AddSystem<engine::UiEventSystem>(engine);
    }

    bool Done() const { return summary.carpets >= carpets_; }

    // Before each frame: what the finger does in it.
    void BeforeFrame() {
        if (!Find() || NotPlayableYet() || shopper_.Step(engine_, GameScene(), hand_)) return;
        if (!management_->isStageActive) return CollectPopup();
        if (Finishing()) return hand_.Lift();
        if (auto target = NextTarget()) return MoveTowards(*target);
        hand_.Lift();
    }

    // After each frame: notices stage ends and reports them.
    void AfterFrame() {
        ++summary.frames;
        CountCollected();
        summary.machines = shopper_.machinesBought();
        if (!management_ && summary.frames > kFindFrames)
            throw std::runtime_error("autoplay: the scene has no level controller");
        if (!management_ || run_.stage < 0) return StartStageIfActive();
        const bool ended = !management_->isStageActive || management_->cleaner->GetStage() != run_.stage;
        if (!ended) {
            run_.percent = management_->cleaner->GetPercent();
            CheckTime();
            if (live_ && summary.frames % kBarEvery == 0) DrawBar();
            return;
        }
        Report();
        run_.stage = -1;
        StartStageIfActive();
    }

    // Clears the live bar, so the next line starts at the margin.
    void ClearBar() {
        if (live_) out_ << "\r" << std::string(StageName().size() + kBarWidth + 12, ' ') << "\r";
    }

    AutoplaySummary summary;

private:
    bool Find() {
        if (!management_) management_ = FirstLive<CarpetManagement>(engine_);
        if (!controller_) controller_ = FirstLive<PlayerController>(engine_);
        return management_ && controller_ && management_->cleaner;
    }

    // Nobody plays behind the loading picture, nor before accepting the privacy popup, which
    // the finger does with a tap on its accept button once the popup has opened.
    bool NotPlayableYet() {
        if (FirstLive<LoadingScreen>(engine_)) return true;
        auto* popup = FirstLive<Popup_Privacy>(engine_);
        auto* accept = popup ? popup->AcceptPrivacy.get() : nullptr;
        if (!accept) return false;
        const auto* opening = popup->gameObject().GetComponent<engine::Animator>();
        if (hand_.IsDown() || !accept->IsInteractable() || (opening && opening->normalizedTime() < 1)) {
            hand_.Lift();
            return true;
        }
        hand_.Tap(accept->gameObject());
        return true;
    }

    // A tap once the window has settled, down in one frame and up in the next: on the video
    // button when it is lit, else on the collect button. While the video plays the finger waits
    // for its end. The carpet counts once the popup has closed.
    void CollectPopup() {
        auto* ui = management_->hud.CarpetUI.get();
        auto* popup = ui ? ui->PopupComplete.get() : nullptr;
        if (hand_.IsDown() || !popup || !popup->IsOpen()) return hand_.Lift();
        CheckPopupTime(*popup);
        if (popup->IsWaitingForAd()) return;
        if (const auto* opening = popup->animator.get(); opening && opening->normalizedTime() < 1) return;
        const engine::Button* button = ButtonToTap(*popup);
        if (!button) return;
        hand_.Tap(button->gameObject());
        tapped_ = popup->handle<Popup_Complete>();
        starsAtTap_ = management_->stars;
        cashAtTap_ = Cash();
    }

    static const engine::Button* ButtonToTap(const Popup_Complete& popup) {
        for (const engine::Button* button : {popup.Button5x.get(), popup.Button1x.get()})
            if (button && button->IsInteractable()) return button;
        return nullptr;
    }

    void CheckPopupTime(Popup_Complete& popup) {
        if (openPopup_.get() != &popup) {
            openPopup_ = popup.handle<Popup_Complete>();
            popupSince_ = summary.frames;
        }
        if (summary.frames - popupSince_ <= kStageFrameLimit) return;
        throw std::runtime_error("autoplay: the completion popup of carpet " +
                                 std::to_string(summary.carpets + 1) + " did not close in three minutes");
    }

    // The scene the level plays in, with its account and shop; only once the level is found.
    const engine::Scene& GameScene() const { return *management_->gameObject().scene(); }

    double Cash() const {
        const auto* account =
            Tarnwick::Utils::Player::PlayerAccount::Instance(management_->gameObject().scene());
        return account ? account->Cash() : 0;
    }

    // After a frame: whether the tap closed the popup, and what it paid.
    void CountCollected() {
        const auto* popup = tapped_.get();
        if (!popup || popup->IsOpen()) return;
        tapped_ = {};
        openPopup_ = {};
        ++summary.carpets;
        summary.stars += starsAtTap_;
        summary.cash += Cash() - cashAtTap_;
        if (!Done()) shopper_.Consider(GameScene());
    }

    void StartStageIfActive() {
        if (!management_ || !management_->cleaner || !management_->isStageActive) return;
        if (FirstLive<LoadingScreen>(engine_) || FirstLive<Popup_Privacy>(engine_)) return;
        run_ = {summary.carpets + 1, management_->cleaner->GetStage(), management_->IsRounded(),
                summary.frames, 0};
        PlanStage();
    }

    // Lanes over the bounds, spaced by the stage's brush as the mask measures it.
    void PlanStage() {
        hand_.Lift();
        const engine::Rect& a = controller_->a;
        bounds_ = {a.x + a.width + kBoundsMargin, a.x - kBoundsMargin, a.y + kBoundsMargin,
                   a.y + a.height - kBoundsMargin};
        waypoints_.clear();
        next_ = 0;
        route_.reset();
        visits_.reset();
        map_.reset();
        if (run_.roller()) return;
        const auto mask = StageMask(*management_->cleaner);
        const Vec2 centre{(bounds_.minX + bounds_.maxX) * 0.5f, (bounds_.minZ + bounds_.maxZ) * 0.5f};
        const float height = controller_->ObjectToMove->transform().position().y;
        if (mask) map_ = autoplay::MeasureMask(engine_, centre, height, *mask);
        const auto placement = management_->cleaner->SpotPlacement();
        if (!map_ || !placement) {
            waypoints_ = autoplay::Lanes(bounds_, 0.5f);  // blind, but still the whole carpet
            return;
        }
        const int brush = BrushPixels();
        step_ = kLaneOverlap * map_->FloorAcrossLanes(static_cast<float>(brush));
        route_.emplace(bounds_, step_, brush);
        const engine::Vec3 across = placement->perColumn * static_cast<float>(brush),
                           down = placement->perRow * static_cast<float>(brush);
        brushFloor_ = {std::abs(across.x) + std::abs(down.x), std::abs(across.z) + std::abs(down.z)};
        visits_.emplace(brush / 2);
    }

    int BrushPixels() const {
        const auto& tools = management_->world.Particles;
        const auto& brush = tools.at(static_cast<std::size_t>(run_.stage)).Brush;
        return brush ? brush->width() : 64;
    }

    bool Finishing() const {
        if (management_->cleaner->GetPercent() >= CleaningRules::kFinishAt) return true;
        return run_.roller() && Carrier().x < CleaningRules::kRollerFinishX;
    }

    engine::Vec3 Carrier() const { return controller_->ObjectToMove->transform().position(); }

    // The next place to push the machine: the roller straight down the carpet, otherwise the
    // lanes that still have dirt under them, then the spots the stage's finder still reports,
    // nearest first; when every spot left has been given up, the lanes again.
    std::optional<Vec2> NextTarget() {
        const Vec2 here = Floor(Carrier());
        if (run_.roller()) return Vec2(bounds_.minX, here.y);
        while (next_ < waypoints_.size() && Vec2::Distance(waypoints_[next_], here) < kReached) ++next_;
        if (next_ < waypoints_.size()) return waypoints_[next_];
        if (!route_) return std::nullopt;
        const Cleaner& cleaner = *management_->cleaner;
        next_ = 0;
        waypoints_ = route_->Next(cleaner.Spots(), *map_, here);
        if (waypoints_.empty())
            waypoints_ = visits_->Next(cleaner.LargestSpots(kAllSpots), bounds_, here, brushFloor_, step_);
        if (waypoints_.empty()) {
            visits_.emplace(BrushPixels() / 2);
            route_->Restart();
            waypoints_ = route_->Next(cleaner.Spots(), *map_, here);
        }
        return waypoints_.empty() ? std::nullopt : std::optional<Vec2>(waypoints_.front());
    }

    void MoveTowards(Vec2 target) {
        const Vec2 here = Floor(Carrier());
        const Vec2 d = target - here;
        const float distance = d.Length();
        const float reach = kFingerSpeed * platform_.FrameSeconds();
        hand_.Push(*controller_, distance <= reach ? d : d * (reach / distance));
    }

    void CheckTime() const {
        if (summary.frames - run_.startFrame <= kStageFrameLimit) return;
        throw std::runtime_error("autoplay: carpet " + std::to_string(run_.carpet) + " stage " +
                                 std::to_string(run_.stage + 1) + " did not finish in three minutes of play");
    }

    std::string StageName() const {
        std::ostringstream s;
        s << "carpet " << run_.carpet << " " << (run_.rounded ? "rounded" : "square ") << " stage "
          << run_.stage + 1;
        return s.str();
    }

    void DrawBar() {
        const int filled = static_cast<int>(run_.percent * kBarWidth);
        out_ << "\r" << StageName() << " [" << std::string(filled, '#')
             << std::string(kBarWidth - filled, '.') << "] " << std::fixed << std::setprecision(1)
             << run_.percent * 100 << " %" << std::flush;
    }

    void Report() {
        ClearBar();
        out_ << StageName() << "  " << std::fixed << std::setprecision(1) << run_.percent * 100 << " %  "
             << summary.frames - run_.startFrame << " frames" << std::endl;
    }

    engine::Engine& engine_;
    const engine::Platform& platform_;
    int carpets_;
    std::ostream& out_;
    bool live_;
    std::shared_ptr<engine::FingerQueue> fingers_;
    autoplay::Hand hand_;
    autoplay::Shopper shopper_;
    CarpetManagement* management_ = nullptr;
    PlayerController* controller_ = nullptr;
    StageRun run_;
    engine::Handle<Popup_Complete> tapped_;  // the popup whose collect button the finger went down on
    int starsAtTap_ = 0;
    double cashAtTap_ = 0;
    engine::Handle<Popup_Complete> openPopup_;  // the popup open now, and since which frame
    long long popupSince_ = 0;
    FloorBounds bounds_{};
    float step_ = 0.5f;  // floor units between lanes
    Vec2 brushFloor_;    // the brush's floor size along x and z
    std::optional<autoplay::MaskMap> map_;
    std::optional<autoplay::LaneRoute> route_;
    std::optional<autoplay::SpotVisits> visits_;
    std::vector<Vec2> waypoints_;  // one lane, or the sweep of one spot
    std::size_t next_ = 0;
};

}  // namespace

struct AutoplayRun::State {
    State(engine::Engine& engine, engine::Platform& platform, int carpets, std::ostream& out)
        : player(engine, platform, carpets, out), out(out) {}
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    const double playedFrom = engine::Time::unscaledTime();
    Player player;
    std::ostream& out;
};

AutoplayRun::AutoplayRun(engine::Engine& engine, engine::Platform& platform, int carpets, std::ostream& out)
    : state_(std::make_unique<State>(engine, platform, carpets, out)) {}

AutoplayRun::~AutoplayRun() = default;

bool AutoplayRun::BeforeFrame() {
    if (state_->player.Done()) return false;
    state_->player.BeforeFrame();
    return true;
}

void AutoplayRun::AfterFrame() {
    state_->player.AfterFrame();
}

bool AutoplayRun::Done() const {
    return state_->player.Done();
}

AutoplaySummary AutoplayRun::Finish() {
    Player& player = state_->player;
    player.ClearBar();
    AutoplaySummary s = player.summary;
    s.simulatedSeconds = engine::Time::unscaledTime() - state_->playedFrom;
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->started).count();
    s.framesPerSecond = s.wallSeconds > 0 ? static_cast<double>(s.frames) / s.wallSeconds : 0;
    state_->out << "autoplay: " << s.carpets << " carpets, " << s.stars << " stars, " << std::fixed
                << std::setprecision(0) << s.cash << " cash, " << s.machines << " machines bought, "
                << s.frames << " frames, " << std::setprecision(1) << s.simulatedSeconds << " s simulated, "
                << std::setprecision(2) << s.wallSeconds << " s wall, " << std::setprecision(0)
                << s.framesPerSecond << " frames/s" << std::endl;
    return s;
}

AutoplaySummary Autoplay(engine::Engine& engine, engine::Platform& platform, int carpets, std::ostream& out,
                         const std::function<bool(long long)>& afterFrame) {
    AutoplayRun run(engine, platform, carpets, out);
    if (run.BeforeFrame()) {
        engine::RunFrameLoop(engine, platform, -1, [&](long long frame) {
            run.AfterFrame();
            if ((afterFrame && !afterFrame(frame)) || run.Done()) return false;
            return run.BeforeFrame();
        });
    }
    return run.Finish();
}
