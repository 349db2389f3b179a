#include "engine/Localization.h"

#include "engine/LocaleList.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"
#include "engine/World.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Engine {

namespace {
struct State
{
	bool loaded = false;
	std::uint32_t resourceGeneration = 0;
	// The tables and languages below were read at this answers epoch of the resources (valid
	// once read). Reset keeps them: a harness resets for every world, and while the resources
	// answer as they did the same files would be read into the same index.
	bool indexed = false;
	std::uint64_t indexEpoch = 0;
	std::vector<Locale> locales;
	// table -> locale -> its assets in path order. A table may be split over several files, so
	// each part of the game keeps its own texts; the first file that has a key gives its text.
	std::map<std::string, std::map<std::string, std::vector<const StringTable *>>, std::less<>> tables;
	int selected = -1;
	AsyncOperation initialization;
	Event<> localeChanged;
};

State &TheState()
{
	static State state;
	return state;
}

State &Loaded()
{
	State &state = TheState();
	if (state.loaded && state.resourceGeneration == Resources::Generation())
		return state;
	const std::string selectedCode =
		state.selected >= 0 && state.selected < static_cast<int>(state.locales.size()) ? state.locales[state.selected].code : "";
	const bool indexStands = state.indexed && state.resourceGeneration == Resources::Generation() &&
		state.indexEpoch == Resources::AnswersEpoch();
	state.loaded = true;
	if (!indexStands)
	{
		Resources::RegisterType<StringTable>();
		Resources::RegisterType<LocaleList>();
		state.resourceGeneration = Resources::Generation();
		state.tables.clear();
		state.locales.clear();
		for (const StringTable *table : Resources::LoadAll<StringTable>(Localization::FOLDER))
			state.tables[table->table][table->locale].push_back(table);
		if (const LocaleList *list = Resources::Load<LocaleList>(std::string(Localization::FOLDER) + "/Locales"))
			state.locales = list->locales;
		else
		{
			std::vector<std::string> codes;
			for (const auto &[name, byLocale] : state.tables)
				for (const auto &[code, table] : byLocale)
					if (std::find(codes.begin(), codes.end(), code) == codes.end())
						codes.push_back(code);
			std::sort(codes.begin(), codes.end());
			for (const std::string &code : codes)
				state.locales.push_back({code, code});
		}
		// After the loads, which may themselves move the epoch (a file left out).
		state.indexed = true;
		state.indexEpoch = Resources::AnswersEpoch();
	}
	state.selected = state.locales.empty() ? -1 : 0;
	for (std::size_t i = 0; i < state.locales.size(); ++i)
		if (state.locales[i].code == selectedCode)
			state.selected = static_cast<int>(i);
	return state;
}
} // namespace

AsyncOperation Localization::Initialize()
{
	State &state = TheState();
	if (state.initialization.IsValid())
		return state.initialization;
	state.initialization = AsyncOperation::Pending();
	World &world = World::Require();
	// Completes from the routine phase's systems, so routines awaiting it resume in that phase.
	auto systemId = std::make_shared<int>(0);
	*systemId = world.AddSystem(Phase::Routines, [systemId, operation = state.initialization] {
		Loaded();
		if (World *current = World::Current())
			current->RemoveSystem(*systemId);
		operation.Complete();
	});
	return state.initialization;
}

bool Localization::isDone()
{
	const State &state = TheState();
	return state.initialization.IsValid() && state.initialization.isDone();
}

const std::vector<Locale> &Localization::Locales()
{
	return Loaded().locales;
}

int Localization::SelectedLocaleIndex()
{
	return Loaded().selected;
}

std::string Localization::SelectedLocaleCode()
{
	const State &state = Loaded();
	return state.selected < 0 ? std::string() : state.locales[state.selected].code;
}

void Localization::SelectLocale(int index)
{
	State &state = Loaded();
	if (index < 0 || index >= static_cast<int>(state.locales.size()) || index == state.selected)
		return;
	state.selected = index;
	state.localeChanged.Invoke();
}

bool Localization::SelectLocale(std::string_view code)
{
	const std::vector<Locale> &locales = Locales();
	for (std::size_t i = 0; i < locales.size(); ++i)
		if (locales[i].code == code)
		{
			SelectLocale(static_cast<int>(i));
			return true;
		}
	return false;
}

std::string Localization::GetString(std::string_view table, std::string_view key)
{
	const State &state = Loaded();
	if (state.selected < 0)
		return std::string(key);
	const auto byTable = state.tables.find(table);
	if (byTable == state.tables.end())
		return std::string(key);
	const auto byLocale = byTable->second.find(state.locales[state.selected].code);
	if (byLocale == byTable->second.end())
		return std::string(key);
	for (const StringTable *part : byLocale->second)
		if (const std::string *text = part->Find(key))
			return *text;
	return std::string(key);
}

bool Localization::HasString(std::string_view table, std::string_view key)
{
	return GetString(table, key) != key || key.empty();
}

Event<> &Localization::localeChanged()
{
	return TheState().localeChanged;
}

void Localization::Reset()
{
	State &state = TheState();
	state.loaded = false;
	state.selected = -1;
	state.initialization = AsyncOperation();
	state.localeChanged.Clear();
}

} // namespace Engine
