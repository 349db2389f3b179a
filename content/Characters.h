#pragma once

#include "content/ContentEnums.h"
#include "content/MyEvents.h"
#include "engine/Resources.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class Attribute;
class CardBase;
class ContentReader;

// One behaviour state of an enemy: a rotation (or random pick) of the ability cards it announces.
class CharacterState
{
public:
	bool Read(ContentReader &reader);

	bool chooseRandom = false;
	std::int32_t abilityIndex = 0; // position of the next card of the rotation
	std::vector<Engine::AssetRef<CardBase>> abilityCards;
	std::vector<Engine::AssetRef<CardBase>> negativeCards;
};

// Speech-bubble lines of an enemy for one playable character.
class CharacterDialogue
{
public:
	bool Read(ContentReader &reader);

	std::string characterName;
	std::int32_t characterIndex = 0;
	std::vector<std::string> playerDialogues;
};

// One enemy. A combatant copies its definition when it is set up and changes only the copy
// (stateIndex, abilityIndex), so the shared asset keeps its authored state.
class Characters : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "Characters";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The state at stateIndex; null when the index names no state (an authoring error).
	CharacterState *currentState();
	const CharacterState *currentState() const;

	// Draws an index from 0 to count - 1 (the game passes its global random generator).
	using IndexDraw = std::function<int(int count)>;
	// The next intent of the current state: a random card of a random state (abilityIndex
	// untouched), otherwise the card at abilityIndex, which then moves on and wraps. Null when
	// the state is missing or holds no card.
	const CardBase *GetAbilityToPlay(const IndexDraw &drawIndex);

	// The model template's name (its asset name), by which particular enemies are recognised.
	std::string_view ModelName() const;

	std::int32_t health = 0;
	std::string enemyName;
	std::string modelTemplate; // resource path of the animated model template
	std::int32_t stateIndex = 0;
	std::vector<CharacterState> characterState;
	RankType rankType = RankType::common;
	AttackType attackType = AttackType::magicRange;
	std::vector<Engine::AssetRef<Attribute>> vulnerabilities;
	bool resetSize = false;
	bool dontReorganizeSummoned = false;
	bool trackInvoked = false;
	std::vector<Engine::AssetRef<CardBase>> initialCards; // applied to itself once created
	std::string nameKey;
	std::string nameKey2;
	std::string bestiaryImage; // sprite path
	std::vector<std::string> enemyLore;
	std::vector<CharacterDialogue> characterDialogue; // entry (selected character - 1) is used
	// The scripted events of the enemy's model; none for an enemy without a script.
	std::optional<CharacterEventScript> characterEvent;
};

} // namespace Rivo
