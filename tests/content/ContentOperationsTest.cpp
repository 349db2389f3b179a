/*
 * Tests the small rules that content objects carry themselves: cost modifiers, ability rotation,
 * sort order, reward rarity, achievement matching, event requirements and the tuning singleton.
 * Most objects are built in code and called directly. FakeCardView plays the part of a card in
 * hand, so a ReduceCost can put in a changed definition and take itself off through the
 * CardEffectTarget interface. Assets registered under Test/ paths are removed by the test that
 * adds them, because Resources is reached through static calls and could carry them into the next
 * test.
 */
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/CardEffectTarget.h"
#include "content/Characters.h"
#include "content/EventHolder.h"
#include "content/FastLookUp.h"
#include "content/GameAchievements.h"
#include "content/ReduceCost.h"
#include "content/RelicHolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Rivo;
using Engine::Resources;

namespace
{

// A card in hand as the battle's card view holds it: a definition and its own modifiers.
class FakeCardView : public CardEffectTarget
{
public:
	// Starts on the shared definition without owning it, so that card must outlive the view.
	explicit FakeCardView(const CardBase *shared) : shown(shared) {}

	const CardBase &CardDefinition() const override { return *shown; }
	void LoadCard(std::shared_ptr<CardBase> definition) override
	{
		// Taking the new copy may free the previous one, so shown has to move to it straight
		// after.
		own = std::move(definition);
		shown = own.get();
	}
	void RemoveCardEffect(const CardEffect &effect) override
	{
		// Matches by address, not by content, so two equal modifiers on a card are told apart.
		std::erase_if(effects,
		              [&effect](const std::shared_ptr<CardEffect> &e) { return e.get() == &effect; });
	}
	// The turn start walks the modifiers from the last to the first.
	void StartTurn()
	{
		// The condition reads i and then lowers it, so the unsigned index stops properly at 0: two
		// modifiers give 1, then 0, and an empty list gives no pass. Going backwards, a modifier
		// that removes itself shifts only those already visited.
		for (std::size_t i = effects.size(); i-- > 0;)
		{
			// OnStartTick may erase the modifier from the list; this extra reference keeps it
			// alive until its own method has returned.
			std::shared_ptr<CardEffect> keep = effects[i];
			keep->OnStartTick(*this);
		}
	}

	const CardBase *shown;
	std::shared_ptr<CardBase> own;
	std::vector<std::shared_ptr<CardEffect>> effects;
};

} // namespace

TEST(ReduceCost, LowersTheCostOnCopiesForItsTurnsThenLeaves)
{
	CardBase shared;
	shared.cardName = "Cut";
	shared.cardCost = 2;
	ReduceCost asset;
	asset.value = -1;
	asset.life = 2;

	// Two cards get their own copies of the modifier and count their own turns.
	FakeCardView first(&shared);
	FakeCardView second(&shared);
	first.effects.push_back(asset.CloneEffect());
	second.effects.push_back(asset.CloneEffect());

	// Traced for the first card: cost 2 with value -1 gives 1 with one turn left, the next turn
	// gives 0 and the modifier leaves, and the third changes nothing. The lowered cost stays after
	// the modifier has gone.
	first.StartTurn();
	EXPECT_EQ(first.shown->cardCost, 1);
	EXPECT_EQ(first.effects.size(), 1u);
	first.StartTurn();
	EXPECT_EQ(first.shown->cardCost, 0);
	EXPECT_TRUE(first.effects.empty());
	first.StartTurn();
	EXPECT_EQ(first.shown->cardCost, 0);

	second.StartTurn();
	EXPECT_EQ(second.shown->cardCost, 1);
	EXPECT_EQ(second.effects.size(), 1u);
	EXPECT_EQ(shared.cardCost, 2);
	EXPECT_EQ(asset.life, 2);
}

TEST(ReduceCost, NeverBelowZeroAndRaisesToo)
{
	CardBase shared;
	shared.cardCost = 0;
	FakeCardView view(&shared);
	auto cheaper = std::make_shared<ReduceCost>();
	cheaper->value = -3;
	cheaper->life = 1;
	view.effects.push_back(cheaper);
	view.StartTurn();
	EXPECT_EQ(view.shown->cardCost, 0);
	EXPECT_TRUE(view.effects.empty());

	// The earlier 0 - 3 was held at 0 with nothing owed, so this raise starts from 0 and gives 2.
	auto dearer = std::make_shared<ReduceCost>();
	dearer->value = 2;
	dearer->life = 1;
	view.effects.push_back(dearer);
	view.StartTurn();
	EXPECT_EQ(view.shown->cardCost, 2);
}

TEST(Characters, StatesAndAbilityRotation)
{
	Resources::Add("Test/Rotation/A", std::make_unique<CardBase>());
	Resources::Add("Test/Rotation/B", std::make_unique<CardBase>());
	Resources::Add("Test/Rotation/C", std::make_unique<CardBase>());
	const CardBase *cardA = Resources::Load<CardBase>("Test/Rotation/A");
	const CardBase *cardC = Resources::Load<CardBase>("Test/Rotation/C");

	Characters enemy;
	enemy.characterState.resize(2);
	for (const char *path : {"Test/Rotation/A", "Test/Rotation/B", "Test/Rotation/C"})
		enemy.characterState[0].abilityCards.emplace_back(path);
	enemy.characterState[1].abilityCards.emplace_back("Test/Rotation/C");
	enemy.characterState[1].chooseRandom = true;

	// Index 2 is the last of three cards: the call plays C and wraps to 0, and the next call plays
	// A. No draw function is passed, as this state goes in order.
	enemy.characterState[0].abilityIndex = 2;
	EXPECT_EQ(enemy.GetAbilityToPlay(nullptr), cardC);
	EXPECT_EQ(enemy.characterState[0].abilityIndex, 0);
	EXPECT_EQ(enemy.GetAbilityToPlay(nullptr), cardA);

	enemy.stateIndex = 1;
	EXPECT_EQ(enemy.currentState(), &enemy.characterState[1]);
	int draws = 0;
	const Characters::IndexDraw draw = [&draws](int count)
	{
		++draws;
		// Given the number of cards, it returns the last valid index; with one card that is 0.
		// Each play asks once, hence two draws, and the in-order index stays at 0.
		return count - 1;
	};
	EXPECT_EQ(enemy.GetAbilityToPlay(draw), cardC);
	EXPECT_EQ(enemy.GetAbilityToPlay(draw), cardC);
	EXPECT_EQ(draws, 2);
	EXPECT_EQ(enemy.characterState[1].abilityIndex, 0);

	// A state index outside the list is an authoring error: no state, no intent, no crash.
	enemy.stateIndex = 2;
	EXPECT_EQ(enemy.currentState(), nullptr);
	EXPECT_EQ(enemy.GetAbilityToPlay(draw), nullptr);
	enemy.modelTemplate = "Models/Enemies/Glade Warlord";
	EXPECT_EQ(enemy.ModelName(), "Glade Warlord");
	for (const char *path : {"Test/Rotation/A", "Test/Rotation/B", "Test/Rotation/C"})
		Resources::Remove(path);
}

TEST(RelicHolder, SortsByExperienceNeeded)
{
	std::vector<RelicHolder> relics(3);
	relics[0].experienceNeeded = 300;
	relics[0].name = "first";
	relics[1].experienceNeeded = 0;
	relics[2].experienceNeeded = 300;
	relics[2].name = "third";
	// Two relics need 300 each and compare as equal, so it is the stable sort that keeps first
	// ahead of third.
	std::stable_sort(relics.begin(), relics.end(),
	                 [](const RelicHolder &a, const RelicHolder &b) { return a.CompareTo(&b) < 0; });
	EXPECT_EQ(relics[0].experienceNeeded, 0);
	EXPECT_EQ(relics[1].name, "first");
	EXPECT_EQ(relics[2].name, "third");
	EXPECT_EQ(relics[0].CompareTo(nullptr), 1);
	EXPECT_EQ(relics[1].CompareTo(&relics[2]), 0);
}

TEST(BattleHolder, RewardRarityFollowsTheWeights)
{
	BattleHolder battle;
	battle.common = 60;
	battle.uncommon = 30;
	struct Case
	{
		float roll;
		Rarity expected;
	};
	// The weights add up: a roll up to 60 is common, up to 60 + 30 = 90 uncommon, and above that
	// rare. The pairs 60 and 61, 90 and 91 show that a bound belongs to the more common side.
	for (const Case &c : {Case{0, Rarity::common}, Case{60, Rarity::common}, Case{61, Rarity::uncommon},
	                      Case{90, Rarity::uncommon}, Case{91, Rarity::rare}, Case{100, Rarity::rare}})
	{
		SCOPED_TRACE(c.roll);
		EXPECT_EQ(battle.RewardRarity(c.roll), c.expected);
	}
	// The act's modifiers are added before the roll is judged.
	EXPECT_EQ(battle.RewardRarity(65, 10, 0), Rarity::common);
	// Adding 10 to uncommon moves its upper bound from 90 to 100, so 95 is uncommon. In the check
	// above, 10 on common moves that bound to 70, which takes in 65.
	EXPECT_EQ(battle.RewardRarity(95, 0, 10), Rarity::uncommon);
}

TEST(GameAchievements, CheckForAchievementsType)
{
	GameAchievements achievement;
	achievement.achievements.resize(2);
	achievement.achievements[0].achievementType = AchievementType::spentBullets;
	achievement.achievements[1].achievementType = AchievementType::cardsPlayed;
	for (int n = 0; n < EnumCount<AchievementType>(); ++n)
	{
		const auto type = static_cast<AchievementType>(n);
		// 8 and 25 are the values of the two types set above, so a new entry placed ahead of them
		// in the enumeration breaks this line.
		EXPECT_EQ(achievement.CheckForAchievementsType(type), n == 8 || n == 25) << n;
	}
	achievement.unlocked = true;
	for (int n = 0; n < EnumCount<AchievementType>(); ++n)
		EXPECT_FALSE(achievement.CheckForAchievementsType(static_cast<AchievementType>(n))) << n;
}

TEST(EventOption, Requirements)
{
	Resources::Add("Test/Relics/Bell", std::make_unique<RelicHolder>());
	// Load hands out a const pointer, and the name has to be set because relic requirements are
	// matched against the player's relicNames.
	const_cast<RelicHolder *>(Resources::Load<RelicHolder>("Test/Relics/Bell"))->name = "Bell";

	EventHolder::PlayerView player;
	player.gold = 50;
	player.health = 70;
	player.maxHealth = 80;
	player.deckSize = 10;

	EventHolder::EventOption hurt;
	// Here -1 asks for a wounded player: 70 of 80 qualifies, full health does not.
	hurt.healthRequired = -1;
	EXPECT_TRUE(hurt.IsAvailable(player));
	player.health = 80;
	EXPECT_FALSE(hurt.IsAvailable(player));

	EventHolder::EventOption costly;
	costly.goldRequired = 60;
	costly.requiredCards = 5;
	EXPECT_FALSE(costly.IsAvailable(player));
	// Exactly 60 gold meets a requirement of 60, and the deck of 10 already covers the 5 cards
	// asked for.
	player.gold = 60;
	EXPECT_TRUE(costly.IsAvailable(player));

	EventHolder::EventOption bell;
	bell.requiredRelic.emplace_back("Test/Relics/Bell");
	EventHolder::EventOption noBell;
	noBell.dontPossessTheseRelics.emplace_back("Test/Relics/Bell");
	EXPECT_FALSE(bell.IsAvailable(player));
	EXPECT_TRUE(noBell.IsAvailable(player));
	player.relicNames = {"Bell"};
	EXPECT_TRUE(bell.IsAvailable(player));
	EXPECT_FALSE(noBell.IsAvailable(player));
	Resources::Remove("Test/Relics/Bell");
}

// Without the asset the tuning defaults stand in, reported once.
TEST(FastLookUp, SingletonFallsBackToDefaults)
{
	Testing::TempResourceRoot root;
	Engine::LogCapture log(true);
	const FastLookUp *tuning = FastLookUp::singleton();
	ASSERT_NE(tuning, nullptr);
	EXPECT_EQ(tuning->startingPlayerHealth, 80);
	EXPECT_EQ(FastLookUp::singleton(), tuning);
	EXPECT_EQ(log.CountContaining("\"FastLookUp\" is missing"), 1u);

	root.Write("FastLookUp.json", R"({"type": "FastLookUp", "startingPlayerHealth": 72})");
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 72);
}

// The tuning is kept between calls: an asset put in its place, taken away or left out shows at once.
TEST(FastLookUp, SingletonFollowsTheAssetReplacedRemovedOrLeftOut)
{
	Testing::TempResourceRoot root;
	Engine::LogCapture log(true);
	root.Write("FastLookUp.json", R"({"type": "FastLookUp", "startingPlayerHealth": 72})");
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 72);
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 72);
	auto made = std::make_unique<FastLookUp>();
	made->startingPlayerHealth = 60;
	// The added asset hides the file's 72 with 60. Removing it brings the file back, and LeaveOut
	// then hides the file itself, which leaves the default 80.
	Resources::Add(std::string(FastLookUp::PATH), std::move(made));
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 60);
	Resources::Remove(FastLookUp::PATH);
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 72);
	Resources::LeaveOut(std::string(FastLookUp::PATH));
	EXPECT_EQ(FastLookUp::singleton()->startingPlayerHealth, 80);
}
