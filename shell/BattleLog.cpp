/*
 * Shows relics, cards, enemies and achievements from the loaded resources, revealing those the
 * player's profile has unlocked. Start reads the profile and builds the full lists; the filter
 * methods then derive a shorter list from a full one and show its first page. Cards and enemies
 * are written page by page into fixed slots, while relics and achievements get an instance each. A
 * slot keeps the entry it shows, and the info methods read it back when the slot is picked. Enemy
 * marks cleared on the way gather in lookedAt until ShowMainScreen writes them to the stored
 * profile.
 */
#include "shell/BattleLog.h"

#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentArt.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"
#include "shell/RelicUI.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *SCENE = "Battle log";
const char *const ACT_FOLDERS[5] = {"Enemies/Act 1/Scriptables", "Enemies/Act 2/Scriptables", "Enemies/Act 3/Scriptables",
                                    "Enemies/Act 4/Scriptables", "Enemies/Act 5/Scriptables"};

// A text that is not set is skipped, so callers can fill optional labels without testing each one.
void SetText(const Engine::Ref<Engine::Text> &text, const std::string &value)
{
	if (Engine::Text *t = text.Get())
		t->SetText(value);
}

bool Contains(const std::vector<std::string> &list, const std::string &name)
{
	return std::find(list.begin(), list.end(), name) != list.end();
}

void DestroyChildren(Engine::Transform *parent)
{
	if (!parent)
		return;
	// Runs from the last child to the first, so the remaining indices hold even if a child leaves
	// the list at once. The test before the decrement also keeps the unsigned counter from
	// wrapping when there are no children.
	for (std::size_t i = parent->ChildCount(); i-- > 0;)
		if (Engine::Transform *child = parent->GetChild(i))
			Engine::Destroy(&child->GetGameObject());
}

void ShowAll(const std::vector<Engine::Ref<Engine::GameObject>> &objects, bool state)
{
	for (const auto &object : objects)
		Engine::SetActive(object, state);
}

// The slots among a container's children, in order.
std::vector<Engine::Ref<BattleLogItem>> Slots(Engine::Transform *content)
{
	// Children without a BattleLogItem are left out, so an index here is a position on the page
	// and not a child index.
	std::vector<Engine::Ref<BattleLogItem>> slots;
	if (!content)
		return slots;
	for (std::size_t i = 0; i < content->ChildCount(); ++i)
		if (BattleLogItem *item = content->GetChild(i)->GetGameObject().GetComponent<BattleLogItem>())
			slots.emplace_back(*item);
	return slots;
}

// The toggle changes without notifying its listeners, so resetting a page does not act like the
// player picking a slot.
void SetToggle(BattleLogItem &item, bool on)
{
	if (Engine::Toggle *toggle = item.GetGameObject().GetComponent<Engine::Toggle>())
		toggle->SetWithoutNotify(on);
}

void SetSprite(const Engine::Ref<Engine::Image> &image, const Engine::Sprite *sprite)
{
	if (Engine::Image *i = image.Get())
		i->sprite = sprite;
}

} // namespace

void BattleLog::Start()
{
	// 1. The mobile layout always runs; the profile is read once.
	mobileDevice = true;
	// Read before anything is shown, since the relics, cards, enemies and achievements below are
	// all compared with this copy of the profile.
	gameSessionInfo = GameSessionInfo::LoadData();

	// 2. The relic book, numbered from 1.
	relicRewards.clear();
	// Empty results are dropped here, so the code below can use each pointer without a test and
	// the numbering has no gaps.
	for (const RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
		if (relic)
			relicRewards.push_back(relic);
	if (Engine::Transform *content = relicContent.Get(); content && relicTemplate.IsSet())
		for (std::size_t i = 0; i < relicRewards.size(); ++i)
		{
			const RelicHolder &relic = *relicRewards[i];
			Engine::GameObject &icon = Engine::Instantiate(relicTemplate, content);
			RelicUI *ui = icon.GetComponent<RelicUI>();
			if (!ui)
				continue;
			// The number comes from the place in the whole list, so a relic keeps it whether or
			// not it has been acquired.
			SetText(ui->number, std::to_string(i + 1));
			ui->numberText = std::to_string(i + 1);
			if (Contains(gameSessionInfo.acquiredRelics, relic.name))
			{
				// The texts are stored in the RelicUI already translated; ShowSelectedRelic later
				// copies them without another lookup.
				SetSprite(ui->image, ContentArt::Sprite(relic.icon));
				ui->name = relic.nameKey.empty() ? relic.name : Lookup(relic.nameKey, relic.name);
				ui->relicDesc = relic.pasiveKey.empty() ? relic.relicDesc : Lookup(relic.pasiveKey, relic.relicDesc);
				if (Engine::Image *image = ui->image.Get())
					image->GetGameObject().SetActive(true);
				Engine::SetActive(ui->notAcquiredImage, false);
			}
			else
			{
				if (Engine::Image *image = ui->image.Get())
					image->GetGameObject().SetActive(false);
				Engine::SetActive(ui->notAcquiredImage, true);
			}
			icon.SetActive(true);
		}

	// 3. The card library, and the cost options.
	LoadCards();
	// The page code reads the filtered list and not rewards, so it must be filled before the first
	// ShowCards.
	currentFilteredList = rewards;
	ShowCards(1);
	// The order matters to SetCost, which subtracts 1 from the position: "All" at 0 becomes -1 and
	// "2" at 3 becomes cost 2.
	cardFilterOptions = {Lookup("All", "All"), "0", "1", "2", "3", "4", "5"};
	if (Engine::Dropdown *box = cardCostBox.Get())
		box->AddOptions(cardFilterOptions);

	// 4. The bestiary.
	for (int act = 0; act < 5; ++act)
	{
		// Acts are stored from 0 but chosen from 1: act 3 lies in acts[2].
		acts[act].clear();
		for (const Characters *enemy : Engine::Resources::LoadAll<Characters>(ACT_FOLDERS[act]))
			if (enemy)
				acts[act].push_back(enemy);
	}
	enemySlot = Slots(enemyContent.Get());
	currentEnemiesList = acts[0];
	ShowEnemies(1);

	// 5. The achievements, the Accursed's first.
	LoadAchievements();
	ShowAchievement(0);

	// 6. The mobile layout.
	Engine::SetActive(normalPanel, false);
	Engine::SetActive(mobilePanel, true);
	// Loops over the addresses of the two members, so the references themselves are not copied.
	for (const auto *filter : {&enemiesFilter, &filterCards})
		if (Engine::GameObject *object = filter->Get())
			object->GetTransform().SetLocalScale(Engine::Vector3(2, 2, 2));
	ShowAll(ObjectsTohide, false);
	ShowAll(ObjectsToShow, true);
}

std::string BattleLog::Lookup(const std::string &key, const std::string &fallback)
{
	return LocalizationUtility::Localize(localization.Get(), key, fallback);
}

void BattleLog::UnloadBattleLog()
{
	Engine::SceneManager::UnloadSceneAsync(SCENE);
}

void BattleLog::ShowMainScreen()
{
	// What others wrote while the compendium was open stays: only the cleared marks go in.
	if (!lookedAt.empty())
	{
		// Works on a copy of the names gathered by ShowInfoEnemy. Change hands the lambda a
		// profile to edit and returns the one kept here from then on.
		const std::vector<std::string> cleared = lookedAt;
		gameSessionInfo = GameSessionInfo::Change(
		    [&cleared](GameSessionInfo &profile)
		    {
			    std::erase_if(profile.newDeath, [&](const std::string &name) { return Contains(cleared, name); });
		    });
		// Emptied after the write, so a second call without newly viewed enemies does not change
		// the profile again.
		lookedAt.clear();
	}
	if (MainManager *title = SessionManager::singleton().main.Get())
		title->ShowMainScreen(true);
}

void BattleLog::ShowSelectedRelic(RelicUI &rui)
{
	SetText(relicName, rui.name);
	SetText(relicDescp, rui.relicDesc);
	SetText(relicNumber, rui.numberText);
}

// Replaces the full card list for selectedChar, where 1 is the Accursed and any other value the
// Huntress. The filtered list still holds the previous cards afterwards, so the caller must
// rebuild it before showing a page.
void BattleLog::LoadCards()
{
	const bool accursed = selectedChar == 1;
	SetText(characterName, Lookup(accursed ? "L_TheAccursed" : "L_TheHuntress", accursed ? "The Accursed" : "The Huntress"));
	rewards.clear();
	for (const CardBase *card :
	     Engine::Resources::LoadAll<CardBase>(accursed ? "Cards/Player Cards/1st Deck" : "Cards/Player Cards/2nd Deck"))
		if (card)
			rewards.push_back(card);
	// The slots are the same for every character: collected once.
	if (cardSlot.empty())
		cardSlot = Slots(cardContent.Get());
}

// Shows one page, counted from 1, in two passes: the first blanks every slot and drops the
// selection, the second fills the slots the page needs. Without the first pass a slot could keep
// the card or rarity mark of the page before.
void BattleLog::ShowCards(int page)
{
	actualCardPage = page;
	for (const auto &ref : cardSlot)
		if (BattleLogItem *slot = ref.Get())
		{
			Engine::SetActive(slot->cardObject, false);
			slot->card = nullptr;
			slot->enemy = nullptr;
			SetSprite(slot->itemImage, nullptr);
			// At most the first three children are rarity marks to hide; a container with fewer is
			// handled by the min.
			if (Engine::Transform *marks = slot->rarity.Get())
				for (std::size_t i = 0; i < std::min<std::size_t>(3, marks->ChildCount()); ++i)
					marks->GetChild(i)->GetGameObject().SetActive(false);
			SetToggle(*slot, false);
			slot->GetGameObject().SetActive(true);
		}
	Engine::SetActive(selectedCard, false);
	Engine::SetActive(noCardselected, true);
	ShowAll(cardType, false);
	// The mark at index 3 stands for no selected card; the others are chosen by card type in
	// ShowinfoCard.
	if (cardType.size() > 3)
		Engine::SetActive(cardType[3], true);

	// Widened before multiplying so the product cannot overflow an int. With 8 cards a page, page
	// 3 starts at index 16.
	const long long first = static_cast<long long>(cardsPerPage) * (page - 1);
	Engine::Debug::Log("Card initial pos: " + std::to_string(first));
	for (int j = 0; j < cardsPerPage && static_cast<std::size_t>(j) < cardSlot.size(); ++j)
	{
		BattleLogItem *slot = cardSlot[static_cast<std::size_t>(j)].Get();
		if (!slot)
			continue;
		const long long index = first + j;
		if (index < 0 || index >= static_cast<long long>(currentFilteredList.size()))
		{
			// Past the end of the list the slot disappears. A card not yet acquired leaves its
			// slot visible but blank, with a null card.
			slot->GetGameObject().SetActive(false);
			continue;
		}
		const CardBase *card = currentFilteredList[static_cast<std::size_t>(index)];
		if (!Contains(gameSessionInfo.acquiredcards, card->cardName))
			continue;
		slot->card = card;
		SetSprite(slot->itemImage, ContentArt::Sprite(card->sprite));
		Engine::SetActive(slot->cardObject, true);
		// Uncommon takes mark 1, rare takes mark 2, and any other rarity falls to mark 0.
		const int mark = card->rarity == Rarity::uncommon ? 1 : card->rarity == Rarity::rare ? 2 : 0;
		if (Engine::Transform *marks = slot->rarity.Get(); marks && static_cast<std::size_t>(mark) < marks->ChildCount())
			marks->GetChild(static_cast<std::size_t>(mark))->GetGameObject().SetActive(true);
	}
	SetText(cardEntry, std::to_string(page));
}

// Filters the full list and not the last result, so switching a filter off brings its cards back.
// It returns to page 1 because the shorter list may not reach the page shown before.
void BattleLog::FilterCards()
{
	currentFilteredList = BattleLogRules::FilterCards(rewards, filters);
	ShowCards(1);
}

void BattleLog::SetCharacterCards(int character)
{
	// Must be set before LoadCards, which picks the deck and the title by it.
	selectedChar = character;
	Engine::SetActive(selectedCard, false);
	Engine::SetActive(noCardselected, true);
	ShowAll(cardType, false);
	if (cardType.size() > 3)
		Engine::SetActive(cardType[3], true);
	LoadCards();
	// The filters stay set, so they apply to the new character's cards too.
	FilterCards();
}

// Each call flips one flag, so a second call with the same number undoes the first. Other numbers
// leave the flags alone and only rebuild the list.
void BattleLog::SetRarity(int filter)
{
	if (filter == 1)
		filters.common = !filters.common;
	else if (filter == 2)
		filters.uncommon = !filters.uncommon;
	else if (filter == 3)
		filters.rare = !filters.rare;
	FilterCards();
}

void BattleLog::SetCost(int value)
{
	// The value is a position in cardFilterOptions: 0 gives -1 for "All", and 1 gives cost 0.
	filters.cost = value - 1;
	FilterCards();
}

// Flips one type flag per call, in the same way as SetRarity.
void BattleLog::SetType(int filter)
{
	if (filter == 1)
		filters.attack = !filters.attack;
	else if (filter == 2)
		filters.skill = !filters.skill;
	else if (filter == 3)
		filters.status = !filters.status;
	FilterCards();
}

void BattleLog::PreviousCardButton()
{
	// Presses during a turn are dropped, as a second routine would step the page again while the
	// first is still waiting.
	if (actualCardPage == 1 || turning)
		return;
	// The animation is optional: without a parent or template the pointer stays null and the page
	// still turns.
	Engine::GameObject *animation = nullptr;
	if (Engine::Transform *parent = pages.Get(); parent && leftPageTurn.IsSet())
		animation = &Engine::Instantiate(leftPageTurn, parent);
	StartRoutine(TurnPage(-1, animation));
}

void BattleLog::NextCardButton()
{
	// The limit comes from the filtered list, so it moves with the filters.
	if (actualCardPage >= BattleLogRules::PageCount(currentFilteredList.size(), cardsPerPage) || turning)
		return;
	Engine::GameObject *animation = nullptr;
	if (Engine::Transform *parent = pages.Get(); parent && rightPageTurn.IsSet())
		animation = &Engine::Instantiate(rightPageTurn, parent);
	StartRoutine(TurnPage(1, animation));
}

// Swaps the cards partway through the animation: after 0.5 seconds going back and 1.5 going
// forward. The buttons return 0.5 seconds later and the animation goes after another 0.4, which
// makes 1.4 seconds in all for a step back and 2.4 for a step forward.
Engine::Routine BattleLog::TurnPage(int step, Engine::GameObject *animation)
{
	// The object is kept through a Ref across the waits and asked for again at the end, since the
	// raw pointer may no longer be valid by then.
	const Engine::Ref<Engine::GameObject> shown = animation ? Engine::Ref<Engine::GameObject>(*animation) : Engine::Ref<Engine::GameObject>();
	turning = true;
	for (const auto *button : {&leftButton, &rightButton})
		if (Engine::Button *b = button->Get())
			b->SetInteractable(false);
	co_await Engine::Wait(step < 0 ? 0.5f : 1.5f);
	ShowCards(actualCardPage + step);
	co_await Engine::Wait(0.5f);
	for (const auto *button : {&leftButton, &rightButton})
		if (Engine::Button *b = button->Get())
			b->SetInteractable(true);
	// Cleared before the last wait, so the next turn can begin while the old animation is still on
	// screen.
	turning = false;
	co_await Engine::Wait(0.4f);
	if (Engine::GameObject *object = shown.Get())
		Engine::Destroy(object);
}

std::string BattleLog::Description(const CardBase &card)
{
	std::string text = card.cardDesc;
	// A translation is looked up when this object carries a LocalizationUtility and the card has a
	// key; otherwise the card's own text is used. Both go through PrintedDescription.
	if (GetGameObject().GetComponent<LocalizationUtility>() && !card.descripKey.empty())
		text = Lookup(card.descripKey, card.cardDesc);
	return BattleLogRules::PrintedDescription(text);
}

void BattleLog::ShowinfoCard(BattleLogItem &item)
{
	const CardBase *card = item.card;
	// ShowCards leaves the card null for blank slots, so picking one brings up the sign for no
	// selection.
	if (!card)
	{
		Engine::SetActive(selectedCard, false);
		Engine::SetActive(noCardselected, true);
		if (cardType.size() > 3)
			Engine::SetActive(cardType[3], true);
		return;
	}
	const std::string name = card->nameKey.empty() ? card->cardName : Lookup(card->nameKey, card->cardName);
	SetText(cardName, name);
	SetText(cardCost, std::to_string(card->cardCost));
	SetText(cardDescp, Description(*card));
	SetSprite(cardImage, ContentArt::Sprite(card->sprite));
	Engine::SetActive(selectedCard, true);
	Engine::SetActive(noCardselected, false);
	ShowAll(cardType, false);
	// The index is checked against the list, so a scene with fewer marks shows none for that type.
	const std::size_t mark = static_cast<std::size_t>(BattleLogRules::TypeMark(*card));
	if (mark < cardType.size())
		Engine::SetActive(cardType[mark], true);
	if (RelicUI *art = artCard.Get())
	{
		SetSprite(art->image, ContentArt::Sprite(card->sprite));
		SetText(art->nameText, name);
	}
}

// Works like ShowCards: all slots are reset, then the page is filled. A defeated enemy gets its
// picture and, while its name is in newDeath, the new mark; an undefeated one keeps a blank slot
// with a null enemy but still gets its number.
void BattleLog::ShowEnemies(int page)
{
	actualEnemyPage = page;
	for (const auto &ref : enemySlot)
		if (BattleLogItem *slot = ref.Get())
		{
			slot->enemy = nullptr;
			SetSprite(slot->itemImage, nullptr);
			Engine::SetActive(slot->cardObject, false);
			SetToggle(*slot, false);
			slot->GetGameObject().SetActive(true);
			Engine::SetActive(slot->newItem, false);
		}
	// The figure belongs to the enemy picked before, and a new page has no selection yet.
	DestroyChildren(enemyGraphic.Get());

	const long long first = static_cast<long long>(enemiesPerPage) * (page - 1);
	Engine::Debug::Log("Card initial pos: " + std::to_string(first));
	for (int j = 0; j < enemiesPerPage && static_cast<std::size_t>(j) < enemySlot.size(); ++j)
	{
		BattleLogItem *slot = enemySlot[static_cast<std::size_t>(j)].Get();
		if (!slot)
			continue;
		const long long index = first + j;
		if (index < 0 || index >= static_cast<long long>(currentEnemiesList.size()))
		{
			slot->GetGameObject().SetActive(false);
			continue;
		}
		const Characters *enemy = currentEnemiesList[static_cast<std::size_t>(index)];
		if (Contains(gameSessionInfo.defeatedEnemies, enemy->enemyName))
		{
			slot->enemy = enemy;
			SetSprite(slot->itemImage, ContentArt::Sprite(enemy->bestiaryImage));
			Engine::SetActive(slot->cardObject, true);
			Engine::SetActive(slot->newItem, Contains(gameSessionInfo.newDeath, enemy->enemyName));
		}
		// Numbered by position in the list, from 0.
		SetText(slot->enemyNum, std::to_string(index));
	}
	SetText(enemyEntry, std::to_string(page));
}

void BattleLog::FilterEnemies()
{
	// An act outside 1 to 5 leaves the list empty, which hides all the slots. Starting again from
	// the act's full list lets a filter that is switched off restore its enemies.
	currentEnemiesList.clear();
	if (currentAct >= 1 && currentAct <= 5)
		currentEnemiesList = acts[currentAct - 1];
	currentEnemiesList = BattleLogRules::FilterEnemies(currentEnemiesList, commonEnemy, elite, boss);
	ShowEnemies(1);
}

void BattleLog::SetCurrentAct(int act)
{
	currentAct = act;
	FilterEnemies();
}

void BattleLog::SetEnemyType(int filter)
{
	// Each call flips one rank flag, so the same number given twice restores the earlier list.
	if (filter == 1)
		commonEnemy = !commonEnemy;
	else if (filter == 2)
		elite = !elite;
	else if (filter == 3)
		boss = !boss;
	FilterEnemies();
}

void BattleLog::PreviousEnemyButton()
{
	if (actualEnemyPage > 1)
		ShowEnemies(actualEnemyPage - 1);
}

void BattleLog::NextEnemyButton()
{
	if (actualEnemyPage < BattleLogRules::PageCount(currentEnemiesList.size(), enemiesPerPage))
		ShowEnemies(actualEnemyPage + 1);
}

void BattleLog::ShowInfoEnemy(BattleLogItem &item)
{
	Engine::SetActive(unknownEnemySign, false);
	ShowAll(tooltipObjects, false);
	DestroyChildren(enemyGraphic.Get());
	// The number is copied from the slot before the enemy is tested, so an unknown enemy shows its
	// number too.
	if (Engine::Text *number = item.enemyNum.Get())
		SetText(enemyNum, number->text());
	const Characters *enemy = item.enemy;
	// A null enemy means it has not been defeated: the details are emptied and the unknown signs
	// take their place.
	if (!enemy)
	{
		SetText(enemyName, "");
		Engine::SetActive(unknownEnemySign, true);
		for (const auto *text : {&enemiesKilled, &enemyAct, &enemyType, &enemyHealth, &enemyDescription})
			SetText(*text, "");
		SetSprite(enemyActImg, nullptr);
		ShowAll(tooltipObjects, false);
		Engine::SetActive(unknownTooltip, true);
		return;
	}
	// The figure: the enemy's art (its battle model is a world figure, not a canvas one).
	if (Engine::Transform *parent = enemyGraphic.Get())
	{
		Engine::GameObject &figure = Engine::GameObject::Create("Figure", parent->GetGameObject());
		Engine::RectTransform &rect = figure.AddComponent<Engine::RectTransform>();
		// The figure is centred in its parent and takes the parent's sizeDelta; preserveAspect
		// then fits the picture without stretching it.
		if (const auto *area = parent->GetGameObject().GetComponent<Engine::RectTransform>())
			rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, area->sizeDelta());
		figure.AddComponent<Engine::Image>(
		    [&](Engine::Image &image)
		    {
			    image.sprite = ContentArt::Sprite(enemy->bestiaryImage);
			    image.preserveAspect = true;
			    // The picture takes no pointer hits, so it does not block controls behind it.
			    image.raycastTarget = false;
		    });
	}
	if (!enemy->enemyName.empty())
		SetText(enemyName, enemy->nameKey.empty() ? enemy->enemyName : Lookup(enemy->nameKey, enemy->enemyName));
	if (Contains(gameSessionInfo.newDeath, enemy->enemyName))
	{
		// The mark goes at once from the slot and from the profile in memory, so it does not
		// return when the page is shown again. The stored profile follows in ShowMainScreen
		// through lookedAt, which holds each name once.
		Engine::SetActive(item.newItem, false);
		std::erase(gameSessionInfo.newDeath, enemy->enemyName);
		if (!Contains(lookedAt, enemy->enemyName))
			lookedAt.push_back(enemy->enemyName);
	}
	SetText(enemiesKilled, std::to_string(BattleLogRules::KillsOf(gameSessionInfo, enemy->enemyName)));
	const int act = BattleLogRules::ActOf(*enemy, acts);
	const std::vector<std::string> &actKeys = SessionManager::singleton().actNameKeys;
	// The cast also covers an act of 0: 0 - 1 becomes a huge unsigned number and fails the size
	// test, so one comparison guards both ends.
	if (localization.Get() && static_cast<std::size_t>(act - 1) < actKeys.size())
		SetText(enemyAct, Lookup(actKeys[static_cast<std::size_t>(act - 1)], std::to_string(act)));
	if (static_cast<std::size_t>(act - 1) < actImage.size())
		SetSprite(enemyActImg, actImage[static_cast<std::size_t>(act - 1)]);
	const char *rankNames[] = {"common", "elite", "boss", "finalBoss"};
	const char *rankKeys[] = {"Common", "Elite", "Boss", "Boss"};
	// Keeps the rank inside the two four-entry tables; ranks 2 and 3 share the key "Boss".
	const int rank = std::clamp(static_cast<int>(enemy->rankType), 0, 3);
	// The rank keys read as their own English text, so the lookup is asked directly.
	LocalizationUtility *lookup = localization.Get();
	SetText(enemyType, lookup ? lookup->GetString(rankKeys[rank]) : std::string(rankNames[rank]));
	SetText(enemyHealth, std::to_string(enemy->health));
	if (!enemy->enemyLore.empty() && localization.Get() && !enemy->enemyLore.front().empty())
	{
		// The lore entry may be the text itself; its key then follows the name's ("_Name" to "_Lore").
		const std::string &lore = enemy->enemyLore.front();
		std::string loreKey = enemy->nameKey;
		// Both endings have five characters: "L_Wolf_Name" becomes "L_Wolf_Lore".
		if (loreKey.ends_with("_Name"))
			loreKey.replace(loreKey.size() - 5, 5, "_Lore");
		// The inner lookup supplies the fallback of the outer one. The entry is tried as a key
		// first, then the key made from the name, and last the entry is shown as it stands.
		SetText(enemyDescription, Lookup(lore, Lookup(loreKey, lore)));
	}
	ShowAll(tooltipObjects, true);
	Engine::SetActive(unknownTooltip, false);
}

void BattleLog::ActivateTooltipComponents()
{
	ShowAll(tooltipObjects, true);
}

// Moves a button behind all its siblings in order. SetButtonOrgPosition undoes this by using the
// list index as the sibling index, so bestiaryButtons must be in the same order as the siblings.
void BattleLog::SetButtonPosition(int buttonPos)
{
	if (buttonPos >= 0 && static_cast<std::size_t>(buttonPos) < bestiaryButtons.size())
		if (Engine::RectTransform *button = bestiaryButtons[static_cast<std::size_t>(buttonPos)].Get())
			button->SetAsLastSibling();
}

void BattleLog::SetButtonOrgPosition(int buttonPos)
{
	if (buttonPos >= 0 && static_cast<std::size_t>(buttonPos) < bestiaryButtons.size())
		if (Engine::RectTransform *button = bestiaryButtons[static_cast<std::size_t>(buttonPos)].Get())
			button->SetSiblingIndex(buttonPos);
}

void BattleLog::RotateArrow(int id)
{
	// A new turn replaces the one still running.
	StopRoutine(arrowTurn);
	arrowTurn = StartRoutine(TurnArrow(BattleLogRules::ArrowTarget(id)));
}

// Turns the arrow from its current angle to the target over 1 / rotationSpeed seconds, so a speed
// of 2 takes half a second.
Engine::Routine BattleLog::TurnArrow(float target)
{
	Engine::RectTransform *pointer = arrow.Get();
	if (!pointer)
		co_return;
	// The arrow is asked for again each frame through this Ref, and the routine ends if it has
	// gone.
	const Engine::Ref<Engine::RectTransform> bound(*pointer);
	const float start = pointer->LocalEulerAngles().z;
	// Interpolating by a signed turn instead of between the two angles avoids going the long way
	// round past 360. From 90 with a turn of -60, the halfway angle is 60.
	const float turn = BattleLogRules::ShortestTurn(start, target);
	float t = 0;
	while (true)
	{
		co_await Engine::NextFrame();
		Engine::RectTransform *a = bound.Get();
		if (!a)
			co_return;
		t += Engine::Time::deltaTime() * rotationSpeed;
		if (t >= 1)
		{
			// The last step sets the target itself, so rounding and a long final frame leave no
			// error in the angle.
			a->SetLocalEulerAngles({0, 0, target});
			co_return;
		}
		a->SetLocalEulerAngles({0, 0, start + turn * std::clamp(t, 0.0f, 1.0f)});
	}
}

void BattleLog::LoadAchievements()
{
	accursedAchievements.clear();
	huntressAchievements.clear();
	generalAchievements.clear();
	for (const GameAchievements *definition : Engine::Resources::LoadAll<GameAchievements>(GameAchievements::FOLDER))
	{
		if (!definition)
			continue;
		// The unlocked flag is set on a copy, so the loaded definition is not changed by one
		// profile's progress.
		GameAchievements copy = *definition;
		// General is the default; the rarity value moves an achievement to one of the two
		// characters, together with the profile list that tells whether it is unlocked.
		const std::vector<std::string> *unlocked = &gameSessionInfo.generalAchievements;
		std::vector<GameAchievements> *list = &generalAchievements;
		if (copy.rarity == Rarity::accursed)
		{
			unlocked = &gameSessionInfo.achievements;
			list = &accursedAchievements;
		}
		else if (copy.rarity == Rarity::hauntress)
		{
			unlocked = &gameSessionInfo.achievementsChar2;
			list = &huntressAchievements;
		}
		if (Contains(*unlocked, copy.achievementId))
		{
			copy.unlocked = true;
			Engine::Debug::Log("DESBLOQUEADO :" + copy.achievementId);
		}
		list->push_back(std::move(copy));
	}
	Engine::Debug::Log("ELIMINATE SHOGUN :");
	for (const bool eliminated : gameSessionInfo.eliminateShogun)
		Engine::Debug::Log(std::string("DESBLOQUEADO :") + (eliminated ? "True" : "False"));
}

const std::vector<GameAchievements> &BattleLog::TabList(int tab) const
{
	// Any tab other than 0 and 1 gives the general list; ShowAchievement turns away numbers
	// outside 0 to 2 before asking.
	return tab == 0 ? accursedAchievements : tab == 1 ? huntressAchievements : generalAchievements;
}

// Rebuilds the tab from nothing: old entries and rewards are destroyed, each achievement gets an
// instance, and the totals follow from the same pass. Locked ones are compared with the profile
// and the current run's values to show how far they have come.
void BattleLog::ShowAchievement(int tab)
{
	if (tab < 0 || tab > 2)
		return;
	shownTab = tab;
	DestroyChildren(achievementContent.Get());
	DestroyChildren(achievementRewards.Get());
	const std::vector<GameAchievements> &list = TabList(tab);
	const SessionManager &run = SessionManager::singleton();
	BattleLogRules::RunValues values;
	values.experience = run.experience;
	// Without a FastLookUp the experience per level keeps the default of RunValues.
	if (const FastLookUp *lookUp = FastLookUp::singleton())
		values.experiencePerLevel = lookUp->experiencePerLevel;
	values.difficultyLevel = run.difficultyLevel;
	values.collectedSouls = run.collectedSouls;
	int unlocked = 0;
	for (std::size_t i = 0; i < list.size(); ++i)
	{
		const GameAchievements &achievement = list[i];
		if (!achievementContent.Get() || !achievementTemplate.IsSet())
		{
			// With nowhere to show the entries they are still counted, so the totals below stay
			// right.
			unlocked += achievement.unlocked ? 1 : 0;
			continue;
		}
		Engine::GameObject &object = Engine::Instantiate(achievementTemplate, achievementContent.Get());
		BattleLogItem *slot = object.GetComponent<BattleLogItem>();
		if (!slot)
			continue;
		SetSprite(slot->itemImage, ContentArt::Sprite(achievement.icon));
		// The slot gets its own copy, which ShowAchievementInfo reads when the entry is picked.
		slot->achievement = achievement;
		SetText(slot->enemyNum, std::to_string(i + 1));
		Engine::Image *tint = slot->rarity.Get() ? slot->rarity.Get()->GetGameObject().GetComponent<Engine::Image>() : nullptr;
		if (achievement.unlocked)
		{
			++unlocked;
			// The colour follows the achievement's difficulty level; an index beyond the colour
			// list leaves the tint as the template has it.
			const std::size_t colour = static_cast<std::size_t>(GetRarityIndex(achievement.difficultyLevel));
			if (tint && colour < rarityColors.size())
				tint->color = rarityColors[colour];
			Engine::SetActive(slot->progressBar, false);
			continue;
		}
		Engine::SetActive(slot->hidden, true);
		if (Engine::Image *picture = slot->itemImage.Get())
			picture->GetGameObject().SetActive(false);
		if (tint)
			tint->color = hidenColor;
		const BattleLogRules::Progress progress = BattleLogRules::AchievementProgress(achievement, tab, gameSessionInfo, values);
		// Each part of the progress is optional, and a part without a value leaves the template's
		// bar or text untouched.
		if (progress.fill)
			if (Engine::Image *fill = slot->slider.Get())
				fill->fillAmount = std::clamp(*progress.fill, 0.0f, 1.0f);
		if (progress.advance)
			SetText(slot->advance, *progress.advance);
		if (progress.total)
			SetText(slot->total, *progress.total);
	}
	SetText(achievProgress, std::to_string(unlocked));
	SetText(achievTotal, std::to_string(list.size()));
	SetText(percentage, std::to_string(BattleLogRules::Percentage(unlocked, static_cast<int>(list.size()))));
	if (tab == 2)
		SetText(currentCharacter, "General");
	else if (tab == 1)
		SetText(currentCharacter, localization.Get() ? Lookup("L_TheHuntress", "The Huntress") : "The Huntress");
	else
		SetText(currentCharacter, localization.Get() ? Lookup("L_TheAccursed", "The Accursed") : "The Accursed");
}

void BattleLog::ShowAchievementInfo(BattleLogItem &item)
{
	const GameAchievements &a = item.achievement;
	SetText(title, a.nameKey.empty() ? a.achievementName : Lookup(a.nameKey, a.achievementName));
	SetText(desc, a.descripKey.empty() ? a.achievementDescrip : Lookup(a.descripKey, a.achievementDescrip));
	Engine::Transform *rewardsArea = achievementRewards.Get();
	DestroyChildren(rewardsArea);
	// Without a reward entry or an area to fill, only the title and description change.
	if (a.achievements.empty() || !rewardsArea)
		return;
	Engine::Transform *parent = rewardsArea->Parent();
	// The pictures come from the first entry alone; when it has none, the area's parent is hidden
	// so no empty frame remains.
	const std::vector<std::string> &pictures = a.achievements.front().achievementReward;
	if (parent)
		parent->GetGameObject().SetActive(!pictures.empty());
	if (!rewardTemplate.IsSet())
		return;
	for (const std::string &picture : pictures)
	{
		Engine::GameObject &shown = Engine::Instantiate(rewardTemplate, rewardsArea);
		if (Engine::Image *image = shown.GetComponent<Engine::Image>())
			image->sprite = ContentArt::Sprite(picture);
	}
}

} // namespace Rivo
