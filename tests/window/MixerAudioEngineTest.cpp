/*
 * Checks the mixer engine by listening to it: samples are mixed on request and measured by level
 * or by the strength of one tone, and the bank player is asked what it is playing. A JSON bank and
 * synthesised sine clips are written to a temporary resource root, each clip with its own
 * frequency so that it can be told apart in the mix. Tests load the bank where they need it, post
 * events or set states, parameters and source fields, then render a stretch before checking. Some
 * stretches are rendered only to let fades and stops finish.
 */
#include "engine/sdl/MixerAudioEngine.h"

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/BankPlayer.h"

#include "AudioTestSounds.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;
using Rivo::Testing::Level;
using Rivo::Testing::SineWav;
using Rivo::Testing::ToneLevel;

namespace {

// The ui bus hangs under sfx, so a stop on sfx reaches it, while music stands beside sfx. Music's
// own 0.5 is multiplied by the Music_Volume curve, which gives 0.5 * 0.25 = 0.125 at 50.
const char *BANK = R"({
	"type": "AudioBank", "name": "Test",
	"buses": {"master": {"gain": 1}, "music": {"parent": "master", "gain": 0.5}, "sfx": {"parent": "master", "gain": 1},
		"ui": {"parent": "sfx", "gain": 1}},
	"parameters": {
		"Music_Volume": {"default": 100, "range": [0, 100], "gain": {"bus": "music", "points": [[0, 0], [50, 0.25], [100, 1]]}},
		"Low_Pass_Filter": {"default": 0, "range": [0, 1], "lowPass": {"buses": ["music"], "points": [[0, 11025], [0.5, 1800], [1, 650]]}}
	},
	"events": {
		"Beep": {"bus": "ui", "clips": ["Sounds/a", "Sounds/b", "Sounds/c"], "volume": [0.5, 0.6], "pitch": [-2, 2]},
		"Once": {"clips": ["Sounds/a"], "minIntervalMs": 100},
		"Two": {"bus": "music", "clips": ["Sounds/long"], "maxInstances": 2},
		"GroupA": {"clips": ["Sounds/long"], "group": "g"},
		"GroupB": {"clips": ["Sounds/long"], "group": "g"},
		"Loop": {"bus": "ui", "clips": ["Sounds/a"], "loop": true},
		"StopLoop": {"stop": ["Loop"]},
		"Hush": {"stopBuses": ["sfx"]},
		"Battle": {"setState": {"Music": "Gameplay"}, "restartLayers": ["music"]},
		"Sting": {"clips": ["Sounds/a"]}
	},
	"layers": {"music": {"bus": "music", "fadeMs": 50, "keepPosition": true, "rules": [
		{"priority": 1, "when": {"Screen": "Menu"}, "clip": "Sounds/long"},
		{"priority": 2, "when": {"Music": "Gameplay"}, "clip": "Sounds/high"}]}},
	"stateEvents": [{"state": "Fight", "value": "Won", "when": {"Health": "Alive"}, "post": "Sting"}]
})";

// A fresh resource root with the test bank and its sounds, a headless world, and the mixer
// engine on SDL's silent driver, mixed by the test.
class MixerAudioEngineTest : public testing::Test
{
protected:
	MixerAudioEngineTest()
	{
		root.Write("Audio/Banks/Test.json", BANK);
		root.Write("Sounds/a.wav", SineWav(440, 0.2f));
		root.Write("Sounds/b.wav", SineWav(700, 0.2f));
		root.Write("Sounds/c.wav", SineWav(1100, 0.2f));
		root.Write("Sounds/long.wav", SineWav(300, 2.0f));
		root.Write("Sounds/high.wav", SineWav(5000, 2.0f));
		MixerAudioEngine::Options options;
		options.offline = true;
		options.driver = "dummy";
		engine = std::make_unique<MixerAudioEngine>(options);
	}

	// Pumps once, as a frame would, then mixes the stretch in one call. The buffer is interleaved
	// stereo, so Render is told half its size: at 44100 Hz, 0.1 s would be 4410 frames in 8820
	// samples. The app is not run here, so a test that needs game time to pass calls app.RunFor.
	std::vector<std::int16_t> Render(float seconds)
	{
		engine->Pump();
		std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * engine->SampleRate()) * 2);
		engine->Render(out.data(), static_cast<int>(out.size() / 2));
		return out;
	}
	// The same number gives the same emitter again, which is how Stop and RemoveEmitter find what
	// an earlier Post started.
	AudioEmitterId Emitter(std::uint64_t id) { return {id, "test"}; }

	// Members are destroyed in reverse order: the engine goes first, then the world, and the
	// resource files last.
	Rivo::Testing::TempResourceRoot root;
	HeadlessApp app;
	std::unique_ptr<MixerAudioEngine> engine;
};

} // namespace

TEST_F(MixerAudioEngineTest, PostsKnownEventsOnly)
{
	ASSERT_TRUE(engine->IsOpen());
	EXPECT_EQ(engine->Post("Beep", Emitter(1)), 0u) << "no bank loaded yet";
	ASSERT_EQ(engine->LoadBank("Test"), 1);
	EXPECT_EQ(engine->LoadBank("Missing"), 0);
	EXPECT_EQ(engine->Post("Nothing", Emitter(1)), 0u);
	EXPECT_NE(engine->Post("Beep", Emitter(1)), 0u);
	EXPECT_GT(Level(Render(0.05f)), 0.05f);
	EXPECT_NE(engine->Post("StopLoop", Emitter(1)), 0u) << "an event of actions only still gets an id";
}

TEST_F(MixerAudioEngineTest, VariesClipVolumeAndPitchWithItsOwnGenerator)
{
	engine->LoadBank("Test");
	Random::InitState(42);
	const auto before = Random::state();
	// Which tone sounds tells the clip; its level tells volume and pitch stay in range.
	std::string last;
	std::set<std::string> heard;
	// Each round outlasts its clip: 0.2 s lowered by two semitones stretches to about 0.225 s,
	// less than the 0.25 s rendered, so one post's tone does not run into the next measurement.
	for (int post = 0; post < 12; ++post)
	{
		engine->Post("Beep", Emitter(1));
		const std::vector<std::int16_t> out = Render(0.25f);
		std::string clip;
		float best = 0.0f;
		// Two semitones either way moves each tone by at most 12 %.
		for (const auto &[name, frequency] : {std::pair<const char *, float>{"a", 440}, {"b", 700}, {"c", 1100}})
			for (float semitones = -2.0f; semitones <= 2.0f; semitones += 0.25f)
			{
				// The strongest of 17 quarter-semitone steps per tone decides the clip. The
				// searched bands do not meet: a reaches up to about 494 Hz, b covers 624 to 786 Hz
				// and c begins at 980 Hz.
				const float level = ToneLevel(out, frequency * std::pow(2.0f, semitones / 12.0f), engine->SampleRate());
				if (level > best)
				{
					best = level;
					clip = name;
				}
			}
		EXPECT_NE(clip, last) << "never the same clip twice in a row";
		heard.insert(clip);
		last = clip;
		// A clip at full volume has amplitude 0.5 and Beep's volume goes up to 0.6, so 0.3 is the
		// ceiling.
		EXPECT_LT(Level(out), 0.5f * 0.6f);
	}
	// Two clips taking turns would pass the no-repeat check, so the third must be heard as well.
	EXPECT_EQ(heard.size(), 3u);
	EXPECT_EQ(Random::state(), before) << "the game's generator is untouched";
}

TEST_F(MixerAudioEngineTest, MinimumIntervalMaxInstancesAndGroups)
{
	engine->LoadBank("Test");
	BankPlayer &player = engine->Player();
	EXPECT_NE(engine->Post("Once", Emitter(1)), 0u);
	EXPECT_EQ(engine->Post("Once", Emitter(2)), 0u) << "sooner than 100 ms after its last start";
	// The interval is kept per event, not per emitter: emitter 2 was refused because of emitter
	// 1's start. Running the app 110 ms gets past the 100 ms limit.
	app.RunFor(0.11f);
	EXPECT_NE(engine->Post("Once", Emitter(2)), 0u);

	for (int i = 0; i < 3; ++i)
		engine->Post("Two", Emitter(1));
	Render(0.05f);
	EXPECT_EQ(player.Playing("Two"), 2) << "the oldest made way";

	// The clip lasts 2 s and only 0.1 s is rendered, so GroupA can be gone only because GroupB
	// shares its group, even though the emitters differ.
	engine->Post("GroupA", Emitter(1));
	Render(0.05f);
	engine->Post("GroupB", Emitter(2));
	Render(0.05f);
	EXPECT_EQ(player.Playing("GroupA"), 0);
	EXPECT_EQ(player.Playing("GroupB"), 1);
}

TEST_F(MixerAudioEngineTest, StopActionsEmittersAndUnloading)
{
	engine->LoadBank("Test");
	BankPlayer &player = engine->Player();
	engine->Post("Loop", Emitter(1));
	engine->Post("Loop", Emitter(2));
	Render(0.05f);
	engine->Stop("Loop", Emitter(1), 0, FadeCurve::Linear);
	Render(0.05f);
	EXPECT_EQ(player.Playing("Loop"), 1) << "a stop acts on its emitter only";
	engine->Post("StopLoop", Emitter(3));
	Render(0.05f);
	EXPECT_EQ(player.Playing("Loop"), 0) << "the stop action reaches every emitter";

	// Beep lasts at least 0.2 / 1.12 = 0.18 s even at its highest pitch, so within the 0.07 s
	// rendered it cannot have ended by itself before the check on Hush.
	engine->Post("Loop", Emitter(1));
	engine->Post("Beep", Emitter(1));
	engine->Post("Two", Emitter(2));
	Render(0.02f);
	engine->Post("Hush", Emitter(3));
	Render(0.05f);
	EXPECT_EQ(player.Playing("Loop") + player.Playing("Beep"), 0) << "ui is under sfx";
	EXPECT_EQ(player.Playing("Two"), 1) << "music is not under sfx";

	engine->RemoveEmitter(Emitter(2));
	Render(0.05f);
	EXPECT_EQ(player.Playing("Two"), 0);

	// A loop has no end of its own, so the silence below must come from unloading the bank that
	// defines it.
	engine->Post("Loop", Emitter(1));
	Render(0.02f);
	EXPECT_EQ(engine->UnloadBank("Test"), 1);
	Render(0.05f);
	EXPECT_EQ(player.Playing("Loop"), 0);
	EXPECT_EQ(Level(Render(0.05f)), 0.0f);
}

TEST_F(MixerAudioEngineTest, ParametersSetBusGainsAndLowPass)
{
	BankPlayer &player = engine->Player();
	engine->SetRTPC("Music_Volume", 50);
	engine->LoadBank("Test");
	EXPECT_FLOAT_EQ(player.Parameter("Music_Volume"), 50.0f) << "a value set before the bank applies on load";
	EXPECT_FLOAT_EQ(player.BusGain("music"), 0.5f * 0.25f);
	// Out-of-range values are limited, not refused: 150 becomes 100, which also puts music back to
	// full volume for the listening part below.
	engine->SetRTPC("Music_Volume", 150);
	EXPECT_FLOAT_EQ(player.Parameter("Music_Volume"), 100.0f) << "clamped to the range";
	EXPECT_FLOAT_EQ(player.BusGain("ui"), 1.0f);

	// The parameter is still at its default 0, where the curve gives 11025 Hz, and that counts as
	// no filter.
	EXPECT_GE(player.BusCutoff("music"), AudioMixer::NO_FILTER_HZ);
	engine->SetRTPC("Low_Pass_Filter", 0.5f);
	EXPECT_NEAR(player.BusCutoff("music"), 1800.0f, 1.0f);
	engine->SetRTPC("Low_Pass_Filter", 0.75f);
	// Halfway between 1800 and 650 Hz is their geometric mean, about 1082 Hz; linear interpolation
	// would give 1225 Hz.
	EXPECT_NEAR(player.BusCutoff("music"), std::sqrt(1800.0f * 650.0f), 1.0f) << "between points in log frequency";

	// Heard: the high music tone is muffled by the filter, and silenced by the volume.
	engine->SetState("Music", "Gameplay");
	// The first stretch is discarded so that the layer's 50 ms fade is over. Then the 5000 Hz clip
	// should measure its amplitude 0.5 times the music gain 0.5, about 0.25.
	engine->SetRTPC("Low_Pass_Filter", 0);
	Render(0.2f);
	const float open = ToneLevel(Render(0.1f), 5000, engine->SampleRate());
	EXPECT_NEAR(open, 0.5f * 0.5f, 0.05f);
	engine->SetRTPC("Low_Pass_Filter", 1);
	Render(0.1f);
	EXPECT_LT(ToneLevel(Render(0.1f), 5000, engine->SampleRate()), open * 0.05f);
	engine->SetRTPC("Music_Volume", 0);
	Render(0.1f);
	EXPECT_EQ(Level(Render(0.1f)), 0.0f);
}

TEST_F(MixerAudioEngineTest, LayersFollowStatesKeepTheirPlaceAndRestart)
{
	engine->LoadBank("Test");
	BankPlayer &player = engine->Player();
	engine->SetState("Screen", "Menu");
	Render(0.5f);
	EXPECT_EQ(player.LayerClip("music"), "Sounds/long");
	EXPECT_GT(ToneLevel(Render(0.1f), 300, engine->SampleRate()), 0.1f);

	// A higher rule wins; the menu music fades out as the other fades in.
	engine->SetState("Music", "Gameplay");
	// Both rules match now, and priority 2 beats 1. The 0.2 s also outlasts the 50 ms fade, so the
	// 300 Hz tone must be gone from the next stretch.
	Render(0.2f);
	EXPECT_EQ(player.LayerClip("music"), "Sounds/high");
	const std::vector<std::int16_t> after = Render(0.1f);
	EXPECT_GT(ToneLevel(after, 5000, engine->SampleRate()), 0.1f);
	EXPECT_LT(ToneLevel(after, 300, engine->SampleRate()), 0.01f);

	// Back to the menu: its clip comes back where it was left (0.6 s plus the fade's blocks).
	engine->SetState("Music", "None");
	Render(0.05f);
	EXPECT_EQ(player.LayerClip("music"), "Sounds/long");
	// Restart: Battle sets the state and starts its clip from the beginning.
	engine->Post("Battle", Emitter(1));
	EXPECT_EQ(player.States().at("Music"), "Gameplay");
	Render(0.05f);
	EXPECT_EQ(player.LayerClip("music"), "Sounds/high");
	// Both states have to leave their rules' values, or one of the two clips would stay on.
	engine->SetState("Screen", "None");
	engine->SetState("Music", "None");
	Render(0.1f);
	EXPECT_EQ(player.LayerClip("music"), "");
	Render(0.1f);
	EXPECT_EQ(Level(Render(0.1f)), 0.0f) << "no rule matches: silence";
}

TEST_F(MixerAudioEngineTest, StateEventsPostWhenTheirConditionsHold)
{
	engine->LoadBank("Test");
	BankPlayer &player = engine->Player();
	engine->SetState("Fight", "Won");
	Render(0.02f);
	EXPECT_EQ(player.Playing("Sting"), 0) << "Health is not Alive";
	// Health turning Alive must not post by itself: Sting has no instance limit and its 0.2 s clip
	// is still sounding at the check, so an extra post would make the count 2.
	engine->SetState("Health", "Alive");
	engine->SetState("Fight", "InProgress");
	engine->SetState("Fight", "Won");
	Render(0.02f);
	EXPECT_EQ(player.Playing("Sting"), 1);
	engine->SetState("Fight", "Won");
	Render(0.02f);
	EXPECT_EQ(player.Playing("Sting"), 1) << "setting the value it has is no change";
}

TEST_F(MixerAudioEngineTest, AudioSourcesPlayWhileTheySayAndFollowTheirVolume)
{
	GameObject &object = GameObject::Create("Source");
	AudioSource &source = object.AddComponent<AudioSource>();
	source.clip = Resources::Load<AudioClip>("Sounds/long");
	ASSERT_NE(source.clip, nullptr);
	source.loop = true;
	source.volume = 0.5f;
	EXPECT_EQ(Level(Render(0.05f)), 0.0f);
	source.Play();
	Render(0.05f);
	// Amplitude 0.5 times volume 0.5 gives 0.25. The volume is a plain field changed while
	// playing, so after each change one stretch is rendered and dropped before measuring.
	EXPECT_NEAR(ToneLevel(Render(0.1f), 300, engine->SampleRate()), 0.25f, 0.03f);
	source.volume = 1.0f;
	Render(0.05f);
	EXPECT_NEAR(ToneLevel(Render(0.1f), 300, engine->SampleRate()), 0.5f, 0.05f);
	source.Pause();
	Render(0.05f);
	EXPECT_EQ(Level(Render(0.05f)), 0.0f);
	source.UnPause();
	Render(0.05f);
	EXPECT_GT(Level(Render(0.05f)), 0.1f);
	object.SetActive(false);
	Render(0.05f);
	EXPECT_EQ(Level(Render(0.05f)), 0.0f);
}

TEST_F(MixerAudioEngineTest, SuspendedUntilTheNextRenderFrame)
{
	engine->LoadBank("Test");
	engine->Post("Loop", Emitter(1));
	Render(0.05f);
	engine->Suspend();
	EXPECT_EQ(Level(Render(0.1f)), 0.0f) << "the frame's pump does not wake it";
	engine->RenderFrame();
	// Mixed directly, not through the fixture's Render, so no further pump takes part and
	// RenderFrame alone must have woken the engine.
	std::vector<std::int16_t> out(4410 * 2);
	engine->Render(out.data(), 4410);
	EXPECT_GT(Level(out), 0.05f);
}
