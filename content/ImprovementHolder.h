#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;

// One soul-store improvement with its cost tiers, bought in order. Saved as its name and tier
// number joined by "/". actualTier is set by the soul store from the save data.
class ImprovementHolder : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "ImprovementHolder";
	static constexpr std::string_view FOLDER = "Improvements";

	class Tier
	{
	public:
		bool Read(ContentReader &reader);

		std::int32_t cost = 0;                                // souls
		std::vector<Engine::AssetRef<CardBase>> improvements; // applied to the player at every battle start
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	bool IsBought() const { return actualTier >= 0; }
	// "name/tier", the form stored in the save file.
	std::string SaveKey(int tier) const;

	std::string name;
	std::string description;
	std::string image; // sprite path
	std::vector<Tier> tiers;
	std::int32_t actualTier = -1; // index of the highest tier bought; -1 = not bought
	bool infinite = false;        // the first tier can be bought again and again
	float valueModifier = 0;      // step per tier of an infinite improvement's value
	std::string nameKey;
	std::string descripKey;
};

} // namespace Rivo
