/*
 * Drives the audio calls through a headless app whose engine records them instead of playing
 * sound. The tests post events and change states through Audio, then compare the recorder's calls,
 * its playing list and its suspended flag. Another test loads a generated WAV file and steps
 * frames to see when an AudioSource stops. The HeadlessApp has to exist before the recorder is
 * fetched or objects are created.
 */
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/RecordingAudioEngine.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// A mono 16-bit WAV file of the given length at 8 kHz.
std::filesystem::path WriteWav(const std::string &name, double seconds)
{
	const std::filesystem::path file = Rivo::Testing::UniqueTempPath(std::filesystem::path(name).stem().string())
												.replace_extension(std::filesystem::path(name).extension());
	const std::uint32_t rate = 8000, byteRate = rate * 2;
	// Two bytes per sample at 8 kHz: half a second gives 8000 bytes.
	const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * byteRate);
	std::ofstream out(file, std::ios::binary);
	auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
	auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
	out.write("RIFF", 4);
	u32(36 + dataSize);
	out.write("WAVEfmt ", 8);
	u32(16);
	u16(1);
	u16(1);
	u32(rate);
	u32(byteRate);
	u16(2);
	u16(16);
	out.write("data", 4);
	u32(dataSize);
	const std::vector<char> silence(dataSize, 0);
	out.write(silence.data(), silence.size());
	// The stream closes as the function returns, so the caller finds a complete file.
	return file;
}

} // namespace

TEST(Audio, RecordingEngineKeepsEveryCallInOrder)
{
	HeadlessApp app;
	RecordingAudioEngine *engine = Audio::Recording();
	ASSERT_NE(engine, nullptr);
	GameObject &card = GameObject::Create("Card");
	GameObject &manager = GameObject::Create("AudioManager");
	EXPECT_EQ(Audio::Post("Card_Hover_Play", card), 1u);
	EXPECT_EQ(Audio::Post("", manager), 0u); // an unset event reference plays nothing
	Audio::SetState("Map", "Shop");
	Audio::SetRTPC("Master_Volume", 55.5f);
	Audio::SetSwitch("Surface", "Wood", card);
	Audio::PostTrigger("Hit", manager);
	EXPECT_EQ(Audio::LoadBank("Combat"), 1);
	// Makes later loads of this bank fail, which LoadBank reports as 0.
	engine->FailBank("Broken");
	EXPECT_EQ(Audio::LoadBank("Broken"), 0);
	EXPECT_EQ(Audio::UnloadBank("Combat"), 1);
	// The bank is already unloaded, so a second unload returns 0, and the call is still recorded.
	EXPECT_EQ(Audio::UnloadBank("Combat"), 0);
	Audio::Stop("Card_Hover_Play", card, 500, FadeCurve::Sine);
	// Calls that had no effect appear too, such as the post without a name, which got 0 and no
	// event name in its line.
	EXPECT_EQ(engine->Lines(), (Strings{"Post Card_Hover_Play on Card -> 1", "Post on AudioManager -> 0",
								   "SetState Map = Shop", "SetRTPC Master_Volume = 55.5", "SetSwitch Surface = Wood on Card",
								   "PostTrigger Hit on AudioManager", "LoadBank Combat -> 1", "LoadBank Broken -> 0",
								   "UnloadBank Combat -> 1", "UnloadBank Combat -> 0", "Stop Card_Hover_Play on Card fade 500 ms"}));
	// The recorded line shows the fade time but not the curve, so the curve is checked on the call
	// itself.
	EXPECT_EQ(engine->CallsOf("Stop")[0].curve, FadeCurve::Sine);
	// The card and the manager are two emitters.
	EXPECT_NE(engine->Calls()[0].emitter, engine->Calls()[1].emitter);
	// A stopped event leaves the list at once, even with a 500 ms fade and no frame stepped.
	EXPECT_TRUE(engine->Playing().empty());
}

TEST(Audio, DestroyingAnEmitterStopsItsEventsAndPausedEnginesWakeOnRender)
{
	HeadlessApp app;
	RecordingAudioEngine *engine = Audio::Recording();
	GameObject &enemy = GameObject::Create("Enemy");
	GameObject &other = GameObject::Create("Other");
	Audio::Post("Enemy_Hurt_Play", enemy);
	Audio::Post("Enemy_Hurt_Play", other);
	Audio::Pause("Enemy_Hurt_Play", other);
	// Guards the index below; the paused event still counts as playing.
	ASSERT_EQ(engine->Playing().size(), 2u);
	EXPECT_TRUE(engine->Playing()[1].paused);
	Destroy(enemy);
	EXPECT_EQ(Audio::Post("Enemy_Defeated_Play", enemy), 0u); // dead from the call
	// The destroyed object's event is gone after this frame, while the other emitter's paused one
	// remains.
	app.Step();
	ASSERT_EQ(engine->Playing().size(), 1u);
	// Call 1 is the post on Other, which shows that the right event survived.
	EXPECT_EQ(engine->Playing()[0].emitter, engine->Calls()[1].emitter);

	app.GetWorld().NotifyPause(true);
	EXPECT_TRUE(engine->IsSuspended());
	// Rendering a frame wakes the suspended engine without a matching NotifyPause(false).
	Audio::RenderFrame();
	EXPECT_FALSE(engine->IsSuspended());
	EXPECT_EQ(engine->RenderedFrames(), 1);
}

TEST(Audio, SourcesPlayForTheirClipsLength)
{
	HeadlessApp app;
	const std::filesystem::path file = WriteWav("rivo-audio-test.wav", 0.5);
	EXPECT_NEAR(AudioClip::ReadLength(file), 0.5, 1e-9);
	AssetReport report("x");
	const auto loaded = AudioClip::LoadSound(file, report);
	ASSERT_NE(loaded, nullptr);
	const AudioClip &clip = static_cast<const AudioClip &>(*loaded);
	// The file is gone before playback starts, so the playing time has to come from the loaded
	// clip.
	std::filesystem::remove(file);

	GameObject &player = GameObject::Create("Clip Player");
	AudioSource &source = player.AddComponent<AudioSource>([&](AudioSource &s) {
		s.clip = &clip;
		s.volume = 0.8f;
	});
	EXPECT_FALSE(source.isPlaying());
	source.Play();
	// A step is 1/60 second, so a 0.5 second clip lasts 30 frames: it still plays after 29 and
	// ends with the next.
	app.Step(29);
	EXPECT_TRUE(source.isPlaying());
	app.Step();
	EXPECT_FALSE(source.isPlaying()); // 0.5 s have passed
	source.loop = true;
	source.Play();
	// More than three lengths of the clip, so only looping can keep it playing.
	app.Step(100);
	EXPECT_TRUE(source.isPlaying());
	AudioListener::SetVolume(0.5f);
	// The source's volume times the listener's: 0.8 * 0.5 = 0.4.
	EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.4f);
	source.mute = true;
	EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0);
	// The source is still looping here, so it is the deactivation that stops it.
	player.SetActive(false);
	EXPECT_FALSE(source.isPlaying());

	AssetReport bad("bad");
	const std::filesystem::path junk = Rivo::Testing::UniqueTempPath("rivo-audio-junk").replace_extension(".ogg");
	// The temporary stream closes at the end of this statement, before the file is loaded.
	std::ofstream(junk) << "not a sound";
	EXPECT_EQ(AudioClip::LoadSound(junk, bad), nullptr);
	EXPECT_EQ(bad.Problems().size(), 1u);
	std::filesystem::remove(junk);
}
