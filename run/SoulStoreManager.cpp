/*
 * Runs the store screen on top of the run state, which holds the souls and the owned tiers. Start
 * and Reset clone the definitions first and then build one view for each; the views and the
 * selection point into those clones. Selecting a view fills the labels and sets what a purchase
 * acts on. A purchase is priced by the store rules, booked by the run state and then shown on the
 * selected view. Refusals go to an error box that a timed routine closes.
 */
#include "run/SoulStoreManager.h"

#include "audio/AudioManager.h"
#include "combat/CombatMath.h"
#include "content/ImprovementHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "run/SoulStoreRules.h"
#include "run/UIUpgradeItem.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float ERROR_SECONDS = 0.7f;
constexpr const char *BUY_SOUND = "SFX_UI_Shop_Item_Buy_Play";
constexpr const char *ERROR_SOUND = "Battle_Not_Enough_Points_Play";

// Accepts null, so a label that is not bound in the scene is passed over.
void Show(Engine::Text *text, const std::string &value)
{
	if (text)
		text->SetText(value);
}

} // namespace

void SoulStoreManager::BuyItem()
{
	ImprovementHolder *item = selectedItem;
	if (!item)
		return;
	SessionManager &run = SessionManager::singleton();
	// Read before AddSoul, because the price and the tier index of this purchase are worked out
	// from what was owned until now.
	const int owned = SoulStoreRules::OwnedTier(run.upgradeItems, item->name);
	// A purchase made now could not reach the save file while a run is in progress.
	const SoulStoreRules::Purchase purchase =
	    SoulStoreRules::PricePurchase(*item, owned, run.collectedSouls, run.gameSaved || run.impPurchaseBlocked);
	if (purchase.refusal != SoulStoreRules::Refusal::none)
	{
		ShowError(SoulStoreRules::RefusalKey(purchase.refusal), SoulStoreRules::RefusalText(purchase.refusal));
		return;
	}

	Show(totalSouls.Get(), std::to_string(CombatMath::Sub(run.collectedSouls, purchase.price)));
	UIUpgradeItem *view = selectedUIItem.Get();
	if (item->infinite)
	{
		Show(description.Get(), item->description + "Tier: " + std::to_string(purchase.nextIndex + 1));
		Engine::Debug::Log("EN TIER: " + std::to_string(purchase.nextIndex + 1));
	}
	else if (view)
		view->OwnPip(purchase.nextIndex);
	if (view)
	{
		// The view now offers the tier after the bought one. With three tiers, buying index 1
		// shows the price of index 2, and buying index 2 shows MAX. An infinite improvement goes
		// back to the price of its first tier once the list is used up.
		const int after = purchase.nextIndex + 1;
		view->UpdateInfo(after < static_cast<int>(item->tiers.size())
		                     ? std::to_string(SoulStoreRules::TierCost(*item, after))
		                     : (item->infinite ? std::to_string(SoulStoreRules::TierCost(*item, 0)) : "MAX"));
	}
	// The run state keeps its own copy of a first purchase.
	if (ImprovementHolder *entry = SoulStoreRules::OwnedEntry(run.upgradeItems, item->name))
		run.AddSoul(*entry);
	else
		run.AddSoul(*item);
	// Shown again from the run state, so the label ends on the booked amount and not on the one
	// computed above.
	Show(totalSouls.Get(), std::to_string(run.collectedSouls));

	// Tested after AddSoul, since completion is judged by the run state's upgrades. The reference
	// is set only while the endless view is locked, so clearing it makes later purchases skip the
	// test.
	if (endlessUiItem && CompletionTest())
	{
		if (UIUpgradeItem *locked = endlessUiItem.Get())
			Engine::SetActive(locked->blocked, false);
		endlessUiItem = {};
	}
	AudioManager::AM().PostEventAtLocation(BUY_SOUND, GetGameObject());
}

void SoulStoreManager::ResetUpgrades()
{
	SessionManager::singleton().RemoveSoul(this);
}

void SoulStoreManager::UnloadStore()
{
	SessionManager::singleton().SaveImprovementData();
	Engine::SceneManager::UnloadSceneAsync(SCENE);
}

void SoulStoreManager::ShowMainScreen()
{
	if (MainManager *title = SessionManager::singleton().main.Get())
		title->ShowMainScreen(true);
}

void SoulStoreManager::SelectItem(UIUpgradeItem &view)
{
	ImprovementHolder *item = view.Improvement;
	if (!item)
		return;
	// The items are clones, so their addresses never equal that of the authored endless
	// definition; the names are compared instead.
	if (endless && item->name == endless->name && !CompletionTest())
		return;
	// Every highlight is cleared first, so at most one view of the grid stays marked.
	for (const Engine::Ref<UIUpgradeItem> &ref : storeItems)
		if (UIUpgradeItem *other = ref.Get())
			Engine::SetActive(other->select, false);
	Engine::SetActive(view.select, true);
	selectedItem = item;
	selectedUIItem = view;

	const SessionManager &run = SessionManager::singleton();
	const int owned = SoulStoreRules::OwnedTier(run.upgradeItems, item->name);
	Show(name.Get(), Localized(item->nameKey, item->name));
	std::string text = SoulStoreRules::TierDescription(Localized(item->descripKey, item->description));
	// Tier indexes start at 0 and a negative one means nothing is owned, so owned 0 reads "Tier:
	// 1".
	if (item->infinite)
		text += "Tier: " + std::to_string(owned + 1);
	Show(description.Get(), text);
	// The price of the next tier; an infinite improvement always sells its first.
	const int next = owned + 1;
	// A finite improvement with its last tier owned has no next price, and the label is emptied.
	if (item->infinite)
		Show(cost.Get(), std::to_string(SoulStoreRules::TierCost(*item, 0)));
	else
		Show(cost.Get(), next < static_cast<int>(item->tiers.size()) ? std::to_string(SoulStoreRules::TierCost(*item, next))
		                                                             : std::string());
	if (item->infinite)
		Show(valueToReturn.Get(), std::to_string(SoulStoreRules::TierCost(*item, 0)));
	else if (owned >= 0)
		Show(valueToReturn.Get(), std::to_string(SoulStoreRules::TierCost(*item, owned)));
}

// The order matters: the views go and the selection is cleared before LoadItems frees the clones
// they refer to. With selectedItem null, BuildGrid then selects the first view again.
void SoulStoreManager::Reset()
{
	Show(totalSouls.Get(), std::to_string(SessionManager::singleton().collectedSouls));
	for (const Engine::Ref<UIUpgradeItem> &ref : storeItems)
		if (UIUpgradeItem *view = ref.Get())
			Engine::Destroy(view->GetGameObject());
	storeItems.clear();
	endlessUiItem = {};
	selectedItem = nullptr;
	selectedUIItem = {};
	LoadItems();
	BuildGrid();
}

bool SoulStoreManager::CompletionTest() const
{
	return SoulStoreRules::Complete(items, SessionManager::singleton().upgradeItems, endless ? endless->name : "");
}

void SoulStoreManager::Start()
{
	const SessionManager &run = SessionManager::singleton();
	Show(totalSouls.Get(), std::to_string(run.collectedSouls));
	Show(valueToReturn.Get(), std::to_string(run.resetUpgradesCost));
	LoadItems();
	BuildGrid();
}

void SoulStoreManager::Update()
{
	// The seller stands where the canvas keeps a place for it.
	Engine::GameObject *figure = seller.Get();
	const Engine::RectTransform *place = canvasPosition.Get();
	const Engine::Camera *camera = Engine::Camera::main();
	// All three are needed; until then the figure keeps its position.
	if (!figure || !place || !camera)
		return;
	Engine::Vector3 point = camera->ScreenToWorldPoint(place->Position());
	// Puts the figure on the zero plane, whatever depth the camera's conversion gives.
	point.z = 0;
	figure->GetTransform().SetPosition(point);
}

// Clearing the list destroys clones that nothing else shares, so any raw pointer to an item,
// selectedItem included, must be dropped before this runs. Cloning keeps the loaded definitions
// apart from the store's items.
void SoulStoreManager::LoadItems()
{
	items.clear();
	for (const ImprovementHolder *definition : Engine::Resources::LoadAll<ImprovementHolder>(ImprovementHolder::FOLDER))
		items.push_back(Engine::Resources::Clone(*definition));
}

// Needs LoadItems to have run. The other improvements keep their loaded order, and storeItems
// follows the order built here.
void SoulStoreManager::BuildGrid()
{
	// The endless improvement stands last.
	std::vector<ImprovementHolder *> order;
	ImprovementHolder *endlessItem = nullptr;
	for (const std::shared_ptr<ImprovementHolder> &item : items)
	{
		if (endless && item->name == endless->name)
			endlessItem = item.get();
		else
			order.push_back(item.get());
	}
	if (endlessItem)
		order.push_back(endlessItem);

	const SessionManager &run = SessionManager::singleton();
	Engine::Transform *grid = upgradeGrid.Get();
	for (ImprovementHolder *item : order)
	{
		if (!itemTemplate.IsSet())
			break;
		Engine::GameObject &made = Engine::Instantiate(itemTemplate, grid);
		UIUpgradeItem *view = made.GetComponent<UIUpgradeItem>();
		if (!view)
		{
			Engine::Debug::LogError("Soul store: the item template has no UIUpgradeItem");
			Engine::Destroy(made);
			// Every view comes from the same template, so the remaining items would fail in the
			// same way.
			break;
		}
		view->storeManager = *this;
		view->soulManager = *this;
		storeItems.emplace_back(*view);
		const int owned = SoulStoreRules::OwnedTier(run.upgradeItems, item->name);
		if (owned >= 0)
			Engine::Debug::Log("ITEM: " + item->name + " TIER; " + std::to_string(owned));
		// Passes the next tier and the owned one: with tier index 1 owned, that is 2 and 1.
		view->SetInfo(*item, owned + 1, owned);
	}
	if (!selectedItem && !storeItems.empty())
		if (UIUpgradeItem *first = storeItems.front().Get())
			SelectItem(*first);
	// The endless item was appended last, so the last view is its own. Keeping that view in
	// endlessUiItem lets BuyItem unlock it later.
	if (endlessItem && !storeItems.empty() && !CompletionTest())
		if (UIUpgradeItem *last = storeItems.back().Get())
		{
			Engine::SetActive(last->blocked, true);
			endlessUiItem = *last;
		}
}

void SoulStoreManager::ShowError(std::string_view key, std::string_view english)
{
	const std::string text = Localized(std::string(key), std::string(english));
	errorShown = text;
	Show(errorMsg.Get(), text);
	Engine::SetActive(errorContainer, true);
	AudioManager::AM().PostEventAtLocation(ERROR_SOUND, GetGameObject());
	// A second error restarts the box's time.
	StopRoutine(errorRoutine);
	// Without the stop above, an error raised 0.5 seconds after another would be hidden by the
	// first timer after only 0.2 seconds.
	errorRoutine = StartRoutine(HideError(text));
}

// Takes the text by value because the routine goes on after ShowError has returned and its local
// string is gone.
Engine::Routine SoulStoreManager::HideError(std::string text)
{
	co_await Engine::Wait(ERROR_SECONDS);
	Engine::SetActive(errorContainer, false);
	errorShown.clear();
	Engine::Debug::Log(text);
}

// Falls back to the English text when no lookup is bound or the key is empty.
std::string SoulStoreManager::Localized(const std::string &key, const std::string &english) const
{
	LocalizationUtility *lookup = localization.Get();
	return lookup && !key.empty() ? lookup->GetString(key) : english;
}

} // namespace Rivo
