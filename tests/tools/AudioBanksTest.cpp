/*
 * Checks the audio bank files under resources against the names the game posts and sets. BankSet
 * reads the JSON and gathers what the banks define together; four tests examine that raw data,
 * three of them listing faults in Problems so that one run shows them all. Two further tests load
 * the same banks through the engine and ask its layer selection which clip would play. The paths
 * are relative, so the working directory has to be the one that holds resources.
 */
#include "engine/AudioBank.h"
#include "engine/EngineAssets.h"
#include "engine/FontSet.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

const std::filesystem::path RESOURCES = "resources";
// Each name is both a file name without extension and the "name" inside that file. A new bank has
// to be added here, or the file count in the first test fails.
const std::vector<std::string> BANK_NAMES = {"Title", "Interface", "Acts", "Ambience", "Combat"};

// Event names the game's components post as fixed text.
const std::vector<std::string> FIXED_EVENTS = {"Attack_Player_VO_Play", "Battle_Map_BeginBattle_Play",
	"Battle_Not_Enough_Points_Play", "Card_Deal_Play", "Card_Discard_Play", "Card_Hover_Play", "Card_Return_Play",
	"Card_Select_Play", "Character_Selection_Confirm_Play", "Character_Selection_Highlight_Play",
	"Damaged_Character_Play", "Enemy_Hurt_Play", "Enemy_Defeated_Play", "Enemy_Shield_Form_Play",
	"Enemy_Shield_Break_Play", "Player_ShieldBreak_Play", "General_Back_Play", "General_Confirm_Play",
	"General_Highlight_Play", "General_Scroll_Play", "General_Scroll_Release_Play", "General_Select_Play",
	"General_Error_Play", "Play_Player_Death", "Rewards_Card_Upgrade", "Rewards_Chest_Open",
	"Rewards_Chosen_Card_Play", "Rewards_Chosen_Gold_Play", "Rewards_Chosen_Relic_Play",
	"SFX_UI_Combat_Card_Arrow_Highlight_Play", "SFX_UI_Combat_Chain_Click_Play", "SFX_UI_Combat_EnemyTurn_Play",
	"SFX_UI_Combat_PlayerTurn_Play", "SFX_UI_Shop_Item_Buy_Play", "SFX_UI_Shop_Item_Select_Play", "Vulnerable_Play",
	"Weak_Play", "World_Map_PopUp_Play"};

// The names behind the event references of the audio manager and the act screen (scene data), and
// the play sounds offered to card definitions; resources/Audio/README.md lists who posts each.
const std::vector<std::string> AUTHORED_EVENTS = {"Music_Pause", "Music_Resume", "Music_Gameplay_Play",
	"Music_Gameplay_Stop", "Map_PopUp_Play", "Acts_PopUp_Play", "UI_Confirm_Play", "Acts_Region_Highlight_Play",
	"Acts_Region_Travel_Play", "Amb_Crimson_Forest_Play", "Amb_Rotten_Swamp_Play", "Amb_Oni_No_Tani_Play",
	"Amb_Zen_Desert_Play", "Amb_Kurohsi_Castle_Play", "Map_Node_Hover_Play", "Map_Node_Press_Play", "Stop_ALL_SFX",
	"CrimsonForest_NodeAMB", "RottenSwamp_NodeAMB", "OniNoTani_NodeAMB", "ZenDesert_NodeAMB", "KurohosiCastle_NodeAMB",
	"CrimsonForest_NodeAMB_Stop", "RottenSwamp_NodeAMB_Stop", "OniNoTani_NodeAMB_Stop", "ZenDesert_NodeAMB_Stop",
	"KurohosiCastle_NodeAMB_Stop", "Card_Slash_Play", "Card_Heavy_Slash_Play", "Card_Pierce_Play",
	"Card_Shuriken_Play", "Card_Arrow_Play", "Card_Gunshot_Play", "Card_Block_Play", "Card_Buff_Play",
	"Card_Debuff_Play", "Card_Heal_Play", "Card_Poison_Play", "Card_Fire_Play", "Card_Lightning_Play",
	"Card_Magic_Play", "Card_Charge_Play", "Card_Impact_Play", "Enemy_Attack_Play", "Enemy_Cast_Play",
	"Enemy_Roar_Play"};

// State groups the game sets, with every value it sets them to.
const std::map<std::string, std::set<std::string>> GAME_STATES = {
	{"Health", {"Alive", "Death"}},
	{"Screen", {"MainMenu", "Gameplay"}},
	{"Map", {"None", "Shop", "Rest", "Treasure", "Unknown", "Crimson_Forest", "Rotten_Swamp", "Oni_No_Tani",
				"Zen_Desert", "Kurohsi_Castle"}},
	{"Progress", {"Start", "Mid", "Final"}},
	{"FightType", {"Idle", "Normal", "Boss"}},
	{"FightProgress", {"InProgress", "Ended"}},
	{"Encounter_Type", {"GameplayMap", "Boss", "Elite", "Enemy", "Rest", "Treasure", "Merchant", "Unknown"}},
	{"Character", {"Accursed", "Huntress"}},
};

// At least one bank has to list each of these in its parameters section.
const std::vector<std::string> PARAMETERS = {"Master_Volume", "Music_Volume", "SFX_Volume", "Low_Pass_Filter"};

using States = Engine::AudioBank::States;

// The five banks as files, and what a checker needs to cross-reference them.
class BankSet
{
public:
	BankSet()
	{
		for (const std::string &name : BANK_NAMES)
		{
			std::ifstream in(RESOURCES / "Audio/Banks" / (name + ".json"));
			// Parsing without exceptions turns a missing or malformed file into a discarded value.
			// It is not an object, so the gathering methods skip it and the first test reports it
			// by name.
			banks[name] = Json::parse(in, nullptr, false);
		}
	}

	const Json &Bank(const std::string &name) const { return banks.at(name); }

	// Event name -> banks that define it.
	std::map<std::string, std::vector<std::string>> Events() const
	{
		// Keeps a list of banks for each event rather than one, because a second definition must
		// remain visible: an event in Acts and Combat ends up with two entries.
		std::map<std::string, std::vector<std::string>> events;
		for (const auto &[name, bank] : banks)
			if (bank.is_object() && bank.contains("events"))
				for (const auto &[event, body] : bank["events"].items())
					events[event].push_back(name);
		return events;
	}

	std::set<std::string> Buses() const { return Names("buses"); }
	std::set<std::string> Layers() const { return Names("layers"); }

	// Groups the banks set themselves (to drive their layers from events), with their values.
	std::map<std::string, std::set<std::string>> InternalStates() const
	{
		// Values from all banks are merged per group: events setting "Music" to "Gameplay" in one
		// bank and "None" in another give that group both values. A value that is not a string is
		// entered as empty text instead of throwing.
		std::map<std::string, std::set<std::string>> states;
		for (const auto &[name, bank] : banks)
			if (bank.is_object() && bank.contains("events"))
				for (const auto &[event, body] : bank["events"].items())
					if (body.contains("setState"))
						for (const auto &[group, value] : body["setState"].items())
							states[group].insert(value.is_string() ? value.get<std::string>() : "");
		return states;
	}

private:
	std::set<std::string> Names(const char *section) const
	{
		// This is a union over all banks, so a layer described in several of them appears once,
		// and a name may be used in a bank other than the one defining it.
		std::set<std::string> names;
		for (const auto &[name, bank] : banks)
			if (bank.is_object() && bank.contains(section))
				for (const auto &[key, body] : bank[section].items())
					names.insert(key);
		return names;
	}

	std::map<std::string, Json> banks;
};

// Collects the problems of one check as "where: what", printed together on failure.
class Problems
{
public:
	void Add(const std::string &where, const std::string &what) { lines.push_back(where + ": " + what); }
	bool Empty() const { return lines.empty(); }
	std::string Text() const
	{
		std::string text;
		for (const std::string &line : lines)
			text += line + "\n";
		return text;
	}

private:
	std::vector<std::string> lines;
};

// A section of a bank, or an empty one; a reference, so loops over its items never outlive it.
const Json &Section(const Json &object, const char *key)
{
	// Static, because the function hands out references to these after it has returned.
	static const Json EMPTY_OBJECT = Json::object();
	static const Json EMPTY_ARRAY = Json::array();
	// The default has the same kind as the section would have: a layer without "rules" gives an
	// empty list, a bank without "buses" an empty object, and a loop over either does nothing.
	const bool list = std::string(key) == "stateEvents" || std::string(key) == "rules" || std::string(key) == "points";
	if (object.is_object() && object.contains(key))
		return object[key];
	return list ? EMPTY_ARRAY : EMPTY_OBJECT;
}

bool ClipExists(const std::string &clip)
{
	// Clips are written without extension: "Sounds/Music/title" stands for
	// resources/Sounds/Music/title.wav. Searching backwards from position 0 can only match at the
	// start, which makes it a prefix test.
	return clip.rfind("Sounds/", 0) == 0 && std::filesystem::exists(RESOURCES / (clip + ".wav"));
}

} // namespace

TEST(AudioBanks, AreTheFiveBanksNamedAfterTheirFiles)
{
	BankSet set;
	for (const std::string &name : BANK_NAMES)
	{
		SCOPED_TRACE(name);
		const Json &bank = set.Bank(name);
		// Has to stop the test here, since value() throws on anything that is not an object.
		ASSERT_TRUE(bank.is_object()) << "malformed JSON";
		EXPECT_EQ(bank.value("type", ""), "AudioBank");
		EXPECT_EQ(bank.value("name", ""), name);
		// The key is tested first because the subscript of a constant Json must not be used with a
		// missing key.
		EXPECT_TRUE(bank.contains("loadAtStart") && bank["loadAtStart"].is_boolean());
	}
	// The gameplay banks are loaded and unloaded by the game; the others must be there from the start.
	EXPECT_FALSE(set.Bank("Ambience")["loadAtStart"].get<bool>());
	EXPECT_FALSE(set.Bank("Combat")["loadAtStart"].get<bool>());
	for (const char *name : {"Title", "Interface", "Acts"})
		EXPECT_TRUE(set.Bank(name)["loadAtStart"].get<bool>()) << name;
	// The loop above proves that each listed bank has a file; an equal count then proves that no
	// further file lies in the folder, which the other tests would silently pass over.
	std::size_t files = 0;
	for (const auto &file : std::filesystem::directory_iterator(RESOURCES / "Audio/Banks"))
		files += file.path().extension() == ".json" ? 1 : 0;
	EXPECT_EQ(files, BANK_NAMES.size());
}

TEST(AudioBanks, EveryEventTheGamePostsIsInExactlyOneBank)
{
	BankSet set;
	const auto events = set.Events();
	Problems problems;
	// Two passes are needed. This one goes from the posted names to the banks and finds missing
	// events; the next goes through all defined events, so a duplicate is found even if neither
	// list names it.
	for (const std::vector<std::string> *names : {&FIXED_EVENTS, &AUTHORED_EVENTS})
		for (const std::string &event : *names)
			if (!events.count(event))
				problems.Add(event, "in no bank");
	for (const auto &[event, banks] : events)
		if (banks.size() > 1)
			problems.Add(event, "in " + std::to_string(banks.size()) + " banks");
	EXPECT_TRUE(problems.Empty()) << problems.Text();
}

TEST(AudioBanks, EventsAreWellFormedAndNameOnlyWhatExists)
{
	BankSet set;
	const auto events = set.Events();
	const std::set<std::string> buses = set.Buses();
	const std::set<std::string> layers = set.Layers();
	Problems problems;
	for (const std::string &name : BANK_NAMES)
	{
		const Json &bank = set.Bank(name);
		if (!bank.contains("events"))
			continue;
		for (const auto &[event, body] : bank["events"].items())
		{
			const std::string where = name + "/" + event;
			// Turns true once the event has clips, stops or restarts something, or sets a state. A
			// bus alone is not enough, as it only says where clips would go.
			bool acts = false;
			if (body.contains("clips"))
			{
				acts = true;
				if (!body["clips"].is_array() || body["clips"].empty())
					problems.Add(where, "clips must be a non-empty list");
				else
					for (const Json &clip : body["clips"])
						if (!clip.is_string() || !ClipExists(clip.get<std::string>()))
							problems.Add(where, "no sound file for clip " + clip.dump());
			}
			if (body.contains("bus") && !buses.count(body.value("bus", "")))
				problems.Add(where, "unknown bus " + body["bus"].dump());
			for (const char *list : {"stop", "stopBuses", "restartLayers"})
				if (body.contains(list))
				{
					acts = true;
					// Targets are looked up among the names of all banks, so an event may stop or
					// restart what another bank defines. The kind of list decides which names
					// count: events for "stop", buses for "stopBuses", layers for "restartLayers".
					for (const Json &target : body[list])
					{
						const std::string t = target.is_string() ? target.get<std::string>() : "";
						const bool known = std::string(list) == "stop" ? events.count(t) > 0
										   : std::string(list) == "stopBuses" ? buses.count(t) > 0
																			: layers.count(t) > 0;
						if (!known)
							problems.Add(where, std::string(list) + " names nothing: " + target.dump());
					}
				}
			if (body.contains("setState"))
			{
				acts = true;
				// Events may set only groups of the banks' own. One that set "Screen", for
				// instance, would overwrite the value the game had put there.
				for (const auto &[group, value] : body["setState"].items())
					if (GAME_STATES.count(group))
						problems.Add(where, "sets \"" + group + "\", a state the game owns");
			}
			if (!acts)
				problems.Add(where, "does nothing");
		}
	}
	EXPECT_TRUE(problems.Empty()) << problems.Text();
}

TEST(AudioBanks, BusesParametersLayersAndStateEventsHangTogether)
{
	BankSet set;
	const auto events = set.Events();
	const std::set<std::string> buses = set.Buses();
	// Conditions may test groups of either origin, so the banks' own groups and values are added
	// to a copy of the game's.
	auto states = GAME_STATES;
	for (const auto &[group, values] : set.InternalStates())
		states[group].insert(values.begin(), values.end());
	Problems problems;

	// Checks a "when" or "unless" object: each group must exist and each wanted value must be one
	// that something can set, since a condition on any other value could never hold.
	const auto checkConditions = [&](const std::string &where, const Json &conditions) {
		for (const auto &[group, wanted] : conditions.items())
		{
			if (!states.count(group))
			{
				problems.Add(where, "unknown state group \"" + group + "\"");
				continue;
			}
			// A single value is wrapped so that both spellings take the same path: "Boss" becomes
			// ["Boss"], while a list stays as it is.
			const Json options = wanted.is_array() ? wanted : Json::array({wanted});
			for (const Json &value : options)
				if (!value.is_string() || !states[group].count(value.get<std::string>()))
					problems.Add(where, "\"" + group + "\" is never " + value.dump());
		}
	};

	std::set<std::string> parameters;
	for (const std::string &name : BANK_NAMES)
	{
		const Json &bank = set.Bank(name);
		for (const auto &[bus, body] : Section(bank, "buses").items())
		{
			// Walk up to the master bus: every parent exists and there is no cycle.
			std::string at = bus;
			// A bus without a parent gives empty text and ends the walk. Depths 0 to 8 allow a
			// chain of nine buses; two buses that name each other as parent reach depth 9 and are
			// reported instead of looping for ever.
			for (int depth = 0; !at.empty(); ++depth)
			{
				const Json *node = nullptr;
				// The parent may be defined in another bank, so all are searched at each step. The
				// pointer leads into the set, which outlives the walk.
				for (const std::string &other : BANK_NAMES)
					if (set.Bank(other).contains("buses") && set.Bank(other)["buses"].contains(at))
						node = &set.Bank(other)["buses"][at];
				if (!node || depth > 8)
				{
					problems.Add(name + "/bus " + bus, "parent chain broken at \"" + at + "\"");
					break;
				}
				at = node->value("parent", "");
			}
		}
		for (const auto &[parameter, body] : Section(bank, "parameters").items())
		{
			const std::string where = name + "/parameter " + parameter;
			parameters.insert(parameter);
			const Json range = body.value("range", Json());
			// A missing default becomes a hugely negative number and so falls outside any ordinary
			// range and is reported. Without a two-element range there is nothing to compare with.
			const double value = body.value("default", -1e18);
			if (range.is_array() && range.size() == 2 && (value < range[0].get<double>() || value > range[1].get<double>()))
				problems.Add(where, "default outside its range");
			for (const char *mapping : {"gain", "lowPass"})
			{
				if (!body.contains(mapping))
					continue;
				const Json &map = body[mapping];
				// A mapping names its target as a single "bus" or as a "buses" list; the single
				// one is wrapped into a list, and a mapping with neither gives an empty loop.
				for (const Json &bus : map.contains("bus") ? Json::array({map["bus"]}) : map.value("buses", Json::array()))
					if (!buses.count(bus.get<std::string>()))
						problems.Add(where, "unknown bus " + bus.dump());
			}
		}
		for (const auto &[layer, body] : Section(bank, "layers").items())
		{
			const std::string where = name + "/layer " + layer;
			if (!buses.count(body.value("bus", "")))
				problems.Add(where, "unknown bus");
			// Every bank that adds rules to a layer must describe it the same way.
			for (const std::string &other : BANK_NAMES)
			{
				// A bank without this layer yields null and is skipped. Omitted settings count as
				// their defaults, so a missing fadeMs equals 0. Since each bank is compared with
				// the others, a fadeMs of 500 in one and 800 in another is reported from both
				// sides.
				const Json &twin = set.Bank(other).value("layers", Json::object()).value(layer, Json());
				if (twin.is_object() && (twin.value("bus", "") != body.value("bus", "") ||
										   twin.value("fadeMs", 0) != body.value("fadeMs", 0) ||
										   twin.value("keepPosition", false) != body.value("keepPosition", false)))
					problems.Add(where, "settings differ from bank " + other);
			}
			for (const Json &rule : Section(body, "rules"))
			{
				// The key must be present even for a rule without a sound, where it is null;
				// leaving it out is an error. The null test comes first because reading null as
				// text would throw.
				if (!rule.contains("clip") || !(rule["clip"].is_null() || ClipExists(rule.value("clip", ""))))
					problems.Add(where, "rule clip must be a sound file or null: " + rule.value("clip", Json()).dump());
				checkConditions(where + " rule", rule.value("when", Json::object()));
				checkConditions(where + " rule", rule.value("unless", Json::object()));
			}
		}
		for (const Json &trigger : Section(bank, "stateEvents"))
		{
			const std::string where = name + "/stateEvent " + trigger.value("post", "");
			// Joins the trigger's group and value into a one-entry object, such as {"Health":
			// "Death"}, so that the same check covers them.
			checkConditions(where, Json{{trigger.value("state", ""), trigger.value("value", "")}});
			checkConditions(where, trigger.value("when", Json::object()));
			checkConditions(where, trigger.value("unless", Json::object()));
			if (!events.count(trigger.value("post", "")))
				problems.Add(where, "posts an event no bank has");
		}
	}
	// Runs after all banks have been read, because a parameter may be mapped in any one of them.
	for (const std::string &parameter : PARAMETERS)
		if (!parameters.count(parameter))
			problems.Add(parameter, "no bank maps it");
	EXPECT_TRUE(problems.Empty()) << problems.Text();
}

// The engine loads every shipped bank and the font set without a single report.
TEST(AudioBanks, LoadThroughTheEngineWithoutReports)
{
	Engine::LogCapture log(true);
	Engine::EngineAssets::Register();
	// Assets loaded by earlier tests are forgotten, so the banks are read again here and any
	// reports belong to this load.
	Engine::Resources::Reset();
	for (const std::string &name : BANK_NAMES)
	{
		const Engine::AudioBank *bank = Engine::Resources::Load<Engine::AudioBank>("Audio/Banks/" + name);
		// Asserted because the next line reads through the pointer.
		ASSERT_NE(bank, nullptr) << name;
		EXPECT_EQ(bank->name, name);
	}
	EXPECT_NE(Engine::Resources::Load<Engine::FontSet>(Engine::FontSet::PATH), nullptr);
	std::string text;
	for (const std::string &problem : Engine::Resources::Problems())
		text += problem + "\n";
	EXPECT_TRUE(Engine::Resources::Problems().empty()) << text;
}

// What plays in the situations of a run, following the states the game sets there.
TEST(AudioBanks, LayersPickTheTrackOfEachSituation)
{
	Engine::LogCapture log(true);
	Engine::EngineAssets::Register();
	Engine::Resources::Reset();
	// These stand for two moments of play: menus holds only the banks loaded at the start, run
	// holds all five. Which rules can win depends on the banks loaded, so each case names its
	// list.
	std::vector<const Engine::AudioBank *> menus, run;
	for (const std::string &name : BANK_NAMES)
	{
		const Engine::AudioBank *bank = Engine::Resources::Load<Engine::AudioBank>("Audio/Banks/" + name);
		ASSERT_NE(bank, nullptr) << name;
		run.push_back(bank);
		if (bank->loadAtStart)
			menus.push_back(bank);
	}
	// No matching rule gives empty text, which is how the cases below write silence.
	const auto select = [](const std::vector<const Engine::AudioBank *> &banks, const char *layer, const States &states) {
		const Engine::AudioBank::Rule *rule = Engine::AudioBank::Select(banks, layer, states);
		return rule ? rule->clip : std::string();
	};
	const States title = {{"Health", "Alive"}, {"Screen", "MainMenu"}, {"Map", "None"}, {"FightType", "Idle"}};
	// "Music" and "MusicPause" are not among GAME_STATES. No event is posted in this test, so the
	// values are given by hand.
	const States battle = {{"Health", "Alive"}, {"Screen", "Gameplay"}, {"Map", "Crimson_Forest"},
		{"FightType", "Normal"}, {"Music", "Gameplay"}, {"MusicPause", "Playing"}};
	// The base states arrive as a copy, so title and battle stay unchanged for the next case.
	// Existing groups are replaced and new ones added: title with "Map" set to "Shop" keeps
	// "Health" at "Alive".
	const auto with = [](States states, const States &changes) {
		for (const auto &[group, value] : changes)
			states[group] = value;
		return states;
	};
	struct Case
	{
		const char *name;
		States states;
		const std::vector<const Engine::AudioBank *> *loaded;
		std::string music;
		std::string ambience;
	};
	// Cases mostly vary a few groups, so a failure points to the rule concerned. From "battle" to
	// "map shown" only MusicPause changes: the music moves from battle to map while the forest
	// ambience stays. "back on the title after a run" keeps a leftover "Paused", which must not
	// disturb the title music.
	const Case cases[] = {
		{"title", title, &menus, "Sounds/Music/title", ""},
		{"soul store from the title", with(title, {{"Screen", "Gameplay"}, {"Map", "Shop"}}), &menus,
			"Sounds/Music/rest", ""},
		{"back on the title after a run", with(title, {{"Music", "None"}, {"MusicPause", "Paused"}}), &menus,
			"Sounds/Music/title", ""},
		{"title while the gameplay banks are still loaded", with(title, {{"Music", "None"}}), &run,
			"Sounds/Music/title", ""},
		{"battle", battle, &run, "Sounds/Music/battle", "Sounds/Ambience/forest"},
		{"map shown", with(battle, {{"MusicPause", "Paused"}}), &run, "Sounds/Music/map", "Sounds/Ambience/forest"},
		{"boss", with(battle, {{"FightType", "Boss"}, {"Map", "Kurohsi_Castle"}}), &run, "Sounds/Music/boss",
			"Sounds/Ambience/castle"},
		{"rest node", with(battle, {{"Map", "Rest"}}), &run, "Sounds/Music/rest", "Sounds/Ambience/campfire"},
		{"merchant", with(battle, {{"Map", "Shop"}}), &run, "Sounds/Music/rest", "Sounds/Ambience/village"},
		{"player died", with(battle, {{"Health", "Death"}}), &run, "", ""},
	};
	for (const Case &c : cases)
	{
		// Adds the case name to a failure, since both expectations share their lines among all
		// cases.
		SCOPED_TRACE(c.name);
		EXPECT_EQ(select(*c.loaded, "music", c.states), c.music);
		EXPECT_EQ(select(*c.loaded, "ambience", c.states), c.ambience);
	}
}
