#pragma once

// The fixture of the effect-kind case tables: a battle with the player and one enemy, a card
// made of the lines of a case applied one of five ways, and the checks of the panel and the
// console that the cases share.

#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKindTable.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Rivo::KindTests
{

// Who applies the fixture card to whom.
enum class Way
{
	playerOnEnemy, // a played card aimed at the enemy
	playerOnSelf,  // a played card on the player itself
	enemyOnPlayer, // an enemy's ability card played on the player
	enemyOnSelf,   // an enemy's ability card on the enemy itself
	enemyAnnounce, // an enemy's ability card only announced as its intent
};

// A battle with the player (80 health) and one common enemy "Oni" (40 health), no critical hits.
class KindBattle : public Testing::HeadlessBattle
{
public:
	KindBattle() : enemy(AddEnemy(40, "Oni")) {}

	ControllerHook &Target(Way way)
	{
		return way == Way::playerOnSelf || way == Way::enemyOnPlayer ? Player() : enemy;
	}
	ControllerHook &Owner(Way way)
	{
		return way == Way::playerOnEnemy || way == Way::playerOnSelf ? Player() : enemy;
	}

	// The fixture card "Fixture": the effect lines given and any further fields.
	const CardBase &Card(const std::string &lines, const std::string &extra = "")
	{
		return DefineCard(R"({"cardName": "Fixture", "effects": )" + lines +
		                  (extra.empty() ? "" : ", " + extra) + "}");
	}
	void Apply(const CardBase &card, Way way)
	{
		Target(way).ApplyCard(&card, way == Way::enemyAnnounce, Battle(), &Owner(way), false, false);
	}
	// Another enemy, named after its place.
	ControllerHook &More(int health)
	{
		return AddEnemy(health, "Oni " + std::to_string(Battle().enemyControllers.size() + 1));
	}
	// A status entry of a kind on a combatant, as a card's template would leave it.
	void GiveStatus(ControllerHook &who, AttributeType kind, float amount)
	{
		who.statusEffects.Add(kind).life = 2;
		if (kind == AttributeType::poison)
			who.poison = amount;
		if (kind == AttributeType::bleeding)
			who.bleeding = amount;
	}
	// A card of that definition put last into a pile (the hand, the draw, discard or vanish pile).
	CardHook &PileCard(std::vector<Engine::Ref<CardHook>> &pile, const std::string &json)
	{
		CardHook &card = *Battle().CreateCard(DefineCard(json));
		pile.emplace_back(card);
		return card;
	}
	CardHook &HandCard()
	{
		Engine::GameObject &object = Engine::GameObject::Create("Hand card");
		CardHook &card = object.AddComponent<CardHook>();
		Battle().handCards.emplace_back(card);
		return card;
	}

	ControllerHook &enemy;
};

// A panel entry of the display with that id, its number showing the text.
inline bool ShowsText(const ControllerHook &self, const std::string &id, const std::string &text)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e)
	                   { return e && e->originalID == id && e->buffText == text; });
}

inline bool Shows(const ControllerHook &self, const std::string &id, int value)
{
	return ShowsText(self, id, std::to_string(value));
}

// An entry made for a status named by text (it has no display id).
inline bool ShowsName(const ControllerHook &self, const std::string &name, int value)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e)
	                   { return e && e->effectID == name && e->buffText == std::to_string(value); });
}

inline bool ShowsAny(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

inline std::string Did(const std::string &owner, int d, const std::string &target)
{
	return "\n<color=green>" + owner + "</color> did <color=red>" + std::to_string(d) +
	       "</color> to <color=yellow>" + target + "</color> with Fixture";
}

inline std::string Gained(const std::string &owner, int v, const std::string &what)
{
	return "\n<color=green>" + owner + "</color> gained <color=green>" + std::to_string(v) + "</color> " +
	       what;
}

inline const std::string PLAYER = "The Accursed";
inline const std::string ONI = "Oni";
inline constexpr int KEEP = -1000; // the number is not checked

struct KindCase
{
	const char *name;
	std::string lines; // the card's effect lines
	Way way;
	std::function<void(KindBattle &)> arrange;
	int health; // of the target afterwards
	int shield;
	std::function<void(KindBattle &)> check; // counters, flags, displays and status entries
	std::vector<std::string> console;        // every console line the application wrote
	std::string extra = "";                  // further card fields
};

inline void PrintTo(const KindCase &c, std::ostream *os)
{
	*os << c.name;
}

inline void Nothing(KindBattle &) {}

class EffectKindCase : public ::testing::TestWithParam<KindCase>
{
};

inline std::string CaseName(const ::testing::TestParamInfo<KindCase> &info)
{
	std::string name = info.param.name;
	std::replace_if(
	    name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
	return name;
}

// The case tables beside the first one, joined by the guard that every handled kind has a case.
const std::vector<KindCase> &PileAndTurnCases();
const std::vector<KindCase> &BulletCases();
const std::vector<KindCase> &SummonAndRunCases();

} // namespace Rivo::KindTests
