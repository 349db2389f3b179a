#pragma once

#include <memory>

namespace Rivo
{

class CardBase;
class CardEffect;

// What a card modifier (CardEffect) needs of the card in hand it sits on. The battle's card view
// implements it.
class CardEffectTarget
{
public:
	virtual ~CardEffectTarget() = default;

	// The definition the card currently shows.
	virtual const CardBase &CardDefinition() const = 0;
	// Shows a new private copy of the definition in place of the current one (reloads the view).
	virtual void LoadCard(std::shared_ptr<CardBase> definition) = 0;
	// Takes the modifier out of the card's list. The modifier may be destroyed by this call, so
	// it is the last thing a modifier does.
	virtual void RemoveCardEffect(const CardEffect &effect) = 0;
};

} // namespace Rivo
