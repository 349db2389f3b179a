/*
 * Opens a sound device through SDL_mixer, falling back to SDL's silent driver, and passes events,
 * banks and parameters to a BankPlayer that works on an AudioMixer. SDL pulls mixed blocks through
 * Impl::Hook; when no hook is installed, the caller pulls them with Render. The player and mixer
 * are built before a device is tried, so the forwarding methods have a player to call even if none
 * opens. Teardown goes player, hook, device, then SDL_mixer.
 */
#include "engine/sdl/MixerAudioEngine.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/BankPlayer.h"
#include "engine/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// The extension is appended to the path and .wav is tried first, so "hit" finds hit.wav even when
// hit.ogg is there too. An invalid path or no match gives an empty path, which Load turns into
// null.
std::filesystem::path SoundFile(const std::string &path)
{
	if (!Resources::IsValidPath(path))
		return {};
	for (const char *extension : {".wav", ".ogg", ".mp3"})
	{
		std::filesystem::path file = Resources::Root() / (path + extension);
		std::error_code error;
		// The error_code overload makes a failed lookup count as no file instead of throwing.
		if (std::filesystem::is_regular_file(file, error))
			return file;
	}
	return {};
}

// Game time when a world runs, else time since start (for the minimum intervals of events).
std::int64_t NowUs()
{
	if (const World *world = World::Current())
		return world->Clock().timeUs;
	// Set by the first call made without a world, so that call returns about 0.
	static const auto start = std::chrono::steady_clock::now();
	return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// Whether the machine has anything to play sound on: trying the drivers on one that has none
// fills the terminal with the sound library's own complaints. SDL_AUDIODRIVER set by hand wins.
bool SoundDeviceLikely()
{
#ifdef __linux__
	if (const char *driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver)
		return true;
	std::error_code error;
	if (std::filesystem::exists("/dev/snd", error) || std::getenv("PULSE_SERVER"))
		return true;
	if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
		for (const char *socket : {"pulse/native", "pipewire-0"})
			if (std::filesystem::exists(std::filesystem::path(runtime) / socket, error))
				return true;
	return false;
#else
	return true;
#endif
}

} // namespace

struct MixerAudioEngine::Impl
{
	Options options;
	std::unique_ptr<SdlLibrary> library;
	bool audioStarted = false;
	// Set once OpenDevice has succeeded; until then Load decodes nothing.
	bool open = false;
	// Stays false when the engine fell back to the silent driver.
	bool audible = false;
	bool hooked = false;
	bool suspended = false;
	std::unique_ptr<AudioMixer> mixer;
	std::unique_ptr<BankPlayer> player;

	// SDL calls this on its audio thread. A frame is two 16-bit samples, 4 bytes, so a block of
	// 4096 bytes is 1024 frames.
	static void Hook(void *user, Uint8 *stream, int length)
	{
		static_cast<Impl *>(user)->mixer->Mix(reinterpret_cast<std::int16_t *>(stream), length / 4);
	}

	bool OpenDevice(const char *driver)
	{
		// A driver asked for outranks the environment; else the system (and SDL_AUDIODRIVER) chooses.
		if (driver)
			SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
		else
			SDL_ResetHint(SDL_HINT_AUDIODRIVER);
		if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
			return false;
		// Set before the device is opened, so that Close shuts the subsystem down again if opening
		// fails.
		audioStarted = true;
		// Exactly this format: SDL converts for the device, and clips decode into it.
		if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0)
			return true;
		Close();
		return false;
	}

	// Undoes the steps that were done, newest first: the hook goes before the device that calls
	// it. Each flag is cleared on the way, so a second call does nothing.
	void Close()
	{
		if (hooked)
			Mix_HookMusic(nullptr, nullptr);
		hooked = false;
		if (open)
			Mix_CloseAudio();
		open = false;
		if (audioStarted)
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
		audioStarted = false;
	}

	std::shared_ptr<const SoundData> Load(const std::string &path)
	{
		const std::filesystem::path file = SoundFile(path);
		if (file.empty() || !open)
			return nullptr;
		// Mix_LoadWAV also reads OGG and MP3. It converts to the format of the open device, which
		// is why open is checked first.
		Mix_Chunk *chunk = Mix_LoadWAV(file.string().c_str());
		if (!chunk)
		{
			Debug::LogError("Sound " + file.string() + ": " + Mix_GetError());
			return nullptr;
		}
		auto sound = std::make_shared<SoundData>();
		// Rounds down to whole stereo frames: 4098 bytes are 2049 samples, of which 2048 are kept.
		// The copy below takes its length from this, so it stays inside the chunk.
		sound->samples.resize(chunk->alen / sizeof(std::int16_t) / 2 * 2);
		std::memcpy(sound->samples.data(), chunk->abuf, sound->samples.size() * sizeof(std::int16_t));
		Mix_FreeChunk(chunk);
		return sound;
	}
};

MixerAudioEngine::MixerAudioEngine() : MixerAudioEngine(Options()) {}

MixerAudioEngine::MixerAudioEngine(const Options &options) : impl(std::make_unique<Impl>())
{
	impl->options = options;
	impl->library = std::make_unique<SdlLibrary>();
	impl->mixer = std::make_unique<AudioMixer>(options.sampleRate);
	// Offline (tests) nothing waits on frames, so sounds decode when first needed.
	impl->player = std::make_unique<BankPlayer>(
		*impl->mixer, [this](const std::string &path) { return impl->Load(path); }, &NowUs, options.seed, !options.offline);
	impl->player->Sounds().SetBudget(options.soundBudgetBytes);
	// Until a device opens there is nothing to decode for.
	impl->player->SetSilent(true);
	if (!impl->library->Ok())
	{
		Debug::LogError("Audio: " + impl->library->Error() + "; no sound");
		return;
	}
	Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
	const char *driver = options.driver.empty() ? nullptr : options.driver.c_str();
	// With no driver named and no sign of a device, the silent driver is opened at once and the
	// real ones are not tried.
	if (!driver && !SoundDeviceLikely())
	{
		if (!impl->OpenDevice("dummy"))
		{
			Debug::LogError(std::string("Audio: SDL's silent driver failed: ") + Mix_GetError());
			return;
		}
		Debug::LogWarning("Audio: no sound device on this machine; the game plays silently");
		impl->player->SetSilent(true);
	}
	else if (impl->OpenDevice(driver))
	{
		// A caller who names "dummy" gets an open engine that does not count as audible, yet its
		// player is not silenced.
		impl->audible = !driver || options.driver != "dummy";
		impl->player->SetSilent(false);
	}
	else
	{
		// Copied now, as the second attempt can replace SDL's error text.
		const std::string reason = Mix_GetError();
		if (!impl->OpenDevice("dummy"))
		{
			Debug::LogError("Audio: no sound device (" + reason + "), and SDL's silent driver failed too");
			return;
		}
		Debug::LogWarning("Audio: no sound device (" + reason + "); the game plays silently");
		impl->player->SetSilent(true);
	}
	impl->open = true;
	if (!options.offline)
	{
		// SDL keeps this raw pointer, so the Impl must outlive the hook; the destructor's Close
		// removes it first.
		Mix_HookMusic(&Impl::Hook, impl.get());
		impl->hooked = true;
	}
}

MixerAudioEngine::~MixerAudioEngine()
{
	// The decoding worker goes before the device it decodes for.
	impl->player.reset();
	impl->Close();
	Mix_Quit();
}

bool MixerAudioEngine::IsOpen() const
{
	return impl->open;
}

bool MixerAudioEngine::IsAudible() const
{
	return impl->open && impl->audible;
}

std::uint32_t MixerAudioEngine::Post(std::string_view event, AudioEmitterId emitter)
{
	return impl->player->Post(event, emitter.id);
}

// The curve is ignored: only the fade's length reaches the player. Pause and Resume do the same.
void MixerAudioEngine::Stop(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve)
{
	impl->player->Stop(event, emitter.id, fadeMs);
}

void MixerAudioEngine::Pause(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve)
{
	impl->player->Pause(event, emitter.id, fadeMs);
}

void MixerAudioEngine::Resume(std::string_view event, AudioEmitterId emitter, int fadeMs, FadeCurve)
{
	impl->player->Resume(event, emitter.id, fadeMs);
}

int MixerAudioEngine::LoadBank(std::string_view name)
{
	return impl->player->LoadBank(name);
}

int MixerAudioEngine::UnloadBank(std::string_view name)
{
	return impl->player->UnloadBank(name);
}

void MixerAudioEngine::SetState(std::string_view group, std::string_view value)
{
	impl->player->SetState(group, value);
}

void MixerAudioEngine::SetRTPC(std::string_view name, float value)
{
	impl->player->SetRTPC(name, value);
}

void MixerAudioEngine::SetSwitch(std::string_view, std::string_view, AudioEmitterId) {}

void MixerAudioEngine::PostTrigger(std::string_view, AudioEmitterId) {}

void MixerAudioEngine::RemoveEmitter(AudioEmitterId emitter)
{
	impl->player->RemoveEmitter(emitter.id);
}

void MixerAudioEngine::RenderFrame()
{
	if (impl->suspended)
	{
		impl->suspended = false;
		impl->mixer->SetSuspended(false);
	}
	Pump();
}

void MixerAudioEngine::Suspend()
{
	if (impl->suspended)
		return;
	impl->suspended = true;
	impl->mixer->SetSuspended(true);
	// Committed here because no Pump follows in this method.
	impl->mixer->Commit();
}

void MixerAudioEngine::Pump()
{
	impl->player->Update();
}

void MixerAudioEngine::Render(std::int16_t *out, int frames)
{
	// With the hook installed SDL does the pulling, so nothing is mixed here and out is left as it
	// was.
	if (!impl->hooked)
		impl->mixer->Mix(out, frames);
}

BankPlayer &MixerAudioEngine::Player()
{
	return *impl->player;
}

// The rate asked for, which the mixer was built with; OpenDevice lets SDL_mixer make no change to
// it.
int MixerAudioEngine::SampleRate() const
{
	return impl->options.sampleRate;
}

} // namespace Engine
