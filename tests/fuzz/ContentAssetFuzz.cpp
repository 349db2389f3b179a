// One content asset, as a file of the folder its type lives in, through the resource loader and
// the start-up content check.
#include "FuzzSupport.h"

#include "content/ActTables.h"
#include "content/ContentValidator.h"
#include "content/FastLookUp.h"
#include "content/GameTips.h"
#include "content/GeneralEffects.h"
#include "content/MapBattleGuide.h"
#include "content/SoulTable.h"
#include "content/registerContentTypes.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <map>

namespace
{

// Where an asset of each type sits, so the checks that go by folder (the card pools, the enemy
// roster, the fixed paths) see it.
std::string PathFor(const std::string &text)
{
	static const std::map<std::string, std::string> PLACES = {
	    {"CardBase", "Cards/Player Cards/1st Deck/Fuzz"},
	    {"Characters", "Enemies/Act 1/Scriptables/Fuzz"},
	    {"BattleHolder", "Battles/1Easy1"},
	    {"RelicHolder", "Relics/Fuzz"},
	    {"EventHolder", "Events/Fuzz"},
	    {"ImprovementHolder", "Improvements/Fuzz"},
	    {"GameAchievements", "Achievements/General/Fuzz"},
	    {"EffectHolder", "DisplayEffects/Fuzz"},
	    {"ScaleStats", "Scale/Stats1"},
	    {"FastLookUp", std::string(Rivo::FastLookUp::PATH)},
	    {"GeneralEffects", std::string(Rivo::GeneralEffects::PATH)},
	    {"MapBattleGuide", std::string(Rivo::MapBattleGuide::PATH)},
	    {"ActTables", std::string(Rivo::ActTables::PATH)},
	    {"SoulTable", std::string(Rivo::SoulTable::PATH)},
	    {"GameTips", std::string(Rivo::GameTips::FOLDER) + "/Fuzz"},
	};
	if (const std::optional<nlohmann::json> json = Engine::Json::Parse(text); json && json->is_object())
		if (const auto type = json->find("type"); type != json->end() && type->is_string())
			if (const auto place = PLACES.find(type->get<std::string>()); place != PLACES.end())
				return place->second;
	return "Fuzz/Asset";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	static const std::filesystem::path root = []
	{
		Rivo::RegisterContentTypes();
		return Rivo::Fuzzing::ScratchFolder() / "resources";
	}();
	const std::string text = Rivo::Fuzzing::Text(data, size);
	Rivo::Fuzzing::EmptyFolder(Rivo::Fuzzing::ScratchFolder());
	Rivo::Fuzzing::WriteFile(root / (PathFor(text) + ".json"), text);
	Engine::LogCapture quiet(true);
	Engine::Resources::SetRoot(root);
	Rivo::ContentValidator::CheckAtStart();
	return 0;
}
