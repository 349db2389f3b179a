// The compendium "Battle log": its rules over plain records, then the screen built over the shipped
// content and a stored profile: card pages and filters, the bestiary and its "new" marks, the
// achievements' counter and progress, the arrow, and the profile written on closing.
#include "support/SaveFiles.h"

#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/GameAchievements.h"
#include "content/registerContentTypes.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "scenes/BattleLogScene.h"
#include "shell/BattleLog.h"
#include "shell/BattleLogRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace Rivo;
using namespace Rivo::BattleLogRules;

namespace
{

// An app with these options has to be running before content is loaded, which is why the tests
// below create it first.
Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

// Keeps the order in which LoadAll returns the cards. The page tests count on it: index 0 is the
// first slot of page 1 and index 10 the second slot of page 2.
std::vector<const CardBase *> Deck(const char *folder)
{
	std::vector<const CardBase *> cards;
	for (const CardBase *card : Engine::Resources::LoadAll<CardBase>(folder))
		cards.push_back(card);
	return cards;
}

// The id doubles as the name. The order of the conditions is kept and matters, since a later one
// can overwrite the progress written by an earlier one.
GameAchievements Achievement(std::string id, Rarity rarity, std::vector<GameAchievements::GameAchievement> conditions)
{
	GameAchievements a;
	a.achievementId = std::move(id);
	a.achievementName = a.achievementId;
	a.rarity = rarity;
	a.achievements = std::move(conditions);
	return a;
}

// The description is more than text for some types: "run" or "elite" picks which counter is read,
// and an unknown word makes the condition write nothing.
GameAchievements::GameAchievement Condition(AchievementType type, int value, std::string description = "")
{
	GameAchievements::GameAchievement c;
	c.achievementType = type;
	c.value = value;
	c.description = std::move(description);
	return c;
}

} // namespace

TEST(BattleLogRules, PrintedDescriptionJoinsThePiecesWithTheirNumbers)
{
	// Slashes cut the text into pieces, and a piece made of a marker and a number prints the
	// number alone. "Apply /#A4/ poison/#C9/." becomes "Apply 4 poison.", so a #C piece vanishes
	// whole. "Draw/X/cards" shows that a missing space is put in between pieces, and the doubled
	// slashes that empty pieces add nothing.
	const std::pair<const char *, const char *> cases[] = {
	    {"Deal /$6/ damage.", "Deal 6 damage."},
	    {"Gain /&3/ block and /*2/ might", "Gain 3 block and 2 might"},
	    {"Apply /#A4/ poison/#C9/.", "Apply 4 poison."},
	    {"Hit /#B12/ times", "Hit 12 times"},
	    {"Draw/X/cards", "Draw X cards"},
	    {"Deal //$6// damage", "Deal 6 damage"},
	    {"No markup here", "No markup here"},
	    // A marker without a number keeps its piece.
	    {"Costs /$/ or /*x/", "Costs $ or *x"},
	};
	for (const auto &[text, printed] : cases)
		EXPECT_EQ(PrintedDescription(text), printed) << text;
}

TEST(BattleLogRules, CardFiltersPagesAndCounts)
{
	Engine::HeadlessApp app(Quiet());
	RegisterContentTypes();
	const std::vector<const CardBase *> deck = Deck("Cards/Player Cards/1st Deck");
	// Guards the loops below, which would pass without checking a single card if the folder came
	// back empty.
	ASSERT_GT(deck.size(), 9u);

	CardFilters cost3;
	cost3.cost = 3;
	for (const CardBase *card : FilterCards(deck, cost3))
		EXPECT_EQ(card->cardCost, 3);
	// Filters left at their defaults let every card through.
	EXPECT_EQ(FilterCards(deck, CardFilters{}).size(), deck.size());

	// The uncommon filter hides starting and created cards as well as the other rarities.
	CardFilters uncommon;
	uncommon.uncommon = true;
	const auto kept = FilterCards(deck, uncommon);
	EXPECT_FALSE(kept.empty());
	for (const CardBase *card : kept)
		EXPECT_EQ(card->rarity, Rarity::uncommon);

	CardFilters attacks;
	// A type and a rarity together narrow the list: a card has to satisfy both.
	attacks.attack = true;
	attacks.rare = true;
	for (const CardBase *card : FilterCards(deck, attacks))
	{
		EXPECT_TRUE(Attribute::IsNamed(card->cardType.Get(), "Attack"));
		EXPECT_EQ(card->rarity, Rarity::rare);
	}

	// Pages are rounded up, so 20 cards at 9 a page need 3, and an empty list still has one page.
	EXPECT_EQ(PageCount(20, 9), 3);
	EXPECT_EQ(PageCount(18, 9), 2);
	EXPECT_EQ(PageCount(0, 15), 1);
	EXPECT_EQ(Percentage(0, 7), 0);
	// The percentage is cut and not rounded: 2 of 7 is 28.57 and gives 28. A total of 0 gives 0
	// instead of a division by zero.
	EXPECT_EQ(Percentage(2, 7), 28);
	EXPECT_EQ(Percentage(0, 0), 0);
	EXPECT_EQ(GetRarityIndex(Rarity::epic), 3);
	EXPECT_EQ(GetRarityIndex(Rarity::starting), 0);
}

TEST(BattleLogRules, TheBossFilterOnTheLastActLeavesOutTheFinalBoss)
{
	Engine::HeadlessApp app(Quiet());
	RegisterContentTypes();
	std::vector<const Characters *> act5;
	for (const Characters *enemy : Engine::Resources::LoadAll<Characters>("Enemies/Act 5/Scriptables"))
		act5.push_back(enemy);
	// Makes sure the list holds a final boss to leave out; without one the check on the ranks
	// below would prove nothing.
	ASSERT_TRUE(std::any_of(act5.begin(), act5.end(), [](const Characters *e) { return e->rankType == RankType::finalBoss; }));
	const auto bosses = FilterEnemies(act5, false, false, true);
	EXPECT_FALSE(bosses.empty());
	for (const Characters *enemy : bosses)
		EXPECT_EQ(enemy->rankType, RankType::boss);
	// With no flag set there is no filter at all, so the final boss is back in the list.
	EXPECT_EQ(FilterEnemies(act5, false, false, false).size(), act5.size());
}

TEST(BattleLogRules, AchievementProgressByKind)
{
	GameSessionInfo profile;
	profile.appliedBleeding = 12;
	profile.spentGold = 250;
	profile.bossesKilled = 5;
	profile.eEnemiesKilledThisTurn = 2;
	// One entry per character: tab 0 reads 3 and tab 1 reads 7.
	profile.endlessMaxLevel = {3, 7};
	RunValues run;
	// Experience is turned into whole levels. The first character has 1250 / 500 = 2, which
	// against a target of 5 fills 0.4 of the bar.
	run.experience = {1250, 400};
	run.experiencePerLevel = 500;
	run.difficultyLevel = 4;
	run.collectedSouls = 90;
	struct Case
	{
		const char *name;
		GameAchievements::GameAchievement condition;
		int tab;
		// An empty optional means that the rules leave this part of the slot unwritten, which is
		// not the same as writing "0".
		std::optional<std::string> advance, total;
		std::optional<float> fill;
	};
	// Tab 2 is the general one and has no character, so a level condition there gives a total but
	// no advance or fill. Killing all the bosses ignores the condition's value and counts to a
	// fixed 20, so 5 kills fill 0.25. A target of 0 keeps the fill at 0 instead of dividing by it.
	const Case cases[] = {
	    {"level, first character", Condition(AchievementType::level, 5), 0, "2", "5", 0.4f},
	    {"level, general tab", Condition(AchievementType::level, 5), 2, std::nullopt, "5", std::nullopt},
	    {"endless level, second character", Condition(AchievementType::endlessLevel, 10), 1, "7", "10", 0.7f},
	    {"corruption", Condition(AchievementType::corruption, 8), 2, "4", "8", 0.5f},
	    {"boss fight writes nothing", Condition(AchievementType::bossFight, 1), 0, std::nullopt, std::nullopt, std::nullopt},
	    {"bleeding", Condition(AchievementType::bleeding, 24), 2, "12", "24", 0.5f},
	    {"souls of a run", Condition(AchievementType::souls, 100, "run"), 2, "0", "1", 0.0f},
	    {"souls collected", Condition(AchievementType::souls, 100), 2, "90", "100", 0.9f},
	    {"souls, other description", Condition(AchievementType::souls, 100, "x"), 2, std::nullopt, std::nullopt, std::nullopt},
	    {"gold", Condition(AchievementType::gold, 1000), 2, "250", "1000", 0.25f},
	    {"every boss counts to 20", Condition(AchievementType::killAllTheBosses, 3), 2, "5", "20", 0.25f},
	    {"elites in a turn", Condition(AchievementType::killXEnemies, 4, "elite"), 2, "2", "4", 0.5f},
	    {"enemies, other description", Condition(AchievementType::killXEnemies, 4, "x"), 2, std::nullopt, std::nullopt,
	     std::nullopt},
	    {"poison not written yet", Condition(AchievementType::poison, 10), 2, "0", "10", 0.0f},
	    {"another kind", Condition(AchievementType::damageDone, 10), 2, "0", "1", 0.0f},
	    {"a target of 0", Condition(AchievementType::gold, 0), 2, "250", "0", 0.0f},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		const Progress p = AchievementProgress(Achievement("a", Rarity::common, {c.condition}), c.tab, profile, run);
		EXPECT_EQ(p.advance, c.advance);
		EXPECT_EQ(p.total, c.total);
		// This has to stop the test on a mismatch, because the next step dereferences p.fill
		// whenever the case expects a value.
		ASSERT_EQ(p.fill.has_value(), c.fill.has_value());
		if (c.fill)
		{
			EXPECT_NEAR(*p.fill, *c.fill, 1e-5);
		}
	}
	// The last condition that writes wins; without conditions nothing shows.
	const Progress last = AchievementProgress(
	    Achievement("b", Rarity::common, {Condition(AchievementType::gold, 1000), Condition(AchievementType::bossFight, 1),
	                                      Condition(AchievementType::bleeding, 24)}),
	    2, profile, run);
	// Gold writes 250 first, the boss fight leaves that alone, and bleeding then replaces it with
	// 12.
	EXPECT_EQ(last.advance, "12");
	EXPECT_FALSE(AchievementProgress(Achievement("c", Rarity::common, {}), 2, profile, run).fill);
	// No division by a zero experience per level.
	run.experiencePerLevel = 0;
	EXPECT_EQ(AchievementProgress(Achievement("d", Rarity::common, {Condition(AchievementType::level, 5)}), 0, profile, run)
	              .advance,
	          "0");
}

TEST(BattleLogRules, TheArrowTakesTheShortWay)
{
	// Tabs on either side of zero get angles of the same sign, and a number with no place of its
	// own, such as 7, points to 0.
	EXPECT_FLOAT_EQ(ArrowTarget(2), 50);
	EXPECT_FLOAT_EQ(ArrowTarget(-1), -20);
	EXPECT_FLOAT_EQ(ArrowTarget(7), 0);
	EXPECT_FLOAT_EQ(ShortestTurn(0, 50), 50);
	// From 340 to 20 the plain difference is -320, so a full turn is added and the arrow moves 40.
	// From 20 to -50 the difference of -70 is already the short way and stays as it is.
	EXPECT_FLOAT_EQ(ShortestTurn(340, 20), 40);
	EXPECT_FLOAT_EQ(ShortestTurn(20, -50), -70);
	EXPECT_FLOAT_EQ(ShortestTurn(310, 50), 100);
}

namespace
{

// The screen over the shipped content, a stored profile and three achievements made here.
struct Screen
{
	// The profile is made once the content can be read.
	explicit Screen(const std::function<GameSessionInfo()> &profile)
	{
		// The app member is already constructed when this body runs. The types are registered
		// before profile() is called, since the tests load cards and enemies inside that callback.
		RegisterContentTypes();
		Testing::SaveWithoutRun();
		// The profile is stored before the scene is built, so that the screen opens over it.
		GameSessionInfo::SaveData(profile());
		SessionManager::singleton();
		// These are added before Build() so that the screen can list them. "open" needs 100 gold
		// and shares the accursed rarity with "done", while "general" is common and stays out of
		// the accursed counter.
		Engine::Resources::Add("Achievements/Test Open", std::make_unique<GameAchievements>(Achievement(
		                                                     "open", Rarity::accursed, {Condition(AchievementType::gold, 100)})));
		Engine::Resources::Add("Achievements/Test Done",
		                       std::make_unique<GameAchievements>(Achievement("done", Rarity::accursed, {})));
		Engine::Resources::Add("Achievements/Test General",
		                       std::make_unique<GameAchievements>(Achievement("general", Rarity::common, {})));
		BattleLogScene::Build();
		app.Step();
		log = Engine::GameObject::Find("Battle Log")->GetComponent<BattleLog>();
	}
	~Screen()
	{
		// Resources are reached through static calls and are not owned by this struct, so the
		// entries are taken out again to keep them from later tests. The app member is still alive
		// while this body runs.
		for (const char *path : {"Achievements/Test Open", "Achievements/Test Done", "Achievements/Test General"})
			Engine::Resources::Remove(path);
	}

	// Returns the active slots in slot order, as a snapshot: after a page or filter change it has
	// to be called again. An index into the result counts visible slots only.
	std::vector<BattleLogItem *> Shown(const std::vector<Engine::Ref<BattleLogItem>> &slots) const
	{
		std::vector<BattleLogItem *> shown;
		for (const auto &slot : slots)
			if (slot.Get() && slot.Get()->GetGameObject().activeSelf())
				shown.push_back(slot.Get());
		return shown;
	}

	Engine::HeadlessApp app{Quiet()};
	BattleLog *log = nullptr;
};

std::string TextOf(const Engine::Ref<Engine::Text> &text)
{
	return text.Get() ? text.Get()->text() : "<none>";
}

} // namespace

TEST(BattleLog, CardPagesFiltersAndTheDetail)
{
	std::vector<const CardBase *> deck;
	Screen screen(
	    [&]
	    {
		    // The deck is captured by reference and filled while Screen is being constructed, so
		    // the test can use it afterwards.
		    deck = Deck("Cards/Player Cards/1st Deck");
		    GameSessionInfo profile;
		    // Skips the indexing when the deck is too small, so that the assertion after
		    // construction reports it instead of a crash here.
		    if (deck.size() > 10)
			    profile.acquiredcards = {deck[0]->cardName, deck[10]->cardName};
		    return profile;
	    });
	// More than 18 cards means at least three pages, so page 2 is full and is not the last one.
	ASSERT_GT(deck.size(), 18u);
	BattleLog &log = *screen.log;
	ASSERT_EQ(log.cardSlot.size(), 9u);
	EXPECT_EQ(log.rewards.size(), deck.size());

	// Page 1: every slot shown, only the acquired card known; the unacquired ones stay empty.
	auto shown = screen.Shown(log.cardSlot);
	EXPECT_EQ(shown.size(), 9u);
	EXPECT_EQ(shown[0]->card, deck[0]);
	EXPECT_EQ(shown[1]->card, nullptr);
	EXPECT_EQ(TextOf(log.cardEntry), "1");

	// The next page waits for its turn, then shows the card acquired there.
	log.NextCardButton();
	// The page is still the old one after 0.5 seconds and has changed by 1.7, so the test brackets
	// the turn without fixing its exact length.
	screen.app.RunFor(0.5f);
	EXPECT_EQ(log.actualCardPage, 1);
	screen.app.RunFor(1.2f);
	EXPECT_EQ(log.actualCardPage, 2);
	EXPECT_EQ(screen.Shown(log.cardSlot)[1]->card, deck[10]);
	// The buttons wait half a second more.
	log.NextCardButton();
	// The press above came while the buttons were locked. It must be dropped and not queued, so
	// page 2 is still shown long after the lock has ended.
	screen.app.RunFor(0.2f);
	EXPECT_FALSE(log.rightButton.Get()->interactable());
	screen.app.RunFor(2.5f);
	EXPECT_EQ(log.actualCardPage, 2);

	// The last page shows what remains and hides the rest.
	const int pages = PageCount(deck.size(), 9);
	// Writing the page number directly jumps ahead without waiting for each turn; a single press
	// then leads to the last page.
	log.actualCardPage = pages - 1;
	log.NextCardButton();
	screen.app.RunFor(2.5f);
	EXPECT_EQ(log.actualCardPage, pages);
	// With 25 cards there would be 3 pages, and the last would show 25 - 18 = 7 slots.
	EXPECT_EQ(screen.Shown(log.cardSlot).size(), deck.size() - 9 * static_cast<std::size_t>(pages - 1));
	// On the last page a further press neither moves on nor wraps round to the first.
	log.NextCardButton();
	screen.app.RunFor(2.5f);
	EXPECT_EQ(log.actualCardPage, pages);

	// Cost option 4 is cost 3; "All" lifts it. A character switch keeps the filter.
	log.SetCost(4);
	for (const CardBase *card : log.currentFilteredList)
		EXPECT_EQ(card->cardCost, 3);
	log.SetCharacterCards(2);
	EXPECT_EQ(log.cardSlot.size(), 9u);
	// Without this check an empty list would let the loop below pass unseen.
	EXPECT_FALSE(log.currentFilteredList.empty());
	for (const CardBase *card : log.currentFilteredList)
		EXPECT_EQ(card->cardCost, 3);
	log.SetCost(0);
	EXPECT_EQ(log.currentFilteredList.size(), log.rewards.size());
	ASSERT_NE(log.cardCostBox.Get(), nullptr);
	EXPECT_EQ(log.cardCostBox.Get()->options().size(), 7u);

	// The detail of a known card, and of an empty slot.
	log.SetCharacterCards(1);
	// The log stood on its last page before the filters changed. The checks below need it back on
	// page 1 of the first deck, where the first slot holds deck[0].
	BattleLogItem &known = *screen.Shown(log.cardSlot)[0];
	log.ShowinfoCard(known);
	EXPECT_TRUE(log.selectedCard.Get()->activeSelf());
	EXPECT_EQ(TextOf(log.cardCost), std::to_string(deck[0]->cardCost));
	EXPECT_FALSE(TextOf(log.cardDescp).empty());
	// A slash left in the text would mean that the raw markup was shown instead of the printed
	// description.
	EXPECT_EQ(TextOf(log.cardDescp).find('/'), std::string::npos);
	// The second slot is visible but its card was never acquired, so the detail gives way to the
	// sign for no card.
	log.ShowinfoCard(*screen.Shown(log.cardSlot)[1]);
	EXPECT_FALSE(log.selectedCard.Get()->activeSelf());
	EXPECT_TRUE(log.noCardselected.Get()->activeSelf());
}

TEST(BattleLog, TheBestiaryClearsANewMarkAndTheCloseKeepsOtherWrites)
{
	std::vector<const Characters *> act1;
	Screen screen(
	    [&]
	    {
		    for (const Characters *enemy : Engine::Resources::LoadAll<Characters>("Enemies/Act 1/Scriptables"))
			    act1.push_back(enemy);
		    GameSessionInfo profile;
		    if (act1.size() < 2)
			    return profile;
		    // The names are stored in the opposite order to the folder. This shows that a count is
		    // found through the name's place in this list and not through the slot: the second
		    // enemy has 4, the first has no amount.
		    profile.defeatedEnemies = {act1[1]->enemyName, act1[0]->enemyName};
		    profile.defeatedEnemiesAmount = {4}; // shorter than the names: the second counts 0
		    profile.newDeath = {act1[0]->enemyName, act1[1]->enemyName};
		    return profile;
	    });
	ASSERT_GE(act1.size(), 2u);
	BattleLog &log = *screen.log;
	ASSERT_EQ(log.enemySlot.size(), 15u);

	auto shown = screen.Shown(log.enemySlot);
	ASSERT_GE(shown.size(), 2u);
	// Slots follow the folder's order, not the order in which the enemies were defeated.
	EXPECT_EQ(shown[0]->enemy, act1[0]);
	EXPECT_EQ(TextOf(shown[0]->enemyNum), "0"); // numbered from 0
	EXPECT_TRUE(shown[0]->newItem.Get()->activeSelf());

	// Opening the detail is what clears the mark. Both enemies are opened here, so both names are
	// gone from newDeath when the profile is read back below.
	log.ShowInfoEnemy(*shown[0]);
	EXPECT_FALSE(shown[0]->newItem.Get()->activeSelf());
	EXPECT_EQ(TextOf(log.enemiesKilled), "0");
	EXPECT_EQ(TextOf(log.enemyHealth), std::to_string(act1[0]->health));
	log.ShowInfoEnemy(*shown[1]);
	EXPECT_EQ(TextOf(log.enemiesKilled), "4");
	// An unknown slot.
	if (shown.size() > 2 && !shown[2]->enemy)
	{
		log.ShowInfoEnemy(*shown[2]);
		EXPECT_TRUE(log.unknownEnemySign.Get()->activeSelf());
		EXPECT_TRUE(log.unknownTooltip.Get()->activeSelf());
	}

	// Another writer while the screen is open; the close adds only the cleared marks.
	GameSessionInfo::Change([](GameSessionInfo &p) { p.spentGold = 77; });
	log.ShowMainScreen();
	const GameSessionInfo stored = GameSessionInfo::LoadData();
	// This value was written after the screen had opened. It would be lost if closing saved the
	// screen's older copy of the whole profile.
	EXPECT_EQ(stored.spentGold, 77);
	EXPECT_TRUE(stored.newDeath.empty());

	// A bestiary filter that matches nothing is one empty page.
	log.SetCurrentAct(9);
	EXPECT_TRUE(log.currentEnemiesList.empty());
	log.NextEnemyButton();
	EXPECT_EQ(log.actualEnemyPage, 1);
	EXPECT_TRUE(screen.Shown(log.enemySlot).empty());
}

// The bestiary's detail shows an enemy's lore in the chosen language.
TEST(BattleLog, TheBestiaryShowsTheLoreInTheChosenLanguage)
{
	const Characters *kodama = nullptr;
	Screen screen(
	    [&]
	    {
		    kodama = Engine::Resources::Load<Characters>("Enemies/Act 1/Scriptables/Kodama Sprout");
		    GameSessionInfo profile;
		    if (kodama)
			    profile.defeatedEnemies = {kodama->enemyName};
		    return profile;
	    });
	ASSERT_NE(kodama, nullptr);
	const auto shown = screen.Shown(screen.log->enemySlot);
	// The slot is found by its pointer, so it must refer to the same loaded object that the
	// callback got.
	const auto slot = std::find_if(shown.begin(), shown.end(), [&](BattleLogItem *item) { return item->enemy == kodama; });
	ASSERT_NE(slot, shown.end());
	const std::string key = "L_Enemy_KodamaSprout_Lore";
	std::map<std::string, std::string> lore;
	for (const char *locale : {"en", "ja", "es"})
	{
		ASSERT_TRUE(Engine::Localization::SelectLocale(locale));
		// The detail is filled again after each change of locale, and the text is kept per
		// language for the comparisons below.
		screen.log->ShowInfoEnemy(**slot);
		lore[locale] = TextOf(screen.log->enemyDescription);
		EXPECT_NE(lore[locale], key) << locale; // a missing entry shows its key
		EXPECT_EQ(lore[locale], Engine::Localization::GetString("vandraLocalization", key)) << locale;
	}
	EXPECT_EQ(lore["en"], "A tree spirit no taller than a lantern; it rattles its leaves at intruders.");
	EXPECT_NE(lore["ja"], lore["en"]);
	EXPECT_NE(lore["es"], lore["en"]);
	// The chosen locale is static state that outlives the screen, so English is put back for the
	// tests that follow.
	Engine::Localization::SelectLocale("en");
}

TEST(BattleLog, AchievementCounterTabsAndTheArrow)
{
	Screen screen(
	    []
	    {
		    GameSessionInfo profile;
		    profile.achievements = {"done"};
		    profile.spentGold = 40;
		    return profile;
	    });
	BattleLog &log = *screen.log;
	EXPECT_EQ(TextOf(log.achievProgress), "1");
	// The total is read from the list because shipped achievements may add to the two made here.
	EXPECT_EQ(TextOf(log.achievTotal), std::to_string(log.accursedAchievements.size()));
	screen.app.Step();
	// The open one shows its progress, the unlocked one hides its bar.
	const Engine::Transform *content = log.achievementContent.Get();
	ASSERT_NE(content, nullptr);
	bool sawOpen = false;
	for (std::size_t i = 0; i < content->ChildCount(); ++i)
	{
		const BattleLogItem *slot = content->GetChild(i)->GetGameObject().GetComponent<BattleLogItem>();
		// The slots are searched by id, since their place among the shipped achievements is not
		// fixed.
		if (slot->achievement.achievementId == "open")
		{
			sawOpen = true;
			EXPECT_EQ(TextOf(slot->advance), "40");
			EXPECT_EQ(TextOf(slot->total), "100");
			EXPECT_NEAR(slot->slider.Get()->fillAmount, 0.4f, 1e-5);
			EXPECT_TRUE(slot->hidden.Get()->activeSelf());
		}
		if (slot->achievement.achievementId == "done")
		{
			EXPECT_FALSE(slot->progressBar.Get()->activeSelf());
		}
	}
	// Shows that the loop really met the open achievement; otherwise its checks would have been
	// skipped in silence.
	EXPECT_TRUE(sawOpen);
	log.ShowAchievement(2);
	EXPECT_EQ(TextOf(log.currentCharacter), "General");
	log.ShowAchievement(7); // nothing
	EXPECT_EQ(TextOf(log.currentCharacter), "General");

	// A turn takes half a second; a new one replaces the running one.
	log.RotateArrow(2);
	screen.app.RunFor(0.2f);
	// At 0.2 seconds the first turn is still under way. If it went on beside the new one, the
	// arrow would not settle at the second target.
	log.RotateArrow(-2);
	screen.app.RunFor(0.7f);
	float angle = log.arrow.Get()->LocalEulerAngles().z;
	// Euler angles may read from 0 to 360, so a turn to -50 can come back as 310; subtracting 360
	// makes it comparable.
	if (angle > 180)
		angle -= 360;
	EXPECT_NEAR(angle, -50, 0.01);
}
