#pragma once

#include "engine/Resources.h"

#include <memory>
#include <string_view>

namespace Rivo
{

class CardEffectTarget;

// A modifier that sits on one card in hand and acts at the start of every player turn. Assets
// of its kinds (only ReduceCost so far) are listed in a card's cardEffectsToAdd; each card in
// hand gets its own copy (CloneEffect), so counters run per card.
class CardEffect : public Engine::Asset
{
public:
	virtual void OnStartTick(CardEffectTarget &card) = 0;
	// A private copy of the same kind.
	virtual std::shared_ptr<CardEffect> CloneEffect() const = 0;
};

} // namespace Rivo
