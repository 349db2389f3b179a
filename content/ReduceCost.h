#pragma once

#include "content/CardEffect.h"

#include <cstdint>
#include <string_view>

namespace Rivo
{

class ContentReader;

// Changes the cost of the card it sits on at each turn start, for a number of turns.
class ReduceCost : public CardEffect
{
public:
	static constexpr std::string_view TYPE = "ReduceCost";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The card shows a fresh copy of its definition with cardCost + value (never below 0); then
	// one turn is used up, and at 0 turns left the modifier leaves the card.
	void OnStartTick(CardEffectTarget &card) override;
	std::shared_ptr<CardEffect> CloneEffect() const override;

	std::int32_t value = 0; // added to the cost; negative values lower it
	std::int32_t life = 0;  // turns left
};

} // namespace Rivo
