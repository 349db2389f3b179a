/*
 * Turns named events, states and parameters from the loaded banks into voices and bus settings on
 * the mixer. Post and SetState act on events at once, while layers, audio sources and buses are
 * brought into line in Update, which compares what should play with what was last sent. Mixer
 * commands wait for the commit at the end of Update, so nothing posted is heard before it. An
 * instance with id 0 is finished: loops only mark it, and an erase afterwards removes it.
 */
#include "engine/sdl/BankPlayer.h"

#include "engine/AudioSource.h"
#include "engine/ComponentList.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Engine {

namespace {

// Where bank-posted events (state events) play: no game object.
constexpr std::uint64_t ENGINE_EMITTER = ~0ull;
// The shortest stop: long enough not to click.
constexpr int CUT_MS = 10;
// Audio sources change volume over this long.
constexpr int SOURCE_RAMP_MS = 30;

} // namespace

// The generator would stay at 0 for ever from a zero state, so a seed of 0 is replaced by a fixed
// non-zero one.
BankPlayer::BankPlayer(AudioMixer &mixer, SoundLoader loader, Clock clock, std::uint64_t seed, bool asynchronous)
	: mixer(mixer), clock(std::move(clock)), randomState(seed ? seed : 0x9E3779B97F4A7C15ull), cache(std::move(loader), asynchronous)
{
}

BankPlayer::~BankPlayer() = default;

double BankPlayer::Random01()
{
	// xorshift64*: the engine's own variation, apart from the game's generator.
	randomState ^= randomState >> 12;
	randomState ^= randomState << 25;
	randomState ^= randomState >> 27;
	const std::uint64_t value = randomState * 2685821657736338717ull;
	// The top 53 bits, as many as a double holds exactly, are divided by 2 to the 53rd, giving a
	// value from 0 up to but not including 1.
	return static_cast<double>(value >> 11) * (1.0 / 9007199254740992.0);
}

std::vector<const AudioBank *> BankPlayer::Banks() const
{
	std::vector<const AudioBank *> out;
	for (const auto &[name, bank] : banks)
		out.push_back(bank);
	return out;
}

// Banks are searched in the order they were loaded, so the first one wins when two define the same
// name. The result points into that bank's data.
const AudioBank::Event *BankPlayer::FindEvent(std::string_view name) const
{
	for (const auto &[bankName, bank] : banks)
		if (const auto found = bank->events.find(std::string(name)); found != bank->events.end())
			return &found->second;
	return nullptr;
}

const AudioBank::Parameter *BankPlayer::FindParameter(std::string_view name) const
{
	for (const auto &[bankName, bank] : banks)
		if (const auto found = bank->parameters.find(std::string(name)); found != bank->parameters.end())
			return &found->second;
	return nullptr;
}

const AudioBank::Bus *BankPlayer::FindBus(std::string_view name) const
{
	for (const auto &[bankName, bank] : banks)
		if (const auto found = bank->buses.find(std::string(name)); found != bank->buses.end())
			return &found->second;
	return nullptr;
}

int BankPlayer::BusIndex(const std::string &bus)
{
	const auto found = busIndices.find(bus);
	if (found != busIndices.end())
		return found->second;
	// The size is read before the new name goes in, so the first bus gets 0 and the next 1. An
	// index is never changed or reused, as the mixer and sentBuses know the bus by it.
	const int index = static_cast<int>(busIndices.size());
	busIndices[bus] = index;
	return index;
}

bool BankPlayer::BusIsUnder(const std::string &bus, const std::string &ancestor) const
{
	std::string at = bus;
	// A bus counts as under itself. The limit of 16 steps ends the walk if parents form a circle.
	for (int depth = 0; depth < 16 && !at.empty(); ++depth)
	{
		if (at == ancestor)
			return true;
		const AudioBank::Bus *found = FindBus(at);
		at = found ? found->parent : std::string();
	}
	return false;
}

// Null is a normal result, in silent mode or when a file fails; callers then go on without a
// voice. The error is logged only when the cache reports a first failure.
std::shared_ptr<const SoundData> BankPlayer::Sound(const std::string &path)
{
	if (silent)
		return nullptr;
	bool firstFailure = false;
	std::shared_ptr<const SoundData> sound = cache.Get(path, &firstFailure);
	if (firstFailure)
		Debug::LogError("Sound \"" + path + "\" cannot be loaded; it stays silent");
	return sound;
}

// Only marks the instance, because callers are looping over the list. The mixer's voice fades out
// on its own after being forgotten here.
void BankPlayer::StopInstance(Instance &instance, int fadeMs)
{
	if (instance.voice)
		mixer.Stop(instance.voice, fadeMs);
	instance.voice = 0;
	instance.id = 0; // marks it for removal
}

// Returns 0 for an unknown event or one posted too soon, and otherwise a new id, even if the event
// has no clips or its sound fails.
std::uint32_t BankPlayer::Post(std::string_view name, std::uint64_t emitter)
{
	const AudioBank::Event *event = FindEvent(name);
	if (!event)
		return 0;
	const std::string eventName(name);
	const std::int64_t now = clock ? clock() : 0;
	// The factor of 1000 means the clock counts microseconds: an interval of 50 ms refuses posts
	// for 50000 ticks. A refused post leaves lastStart alone, so the wait runs from the last
	// accepted one.
	if (event->minIntervalMs > 0)
		if (const auto last = lastStart.find(eventName);
			last != lastStart.end() && now - last->second < static_cast<std::int64_t>(event->minIntervalMs) * 1000)
			return 0;

	// Actions first, in the order the format gives them.
	for (Instance &instance : instances)
	{
		if (instance.id && std::find(event->stop.begin(), event->stop.end(), instance.event) != event->stop.end())
			StopInstance(instance, event->fadeMs);
		for (const std::string &bus : event->stopBuses)
			if (instance.id && BusIsUnder(instance.bus, bus))
				StopInstance(instance, event->fadeMs);
	}
	std::erase_if(instances, [](const Instance &instance) { return instance.id == 0; });
	// SetState can post further events that add to and erase from instances, so it runs outside
	// the loops over them and after the marked ones are gone.
	for (const auto &[group, value] : event->setState)
		SetState(group, value);
	// Only sets a flag; UpdateLayers does the restart on the next update.
	for (const std::string &layer : event->restartLayers)
		layers[layer].restart = true;

	if (++lastId == 0)
		++lastId;
	const std::uint32_t id = lastId;
	lastStart[eventName] = now;
	// An event without clips is only its actions, and they are done by now. It still counts for
	// the minimum interval.
	if (event->clips.empty())
		return id;

	// At most one of a group, and at most maxInstances of this event: the old ones make way.
	if (!event->group.empty())
		for (Instance &instance : instances)
			if (instance.group == event->group)
				StopInstance(instance, event->fadeMs);
	if (event->maxInstances > 0)
	{
		// Counts from the newest back and stops those that leave no room for the new one. With a
		// limit of 3 and A, B, C running, oldest first, C and B count 1 and 2 and stay, while A
		// reaches 3 and stops. A limit of 0 is no limit.
		int count = 0;
		for (auto it = instances.rbegin(); it != instances.rend(); ++it)
			if (it->id && it->event == eventName && ++count >= event->maxInstances)
				StopInstance(*it, event->fadeMs);
	}
	std::erase_if(instances, [](const Instance &instance) { return instance.id == 0; });

	// One clip, never the same one twice in a row when there is a choice.
	const int choices = static_cast<int>(event->clips.size());
	// The min keeps the index in range should the product round up to the number of clips.
	int pick = std::min(choices - 1, static_cast<int>(Random01() * choices));
	// A repeat moves on by 1 to choices - 1 places, which can never lead back to itself. With 3
	// clips and a repeated 2, the result is 0 or 1, each equally likely.
	if (const auto last = lastClip.find(eventName); choices > 1 && last != lastClip.end() && last->second == pick)
		pick = (pick + 1 + std::min(choices - 2, static_cast<int>(Random01() * (choices - 1)))) % choices;
	lastClip[eventName] = pick;
	const float volume = event->volume.min + (event->volume.max - event->volume.min) * static_cast<float>(Random01());
	const float semitones = event->pitch.min + (event->pitch.max - event->pitch.min) * static_cast<float>(Random01());

	Instance instance;
	instance.id = id;
	instance.event = eventName;
	instance.emitter = emitter;
	instance.group = event->group;
	instance.bus = event->bus;
	instance.order = ++lastOrder;
	if (std::shared_ptr<const SoundData> sound = Sound(event->clips[static_cast<std::size_t>(pick)]))
	{
		AudioMixer::Start start;
		start.bus = BusIndex(event->bus);
		start.gain = std::max(0.0f, volume);
		// Twelve semitones are an octave: +12 plays at double speed, -12 at half, and 0 unchanged.
		start.rate = std::pow(2.0f, semitones / 12.0f);
		start.loop = event->loop;
		start.delayMs = event->delayMs;
		start.fadeInMs = event->fadeInMs;
		instance.voice = mixer.Play(std::move(sound), start);
	}
	// Added even without a voice, for example after a failed load; the next Update removes it.
	instances.push_back(std::move(instance));
	return id;
}

void BankPlayer::Stop(std::string_view event, std::uint64_t emitter, int fadeMs)
{
	for (Instance &instance : instances)
		if (instance.emitter == emitter && instance.event == event)
			StopInstance(instance, fadeMs);
	std::erase_if(instances, [](const Instance &instance) { return instance.id == 0; });
}

// The instance stays in the list, because the mixer still reports a paused voice as playing and
// Update keeps it for Resume.
void BankPlayer::Pause(std::string_view event, std::uint64_t emitter, int fadeMs)
{
	for (const Instance &instance : instances)
		if (instance.emitter == emitter && instance.event == event && instance.voice)
			mixer.Pause(instance.voice, fadeMs);
}

void BankPlayer::Resume(std::string_view event, std::uint64_t emitter, int fadeMs)
{
	for (const Instance &instance : instances)
		if (instance.emitter == emitter && instance.event == event && instance.voice)
			mixer.Resume(instance.voice, fadeMs);
}

// Ends everything the emitter started, whatever the event, with the shortest fade.
void BankPlayer::RemoveEmitter(std::uint64_t emitter)
{
	for (Instance &instance : instances)
		if (instance.emitter == emitter)
			StopInstance(instance, CUT_MS);
	std::erase_if(instances, [](const Instance &instance) { return instance.id == 0; });
}

// Loading a bank again succeeds and does nothing more. Loads are not counted, so one UnloadBank
// removes the bank however often it was loaded.
int BankPlayer::LoadBank(std::string_view name)
{
	for (const auto &[loaded, bank] : banks)
		if (loaded == name)
			return 1;
	const AudioBank *bank = Resources::Load<AudioBank>("Audio/Banks/" + std::string(name));
	if (!bank)
	{
		Debug::LogError("Sound bank \"" + std::string(name) + "\" not found under Audio/Banks");
		return 0;
	}
	banks.emplace_back(std::string(name), bank);
	// Values set before the bank came keep applying, within its range.
	for (const auto &[parameter, definition] : bank->parameters)
	{
		const auto set = parameters.find(parameter);
		const float value = set == parameters.end() ? definition.defaultValue : set->second;
		// A range may be written from high to low, but clamp needs its lower bound first, so the
		// ends are put in order.
		parameters[parameter] = std::clamp(value, std::min(definition.range.min, definition.range.max),
			std::max(definition.range.min, definition.range.max));
	}
	// Decoded ahead on the worker once the first frame is out, so neither start-up nor a first
	// post waits for the files.
	if (!silent)
	{
		for (const auto &[eventName, event] : bank->events)
			for (const std::string &clip : event.clips)
				cache.Prefetch(clip);
		for (const auto &[layerName, layer] : bank->layers)
			for (const AudioBank::Rule &rule : layer.rules)
				if (!rule.clip.empty())
					cache.Prefetch(rule.clip);
	}
	return 1;
}

int BankPlayer::UnloadBank(std::string_view name)
{
	const auto found = std::find_if(banks.begin(), banks.end(), [&](const auto &entry) { return entry.first == name; });
	if (found == banks.end())
		return 0;
	const AudioBank *bank = found->second;
	// Needs the bank's event names, so it comes before the bank leaves the list. Instances are
	// matched by name, whoever their emitter is.
	for (Instance &instance : instances)
		if (bank->events.count(instance.event))
			StopInstance(instance, CUT_MS);
	std::erase_if(instances, [](const Instance &instance) { return instance.id == 0; });
	// Its clips no longer come back where they were left.
	for (const auto &[layerName, layer] : bank->layers)
		if (const auto state = layers.find(layerName); state != layers.end())
			for (const AudioBank::Rule &rule : layer.rules)
				state->second.positions.erase(rule.clip);
	// Layers are not stopped here. If no other bank defines one, the next UpdateLayers finds no
	// rule for it and fades it out.
	banks.erase(found);
	return 1;
}

void BankPlayer::SetState(std::string_view group, std::string_view value)
{
	std::string &held = states[std::string(group)];
	// State events fire only on a change; setting the same value again does nothing.
	if (held == value)
		return;
	held = std::string(value);
	// A state event may set states itself; a loop of them stops here.
	if (stateEventDepth > 8)
		return;
	++stateEventDepth;
	// Matching events are collected first and posted afterwards, since a post can change the very
	// states these conditions read. An empty unless excludes nothing.
	std::vector<std::string> posts;
	for (const auto &[bankName, bank] : banks)
		for (const AudioBank::StateEvent &stateEvent : bank->stateEvents)
			if (stateEvent.state == group && stateEvent.value == value && stateEvent.when.Holds(states) &&
				(stateEvent.unless.groups.empty() || !stateEvent.unless.Holds(states)))
				posts.push_back(stateEvent.post);
	for (const std::string &post : posts)
		Post(post, ENGINE_EMITTER);
	--stateEventDepth;
}

// A name that no bank defines is stored as given, and LoadBank clamps it once a bank brings its
// range. Buses follow at the next Update.
void BankPlayer::SetRTPC(std::string_view name, float value)
{
	if (const AudioBank::Parameter *parameter = FindParameter(name))
		value = std::clamp(value, std::min(parameter->range.min, parameter->range.max),
			std::max(parameter->range.min, parameter->range.max));
	parameters[std::string(name)] = value;
}

// The value set last wins, then the default from a bank, then 0 when neither exists.
float BankPlayer::Parameter(std::string_view name) const
{
	if (const auto found = parameters.find(std::string(name)); found != parameters.end())
		return found->second;
	const AudioBank::Parameter *parameter = FindParameter(name);
	return parameter ? parameter->defaultValue : 0.0f;
}

// The mixer's buses have no parents, so the gains up the chain are multiplied here: 0.5 on a bus
// under a parent at 0.8 gives 0.4.
float BankPlayer::BusGain(std::string_view bus) const
{
	float gain = 1.0f;
	std::string at(bus);
	for (int depth = 0; depth < 16 && !at.empty(); ++depth)
	{
		const AudioBank::Bus *definition = FindBus(at);
		if (definition)
			gain *= definition->gain;
		// Two banks may define the same parameter; its gain is applied once per bus, from the
		// first bank that names this bus for it.
		std::set<std::string> counted;
		for (const auto &[bankName, bank] : banks)
			for (const auto &[name, parameter] : bank->parameters)
				if (parameter.gainBus == at && counted.insert(name).second)
					gain *= parameter.gain.At(Parameter(name));
		at = definition ? definition->parent : std::string();
	}
	return gain;
}

// The lowest cutoff on the way up wins and cutoffs do not add up: 4000 on a bus and 2000 on its
// parent give 2000. Meeting a parameter twice therefore does no harm.
float BankPlayer::BusCutoff(std::string_view bus) const
{
	float cutoff = AudioMixer::NO_FILTER_HZ;
	std::string at(bus);
	for (int depth = 0; depth < 16 && !at.empty(); ++depth)
	{
		for (const auto &[bankName, bank] : banks)
			for (const auto &[name, parameter] : bank->parameters)
				if (std::find(parameter.lowPassBuses.begin(), parameter.lowPassBuses.end(), at) != parameter.lowPassBuses.end())
					cutoff = std::min(cutoff, parameter.lowPass.AtLogarithmic(Parameter(name)));
		const AudioBank::Bus *definition = FindBus(at);
		at = definition ? definition->parent : std::string();
	}
	// The curve's top point comes back from its logarithm a hair under itself.
	return cutoff >= AudioMixer::NO_FILTER_HZ * 0.999f ? AudioMixer::NO_FILTER_HZ : cutoff;
}

std::string BankPlayer::LayerClip(std::string_view layer) const
{
	const auto found = layers.find(std::string(layer));
	return found == layers.end() ? std::string() : found->second.clip;
}

// Counts over all emitters. Instances that are fading out after a stop are no longer in the list
// and do not count.
int BankPlayer::Playing(std::string_view event) const
{
	int count = 0;
	for (const Instance &instance : instances)
		if (instance.event == event && instance.voice && mixer.IsPlaying(instance.voice))
			++count;
	return count;
}

void BankPlayer::UpdateLayers()
{
	const std::vector<const AudioBank *> loaded = Banks();
	std::set<std::string> names;
	for (const AudioBank *bank : loaded)
		for (const auto &[name, layer] : bank->layers)
			names.insert(name);
	// Includes layers whose bank is gone, so that their voices get stopped. The separate set of
	// names also allows the loop to add entries to layers.
	for (const auto &[name, state] : layers)
		names.insert(name);

	for (const std::string &name : names)
	{
		LayerState &state = layers[name];
		const AudioBank::Layer *definition = nullptr;
		for (const AudioBank *bank : loaded)
			if (const auto found = bank->layers.find(name); found != bank->layers.end())
			{
				definition = &found->second;
				break;
			}
		// Bus, fade and keepPosition come from the first bank that has the layer, while the rule
		// is selected with all loaded banks at hand.
		const AudioBank::Rule *rule = definition ? AudioBank::Select(loaded, name, states) : nullptr;
		const std::string clip = rule ? rule->clip : std::string();
		const float volume = rule ? rule->volume : 1.0f;
		const int fadeMs = definition ? definition->fadeMs : CUT_MS;
		const bool keep = definition && definition->keepPosition;
		// A clip still decoding on the worker: the old one plays on until it is ready.
		if ((clip != state.clip || state.restart) && !clip.empty() && !silent && !cache.Request(clip))
			continue;
		if (clip != state.clip || state.restart)
		{
			// Cross-fade: the old clip fades out while the new one fades in.
			if (state.voice)
			{
				// The place must be read before the voice number is cleared. A restart does not
				// save it, as the clip is to begin again from the start.
				if (keep && !state.clip.empty() && !state.restart)
					state.positions[state.clip] = mixer.Position(state.voice);
				mixer.Stop(state.voice, fadeMs);
				state.voice = 0;
			}
			double offset = 0.0;
			if (state.restart)
				state.positions.erase(clip);
			else if (const auto left = state.positions.find(clip); keep && left != state.positions.end())
				offset = left->second;
			// A clip is non-empty only when a rule was found, and a rule is looked for only with a
			// definition, so definition is not null inside.
			if (!clip.empty())
				if (std::shared_ptr<const SoundData> sound = Sound(clip))
				{
					AudioMixer::Start start;
					start.bus = BusIndex(definition->bus);
					start.gain = volume;
					start.loop = true;
					start.fadeInMs = fadeMs;
					start.offsetSeconds = offset;
					state.voice = mixer.Play(std::move(sound), start);
				}
			// Recorded even if the sound could not be loaded; otherwise the layer would look
			// changed and try again on every update.
			state.clip = clip;
			state.volume = volume;
			state.restart = false;
		}
		else if (state.voice && volume != state.volume)
		{
			mixer.SetGain(state.voice, volume, fadeMs);
			state.volume = volume;
		}
	}
	// A silent layer with saved places is kept, so its clips can go on from there when they
	// return.
	std::erase_if(layers, [](const auto &entry) { return entry.second.clip.empty() && entry.second.positions.empty(); });
}

void BankPlayer::UpdateSources()
{
	// Marks every source as unseen; the pass below marks those still playing, and the last loop
	// stops and removes the rest. That loop uses the pointer only as a key, since the source may
	// no longer exist.
	for (auto &[source, voice] : sources)
		voice.seen = false;
	if (ComponentList<AudioSource> *list = ComponentList<AudioSource>::Find())
		list->ForEach([&](AudioSource &source) {
			if (!source.isActiveAndEnabled() || !source.isPlaying() || !source.clip)
				return;
			SourceVoice &voice = sources[&source];
			voice.seen = true;
			const float gain = source.EffectiveVolume();
			// A changed version means the voice no longer matches its source, so it is cut and a
			// new one started. A source without a voice tries again on each update.
			if (voice.voice == 0 || voice.version != source.Version())
			{
				if (voice.voice)
					mixer.Stop(voice.voice, CUT_MS);
				voice = {};
				voice.seen = true;
				voice.version = source.Version();
				voice.gain = gain;
				if (std::shared_ptr<const SoundData> sound = Sound(source.clip->resourcePath))
				{
					AudioMixer::Start start;
					start.bus = BusIndex("sfx");
					start.gain = gain;
					start.loop = source.loop;
					// Starts at the source's own time, so a sound whose source is already under
					// way joins in at the right place.
					start.offsetSeconds = source.time();
					voice.voice = mixer.Play(std::move(sound), start);
				}
			}
			else if (gain != voice.gain)
			{
				mixer.SetGain(voice.voice, gain, SOURCE_RAMP_MS);
				voice.gain = gain;
			}
			if (voice.voice && source.isPaused() != voice.paused)
			{
				voice.paused = source.isPaused();
				if (voice.paused)
					mixer.Pause(voice.voice, SOURCE_RAMP_MS);
				else
					mixer.Resume(voice.voice, SOURCE_RAMP_MS);
			}
		});
	for (auto it = sources.begin(); it != sources.end();)
	{
		if (!it->second.seen)
		{
			if (it->second.voice)
				mixer.Stop(it->second.voice, CUT_MS);
			it = sources.erase(it);
		}
		else
			++it;
	}
}

void BankPlayer::UpdateBuses()
{
	for (const auto &[bus, index] : busIndices)
	{
		const std::pair<float, float> values(BusGain(bus), BusCutoff(bus));
		// Sends only buses whose gain or cutoff differs from what was last sent; a bus not sent
		// before always goes out.
		if (const auto sent = sentBuses.find(index); sent != sentBuses.end() && sent->second == values)
			continue;
		sentBuses[index] = values;
		mixer.SetBus(index, values.first, values.second);
	}
}

void BankPlayer::Update()
{
	// A voice counts as playing from the moment of Play, before any commit, so events posted since
	// the last update are not dropped here.
	std::erase_if(instances, [&](const Instance &instance) { return !instance.voice || !mixer.IsPlaying(instance.voice); });
	UpdateLayers();
	UpdateSources();
	// Comes after layers and sources because they can bring new buses into use, whose settings
	// then go out in the same commit as their first voices.
	UpdateBuses();
	mixer.Commit();
	// The first frame is drawn after the first update: decoding ahead waits until it is out.
	if (++updates == 2)
		cache.AllowPrefetching();
}

} // namespace Engine
