// The shipped game heard: the bot plays level 1 headless while the mixer's output is kept, frame
// by frame, as --audio-out writes it. Each game event is taken from the game's own hooks (not
// from the sound bindings) and must be heard at its frame: a voice of its clip started then (or,
// for a clip with a minimum gap, within that gap before) and sound in the output right after.
// The level-done fanfare's first note rings out at the frame the level ends, the game with its
// music never needs the limiter, the runner's coins and knock-downs and a button press sound too,
// and the music loop has no click at its loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/binding/GameEvent.h"
#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyText.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "framework/runner/RunnerLevel.h"
#include "framework/ui/ButtonClickFeedbacks.h"
#include "gameplay/bot/BotThumb.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/ui/PointerEvents.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::Manager::BalanceManager;

namespace {

constexpr int OutputRate = 44100;
constexpr int OutputPerFrame = OutputRate / 60;
constexpr int LevelTimeLimit = 10 * 60 * 60;

double RmsOf(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Level of one frequency in a stretch of the output (the Goertzel filter), as an amplitude.
double ToneLevel(const std::vector<float>& s, size_t from, size_t count, double frequency) {
    const double w = 2.0 * 3.141592653589793 * frequency / OutputRate;
    double a = 0.0, b = 0.0;
    count = std::min(count, s.size() - std::min(from, s.size()));
    for (size_t i = 0; i < count; ++i) {
        const double c = s[from + i] + 2.0 * std::cos(w) * a - b;
        b = a;
        a = c;
    }
    const double power = a * a + b * b - 2.0 * std::cos(w) * a * b;
    return count ? 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(count) : 0.0;
}

// A game event and the clip it must be heard as, with every frame it happened at.
struct Watched {
    std::string Clip;
    std::vector<int> Frames;
    std::vector<double> Ages;  // per frame: how long before it the voice heard for it began (s)
    std::vector<int> Unheard;  // frames with no voice of the clip started in time
};

// One run of a shipped scene with the mixer's output kept (the left channel; both are the same).
class Listening : public Testing::ShippedGame {
public:
    explicit Listening(const std::filesystem::path& folder) : ShippedGame(folder) {
        AudioMixer::Instance().StopAll();
        AudioMixer::Instance().ResetMeters();
    }
    ~Listening() override {
        world->GetInput().SetSource(nullptr);
        Close();
        AudioMixer& mixer = AudioMixer::Instance();
        mixer.StopAll();
        mixer.SetPaused(false);
        mixer.SetGroupVolume(AudioGroup::Effects, 1.0f);
        mixer.SetGroupVolume(AudioGroup::Music, 1.0f);
    }

    // Calls `event` into the watch list whenever `list` is invoked.
    void Watch(ResponseList& list, const std::string& event, const std::string& clip) {
        _watched.try_emplace(event, Watched{clip, {}, {}, {}});
        list.AddListener([this, event] { _pending.push_back(event); });
    }

    void Step() {
        world->Step(1.0f / 60.0f);
        for (const std::string& event : _pending) {
            Watched& w = _watched[event];
            w.Frames.push_back(frames);
            const double age = VoiceAge(w.Clip);
            w.Ages.push_back(std::max(age, 0.0));
            if (age < 0.0) w.Unheard.push_back(frames);
        }
        _pending.clear();
        for (const Voice& v : AudioMixer::Instance().Voices()) {
            if (v.Position == 0.0 && v.Clip) startPitches[v.Clip->Name].push_back(v.Pitch);
        }
        AudioMixer::Instance().Mix(_buffer, OutputPerFrame, OutputRate);
        for (size_t i = 0; i < _buffer.size(); i += 2) out.push_back(_buffer[i]);
        ++frames;
    }

    // Seconds since a voice of the clip began, when it began this frame or within the clip's
    // minimum gap before it (a start that soon after the last one is dropped on purpose); -1
    // when there is none.
    static double VoiceAge(const std::string& clipName) {
        double youngest = -1.0;
        for (const Voice& v : AudioMixer::Instance().Voices()) {
            const AudioClip* clip = v.Clip.Get();
            if (!clip || clip->Name != clipName) continue;
            const double age =
                v.Position / (static_cast<double>(clip->SampleRate()) * std::fabs(static_cast<double>(v.Pitch)));
            if (age <= clip->MinGap + 1e-9 && (youngest < 0.0 || age < youngest)) youngest = age;
        }
        return youngest;
    }

    const std::map<std::string, Watched>& Events() const { return _watched; }
    size_t SampleOf(int frame) const { return static_cast<size_t>(frame) * OutputPerFrame; }

    std::vector<float> out;
    int frames = 0;
    std::map<std::string, std::vector<float>> startPitches;  // clip name: pitch of every start

private:
    std::map<std::string, Watched> _watched;
    std::vector<std::string> _pending;
    std::vector<float> _buffer;
};

// The bot's level-1 game with every event of it watched.
class BotGame : public Listening {
public:
    explicit BotGame(const std::filesystem::path& folder) : Listening(folder), thumb(world.get()) {
        // The money balance lives for the process: a game played before this one in the same
        // process must not hand it money (it buys sooner, and the sounds come at other frames).
        BalanceManager::ResetProcessState();
        world->GetInput().SetSource(&thumb);
        if (!Open("Game", 1)) return;  // the level spawns on the first frame
        levels = world->FindFirst<LevelManager>();
        ok = levels != nullptr;
        if (!ok) return;
        auto* carry = PlayerCollectable::FindPlayer(*world);
        Watch(carry->OnCollect, "unit picked up", "PickupSound");
        Watch(carry->OnResourcePlaced, "unit dropped into a station", "DropSound");
        Watch(levels->OnTilePainted, "tile painted", "PaintSound");
        Watch(levels->OnTilesDone, "level done", "LevelDoneSound");
        for (auto* t : world->FindAll<Taker>(true)) Watch(t->OnConverted, "converter working", "ConvertSound");
        for (auto* p : world->FindAll<PurchasableItem>(true)) Watch(p->OnPurchasedEvent, "purchase", "PurchaseSound");
        // Trees and rocks are one kind of harvest (the rocks' sources play the same clips lower).
        for (auto* tree : world->FindAll<TreeHealth>(true)) {
            Watch(tree->OnDamage, "tree hit", "TreeHitSound");
            Watch(tree->OnDeath, "tree felled", "TreeFellSound");
        }
        for (auto* m : world->FindAll<Brindle::Scripts::UI::MoneyText>(true)) {
            Watch(m->OnCounted, "money counted", "MoneySound");
        }
        for (auto* c : world->FindAll<Brindle::Scripts::Utilities::CoinIconToTarget>(true)) {
            Watch(c->OnArrived, "coin flown in", "CoinSound");
        }
    }

    // Plays until the level is done, then `after` frames more.
    void PlayLevel(int after) {
        int doneAt = -1;
        while (frames < LevelTimeLimit && (doneAt < 0 || frames < doneAt + after)) {
            const int level = levels->CurrentLevel();
            Step();
            if (doneAt < 0 && levels->CurrentLevel() != level) doneAt = frames;
        }
    }

    BotThumb thumb;
    LevelManager* levels = nullptr;
};

TEST(GameSound, EveryEventOfABotGameIsHeardAtItsFrame) {
    Random::InitState(1);
    Testing::TempFolder folder;
    BotGame game(folder.Path());
    ASSERT_TRUE(game.ok) << game.problem;
    // The music is another matter (below): here only the effects are heard.
    AudioMixer::Instance().SetGroupVolume(AudioGroup::Music, 0.0f);
    game.PlayLevel(120);
    ASSERT_LT(game.frames, LevelTimeLimit) << "the bot did not finish level 1";

    const char* expected[] = {"unit picked up",    "unit dropped into a station",
                              "converter working", "purchase",
                              "money counted",     "coin flown in",
                              "tree hit",          "tree felled",
                              "tile painted",      "level done"};
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        const auto it = game.Events().find(name);
        ASSERT_NE(it, game.Events().end());
        const Watched& w = it->second;
        EXPECT_FALSE(w.Frames.empty()) << "never happened in the bot's game";
        EXPECT_TRUE(w.Unheard.empty()) << w.Unheard.size() << " of " << w.Frames.size() << " times without a voice of "
                                       << w.Clip << ", first at frame " << (w.Unheard.empty() ? -1 : w.Unheard.front());
        // Sound in the 80 ms from the start of the voice heard for each moment: no quieter than
        // 40 dB below full scale.
        int quiet = 0;
        for (size_t i = 0; i < w.Frames.size(); ++i) {
            const auto began = game.SampleOf(w.Frames[i]) - static_cast<size_t>(w.Ages[i] * OutputRate);
            quiet += RmsOf(game.out, began, OutputRate * 8 / 100) < 0.01 ? 1 : 0;
        }
        EXPECT_EQ(quiet, 0) << "times heard as (near) silence, of " << w.Frames.size();
    }

    // Pickups rise through a streak (a semitone a unit, up to an octave) and start low again
    // after a pause.
    const std::vector<float>& pickups = game.startPitches["PickupSound"];
    ASSERT_FALSE(pickups.empty());
    const auto [lowest, highest] = std::minmax_element(pickups.begin(), pickups.end());
    EXPECT_FLOAT_EQ(*lowest, 1.0f);
    EXPECT_GT(*highest, std::exp2(6.0f / 12.0f)) << "a streak of pickups climbs at least half an octave";
    EXPECT_LE(*highest, 2.0f + 1e-4f) << "and never past the octave";
    EXPECT_GT(std::count(pickups.begin(), pickups.end(), 1.0f), 5) << "streaks start again after pauses";

    // The fanfare opens on C5: loud in the 150 ms after the level ends, absent in the half second
    // before it (the painting's blip is an E5).
    const Watched& done = game.Events().at("level done");
    ASSERT_FALSE(done.Frames.empty());
    const size_t end = game.SampleOf(done.Frames.front());
    const double before = ToneLevel(game.out, end - OutputRate / 2, OutputRate / 2, 523.25);
    const double after = ToneLevel(game.out, end, OutputRate * 15 / 100, 523.25);
    EXPECT_GT(after, 0.02) << "the fanfare's first note at the level's end";
    EXPECT_GT(after, 8.0 * before) << "before " << before << ", after " << after;
}

TEST(GameSound, ABotGameWithItsMusicNeverNeedsTheLimiter) {
    Random::InitState(1);
    Testing::TempFolder folder;
    BotGame game(folder.Path());
    ASSERT_TRUE(game.ok) << game.problem;
    game.PlayLevel(120);
    const AudioMixer& mixer = AudioMixer::Instance();
    EXPECT_GT(mixer.PeakBeforeLimiter(), 0.1f) << "music and effects were heard";
    EXPECT_LT(mixer.PeakBeforeLimiter(), 1.0f) << "the sum went past full scale";
    // The limiter may bend a rare peak above its knee, never for long.
    EXPECT_LT(mixer.LimitedSamples(), game.out.size() / 1000) << "bent samples";
    std::printf("[ sound    ] level 1: %.1f s, peak before the limiter %.3f, %llu of %zu samples bent\n",
                static_cast<double>(game.out.size()) / OutputRate, static_cast<double>(mixer.PeakBeforeLimiter()),
                static_cast<unsigned long long>(mixer.LimitedSamples()), game.out.size());
    float loudest = 0.0f;
    for (float s : game.out) loudest = std::max(loudest, std::fabs(s));
    EXPECT_LT(loudest, 1.0f);
    // The music plays through the whole game (the minute-long loop comes round at least once).
    EXPECT_GT(RmsOf(game.out, game.SampleOf(game.frames - 120), OutputRate), 0.005);
}

TEST(GameSound, TheRunnersCoinsAndKnockDownsAreHeard) {
    Testing::TempFolder folder;
    Listening run(folder.Path());
    ScriptedInput input;
    run.world->GetInput().SetSource(&input);
    ASSERT_TRUE(run.Open("Runner"));
    for (auto* listener : run.world->FindAll<Brindle::Scripts::ScriptableEvent::GameEventListener>(true)) {
        if (listener->Owner().Name == "OnCoin") run.Watch(listener->Response, "runner coin", "RunnerCoinSound");
        if (listener->Owner().Name == "OnHit") run.Watch(listener->Response, "runner knocked down", "KnockDownSound");
    }
    // Held straight down the middle: coins lie on it, and so does something that knocks the runner.
    InputFrame f;
    f.ScreenSize = {1080, 1920};
    f.PointerPosition = {540, 600};
    f.PointerPressed = f.PointerHeld = true;
    for (int i = 0; i < 60 * 30; ++i) {
        input.Push(f);
        f.PointerPressed = false;
        run.Step();
    }
    for (const char* name : {"runner coin", "runner knocked down"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run.Events().count(name), 1u);
        const Watched& w = run.Events().at(name);
        EXPECT_FALSE(w.Frames.empty()) << "never happened on the run";
        EXPECT_TRUE(w.Unheard.empty());
        for (int frame : w.Frames) EXPECT_GT(RmsOf(run.out, run.SampleOf(frame), OutputRate * 8 / 100), 0.01) << frame;
    }
}

TEST(GameSound, AButtonPressClicksEvenWhileTheGameIsPaused) {
    Testing::TempFolder folder;
    Listening run(folder.Path());
    ASSERT_TRUE(run.Open("Game", 10));
    AudioMixer::Instance().SetGroupVolume(AudioGroup::Music, 0.0f);
    Brindle::Scripts::UI::ButtonClickFeedbacks* press = nullptr;
    for (auto* b : run.world->FindAll<Brindle::Scripts::UI::ButtonClickFeedbacks>(true)) {
        if (b->Owner().Name == "PauseButton") press = b;
    }
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->PressSound) << "the pause button has a press sound";
    AudioMixer::Instance().SetPaused(true);  // as the pause panel holds the game's sound
    for (int i = 0; i < 10; ++i) run.Step();
    const size_t from = run.out.size();
    PointerEventData data;
    press->OnPointerDown(data);
    EXPECT_EQ(Listening::VoiceAge("ButtonSound"), 0.0);
    for (int i = 0; i < 6; ++i) run.Step();
    EXPECT_GT(RmsOf(run.out, from, OutputRate * 5 / 100), 0.01);
}

// The music clip played round and round: the step across its loop point is no sharper than the
// bar lines inside it that begin the same chord.
TEST(GameSound, TheMusicLoopsWithoutAClick) {
    Testing::TestWorld tw;
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.StopAll();
    AudioClip* music = tw.World().Assets().Add(
        AudioClip::LoadWav("Music", std::string(ARCADE_SOURCE_DIR) + "/assets/sounds/music.wav"));
    ASSERT_FALSE(music->IsPlaceholder());
    ASSERT_GT(music->Length(), 45.0f) << "a calm loop of about a minute";
    auto& source = tw.Create("Music").AddComponent<AudioSource>();
    source.Clip = music;
    source.Loop = true;
    source.Group = AudioGroup::Music;
    source.PlayOnAwake = false;
    source.Play();
    std::vector<float> out, block;
    const auto total = static_cast<size_t>((music->Length() + 1.0f) * OutputRate);
    while (out.size() < total) {
        mixer.Mix(block, 4096, OutputRate);
        for (size_t i = 0; i < block.size(); i += 2) out.push_back(block[i]);
    }
    mixer.StopAll();
    // The sharpest second difference within 5 ms of a moment: what a click would show.
    auto sharpest = [&](double seconds) {
        const auto at = static_cast<size_t>(seconds * OutputRate);
        float most = 0.0f;
        for (size_t i = at - OutputRate / 200; i < at + OutputRate / 200; ++i) {
            most = std::max(most, std::fabs(out[i + 1] - 2.0f * out[i] + out[i - 1]));
        }
        return most;
    };
    const double loop = music->Length();
    // The loop has 24 bars of four chords two bars each: bars 8 and 16 begin as bar 0 does.
    const float seam = sharpest(loop);
    const float bars = std::max(sharpest(loop / 3.0), sharpest(2.0 * loop / 3.0));
    EXPECT_GT(bars, 0.0f);
    EXPECT_LE(seam, 1.5f * bars) << "seam " << seam << ", bar lines " << bars;
    // Nor a jump in loudness across it greater than at those bar lines.
    auto jump = [&](double seconds) {
        const auto at = static_cast<size_t>(seconds * OutputRate);
        return std::fabs(RmsOf(out, at - OutputRate / 20, OutputRate / 20) - RmsOf(out, at, OutputRate / 20));
    };
    EXPECT_LE(jump(loop), 1.5 * std::max(jump(loop / 3.0), jump(2.0 * loop / 3.0)) + 1e-3);
}

}  // namespace
