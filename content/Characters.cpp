/*
 * Reads a character with its ability states and picks the card it plays next. The pick goes
 * through currentState, which resolves stateIndex to a state or to null. GetAbilityToPlay then
 * either asks the caller for a random index or steps through the state's cards in order. The
 * rotation's position is stored in the state, so each such pick changes the character.
 */
#include "content/Characters.h"

#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool CharacterState::Read(ContentReader &reader)
{
	reader.Read("chooseRandom", chooseRandom);
	reader.Read("abilityIndex", abilityIndex);
	reader.Read("abilityCards", abilityCards);
	reader.Read("negativeCards", negativeCards);
	return true;
}

bool CharacterDialogue::Read(ContentReader &reader)
{
	reader.Read("characterName", characterName);
	reader.Read("characterIndex", characterIndex);
	reader.Read("playerDialogues", playerDialogues);
	return true;
}

bool Characters::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool Characters::Read(ContentReader &reader)
{
	reader.Read("health", health);
	reader.Read("enemyName", enemyName);
	reader.Read("modelTemplate", modelTemplate);
	reader.Read("stateIndex", stateIndex);
	reader.Read("characterState", characterState);
	reader.Read("rankType", rankType);
	reader.Read("attackType", attackType);
	reader.Read("vulnerabilities", vulnerabilities);
	reader.Read("resetSize", resetSize);
	reader.Read("dontReorganizeSummoned", dontReorganizeSummoned);
	reader.Read("trackInvoked", trackInvoked);
	reader.Read("initialCards", initialCards);
	reader.Read("nameKey", nameKey);
	reader.Read("nameKey2", nameKey2);
	reader.Read("bestiaryImage", bestiaryImage);
	reader.Read("enemyLore", enemyLore);
	reader.Read("characterDialogue", characterDialogue);
	// The script is optional, but one that is present and cannot be read fails the whole
	// character. It is read into a local first, so characterEvent is assigned only after success.
	if (reader.Has("characterEvent"))
	{
		CharacterEventScript script;
		if (!reader.Read("characterEvent", script))
			return false;
		characterEvent = std::move(script);
	}
	if (enemyName.empty())
	{
		// The name keys the compendium and the profile's death records.
		reader.Bad("enemyName", "missing");
		return false;
	}
	return true;
}

CharacterState *Characters::currentState()
{
	// The negative test and the signed cast keep an index such as -1 from being compared as a huge
	// unsigned number.
	if (stateIndex < 0 || stateIndex >= static_cast<std::int32_t>(characterState.size()))
		return nullptr;
	return &characterState[static_cast<std::size_t>(stateIndex)];
}

const CharacterState *Characters::currentState() const
{
	// Casting const away is sound because the other overload modifies nothing, and the result is
	// handed back as const.
	return const_cast<Characters *>(this)->currentState();
}

const CardBase *Characters::GetAbilityToPlay(const IndexDraw &drawIndex)
{
	CharacterState *state = currentState();
	if (!state || state->abilityCards.empty())
		return nullptr;
	const int count = static_cast<int>(state->abilityCards.size());
	if (state->chooseRandom)
	{
		// Without a draw function the first card is taken. A drawn index outside 0 to count - 1
		// yields no card, and abilityIndex is left untouched on this path.
		const int index = drawIndex ? drawIndex(count) : 0;
		if (index < 0 || index >= count)
			return nullptr;
		return state->abilityCards[static_cast<std::size_t>(index)].Get();
	}
	// An authored index past the end starts the rotation again rather than reading past it.
	if (state->abilityIndex < 0 || state->abilityIndex >= count)
		state->abilityIndex = 0;
	const CardBase *card = state->abilityCards[static_cast<std::size_t>(state->abilityIndex)].Get();
	// The card is fetched before the step, so the stored index names the next one. With three
	// cards, index 2 plays the third and wraps to 0.
	state->abilityIndex = (state->abilityIndex + 1) % count;
	return card;
}

std::string_view Characters::ModelName() const
{
	return AssetNameOf(modelTemplate);
}

} // namespace Rivo
