// The settings panel (sound, vibration, connectivity check kept in the preference store) and the
// pause on focus loss.
#include <gtest/gtest.h>

#include "framework/app/FocusPause.h"
#include "framework/app/GameSettings.h"
#include "framework/app/InternetChecker.h"
#include "framework/app/NetworkReachability.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Utilities;

namespace {

// The mixer, the vibration record and the route probe are shared by the whole process, not owned
// by the world. The fixture therefore sets them up and puts them back, or one test's choices would
// leak into the next.
class Settings : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    Engine::PreferenceStore prefs{folder.Path() / "prefs.json"};
    Testing::TestWorld tw;
    Engine::SceneObject& panel = tw.Create("Panel");

    Settings() {
        tw.World().SetPreferences(&prefs);
        Engine::Vibration::Clear();
        SetSystemRouteProbe([] { return false; });  // no network: the warning wants to show
    }
    ~Settings() override {
        SetSystemRouteProbe(nullptr);
        // Toggles write group volumes into the shared mixer; full volume is the state the next
        // test expects.
        Engine::AudioMixer::Instance().SetGroupVolume(Engine::AudioGroup::Effects, 1.0f);
        Engine::AudioMixer::Instance().SetGroupVolume(Engine::AudioGroup::Music, 1.0f);
        Engine::AudioMixer::Instance().SetPaused(false);
        Engine::Vibration::Clear();
    }

    // A settings component with a state text and switch image per row; the panel starts hidden.
    GameSettings& Make() {
        panel.SetActive(false);
        auto& o = tw.Create("Settings");
        auto& s = o.AddComponent<GameSettings>();
        s.Panel = &panel;
        // The four rows are alike, so their widgets are made in one loop over pointers to the
        // component's own toggles.
        for (GameSettings::Toggle* t : {&s.Sound, &s.Music, &s.Vibration, &s.Connectivity}) {
            auto& row = o.CreateChild("Row");
            t->State = &row.AddComponent<Engine::Text>();
            t->Switch = &row.AddComponent<Engine::Image>();
        }
        // The widgets are assigned after the component was added; a frame lets its set-up run and
        // fill them in.
        tw.Step();
        return s;
    }
};

TEST_F(Settings, EachToggleIsStoredOnDiskAtOnceAndShownOnThePanel) {
    // Pointers to members let one loop run all four toggles: Flip is the method to call and Row
    // the matching row in the same component.
    struct Case {
        const char* Key;
        void (GameSettings::*Flip)();
        GameSettings::Toggle GameSettings::*Row;
    };
    const Case cases[] = {
        {GameSettings::SoundKey, &GameSettings::ToggleSound, &GameSettings::Sound},
        {GameSettings::MusicKey, &GameSettings::ToggleMusic, &GameSettings::Music},
        {GameSettings::VibrationKey, &GameSettings::ToggleVibration, &GameSettings::Vibration},
        {GameSettings::ConnectivityKey, &GameSettings::ToggleConnectivityCheck, &GameSettings::Connectivity},
    };
    GameSettings& s = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // A reference, so the checks after each flip see the row's current text and colour.
        const GameSettings::Toggle& row = s.*c.Row;
        EXPECT_EQ(row.State->GetText(), "ON") << "on by default";
        (s.*c.Flip)();
        EXPECT_EQ(row.State->GetText(), "OFF");
        EXPECT_EQ(row.Switch->GetColor(), s.OffColor);
        // Another store over the same file: the choice is already written.
        Engine::PreferenceStore reread(folder.Path() / "prefs.json");
        // The default of -1 separates a missing key from a stored 0.
        EXPECT_EQ(reread.GetInt(c.Key, -1), 0);
        (s.*c.Flip)();
        EXPECT_EQ(row.State->GetText(), "ON");
        EXPECT_EQ(row.Switch->GetColor(), s.OnColor);
        // A new store is opened again, because the one above read the file before the second flip.
        EXPECT_EQ(Engine::PreferenceStore(folder.Path() / "prefs.json").GetInt(c.Key, -1), 1);
    }
}

TEST_F(Settings, StoredSoundAndMusicChoicesSetTheirGroupsFromSetUpAndTheTogglesGiveThemBack) {
    using Engine::AudioGroup;
    Engine::AudioMixer& mixer = Engine::AudioMixer::Instance();
    // Stored before the component exists, so the silence below comes from its set-up and not from
    // a toggle.
    prefs.SetInt(GameSettings::SoundKey, 0);
    GameSettings& s = Make();
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Effects), 0.0f);
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Music), 1.0f) << "music is a switch of its own";
    EXPECT_EQ(s.Sound.State->GetText(), "OFF");
    s.ToggleSound();
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Effects), 1.0f);
    s.ToggleMusic();
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Music), 0.0f);
    // Switching music off must leave the effects group where the sound toggle put it.
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Effects), 1.0f);
    s.ToggleMusic();
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Music), 1.0f);
}

TEST_F(Settings, VibrationOffKeepsTheDeviceStill) {
    // Needs only the world: no settings component exists yet, and without a stored choice
    // vibration counts as on.
    EXPECT_TRUE(GameSettings::Vibrate(tw.World(), 40));
    ASSERT_EQ(Engine::Vibration::Requests().size(), 1u);
    EXPECT_EQ(Engine::Vibration::Requests()[0].Milliseconds, 40);
    GameSettings& s = Make();
    s.ToggleVibration();  // off: no confirmation buzz
    EXPECT_EQ(Engine::Vibration::Requests().size(), 1u);
    // A refused request returns false and leaves no entry in the record, so the count stays at 1.
    EXPECT_FALSE(GameSettings::Vibrate(tw.World(), 40));
    EXPECT_EQ(Engine::Vibration::Requests().size(), 1u);
    s.ToggleVibration();  // on again: one short buzz says so
    EXPECT_EQ(Engine::Vibration::Requests().size(), 2u);
    // Vibration is on again here, so the refusal is due to the zero length alone.
    EXPECT_FALSE(GameSettings::Vibrate(tw.World(), 0)) << "nothing to do for no time";
}

TEST_F(Settings, TurningTheConnectivityCheckOffHidesTheWarningAtOnce) {
    Engine::SceneObject& warning = tw.Create("NoInternet");
    auto& checker = tw.Create("Checker").AddComponent<InternetChecker>();
    // Assigned after the component is added; the step inside Make() then gives the checker its
    // chance to show the warning.
    checker.CheckInternetConnectionPanel = &warning;
    GameSettings& s = Make();
    ASSERT_TRUE(warning.ActiveSelf()) << "no network: the warning shows";
    s.ToggleConnectivityCheck();
    // No frame is stepped between the toggle and this check, so waiting for the next poll would
    // fail it.
    EXPECT_FALSE(warning.ActiveSelf());
    s.ToggleConnectivityCheck();
    EXPECT_TRUE(warning.ActiveSelf());
}

TEST_F(Settings, OpenAndCloseShowThePanelWithFreshStates) {
    GameSettings& s = Make();
    // Written straight to the store, past the component, so its row is out of date until the panel
    // opens and reads the value again.
    prefs.SetInt(GameSettings::VibrationKey, 0);  // changed elsewhere (the menu's panel)
    s.OpenPanel();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(s.Vibration.State->GetText(), "OFF");
    s.ClosePanel();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(Settings, WithoutAPreferenceStoreEverythingIsOnAndNothingBreaks) {
    // Undoes what the fixture's constructor set, before the component is made.
    tw.World().SetPreferences(nullptr);
    GameSettings& s = Make();
    s.ToggleSound();
    // The toggle has nowhere to write, so the row keeps showing the default instead of a choice
    // that would be lost.
    EXPECT_EQ(s.Sound.State->GetText(), "ON") << "nothing to keep the choice in";
    EXPECT_TRUE(GameSettings::IsOn(tw.World(), GameSettings::VibrationKey));
}

class Pause : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    Engine::SceneObject& panel = tw.Create("PausePanel");
    FocusPause& pause = tw.Create("Managers").AddComponent<FocusPause>();

    Pause() {
        // Set before the first frame, in which the component hides the panel.
        pause.PausePanel = &panel;
        tw.Step();
    }
    float Scale() { return tw.World().GetTime().TimeScale(); }
};

TEST_F(Pause, LosingFocusStopsGameTimeUntilResumeEvenAfterFocusReturns) {
    EXPECT_FALSE(panel.ActiveSelf()) << "hidden at set-up";
    // A scale other than 1 makes it visible whether the pause restores the earlier value or just
    // sets 1.
    tw.World().GetTime().SetTimeScale(0.5f);  // slow motion running
    // The call names only the world, so the pause component has to be found through it.
    FocusPause::ApplicationFocus(tw.World(), false);
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(Engine::AudioMixer::Instance().Paused()) << "effects and music hold with the game";
    FocusPause::ApplicationFocus(tw.World(), true);
    EXPECT_TRUE(pause.IsPaused()) << "the player resumes, not the window";
    // The scale is 0 by now; if this loss saved it again, Resume would bring back 0 instead of 0.5
    // and the game would stay frozen.
    FocusPause::ApplicationFocus(tw.World(), false);  // a second loss changes nothing
    pause.Resume();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Scale(), 0.5f) << "the scale before the pause comes back";
    EXPECT_FALSE(Engine::AudioMixer::Instance().Paused());
    // Resuming when nothing is paused must leave the scale alone.
    pause.Resume();
    EXPECT_EQ(Scale(), 0.5f);
}

TEST_F(Pause, ThePauseButtonPausesAndFocusLossCanBeTurnedOff) {
    // Turns off only the automatic pause; the direct call below still works.
    pause.PauseOnFocusLoss = false;
    FocusPause::ApplicationFocus(tw.World(), false);
    EXPECT_FALSE(pause.IsPaused());
    pause.Pause();
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(Pause, LeavingTheSceneWhilePausedDoesNotFreezeTheNextOne) {
    pause.Pause();
    // Deactivating the owner stands for the scene going away: the time scale belongs to the world,
    // so the component has to give it back itself.
    pause.Owner().SetActive(false);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(pause.IsPaused());
}

}  // namespace
