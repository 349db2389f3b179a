// UIManager: the card views of the deck, pile, upgrade and exchange panels, and the card zoom.
#include "shell/UIManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "run/UIUpgrade.h"
#include "shell/LocalizationUtility.h"
#include "shell/Wiggle.h"
#include "shell/ZoomManager.h"

namespace Rivo
{

namespace
{

// Goes into the height worked out by SizeForRows; the columns themselves are not laid out from it.
constexpr int CARDS_PER_ROW = 5;
constexpr float ROW_HEIGHT = 350;
constexpr float PREVIEW_SCALE = 0.65f;
constexpr float EXCHANGE_SCALE = 0.54f;

void Write(const Engine::Ref<Engine::Text> &label, const std::string &text)
{
	if (Engine::Text *shown = label.Get())
		shown->SetText(text);
}

// The content of a grid as tall as its rows of five.
void SizeForRows(Engine::Transform *content, std::size_t count)
{
	if (!content)
		return;
	if (Engine::RectTransform *rect = content->GetGameObject().GetComponent<Engine::RectTransform>())
	{
		// Integer division rounded up by adding one less than a full row: 11 cards give 15 / 5 = 3
		// rows and a height of 1050, 10 give 14 / 5 = 2 rows and 700, none gives 0.
		const std::size_t rows = (count + CARDS_PER_ROW - 1) / CARDS_PER_ROW;
		// The width is read back and passed on unchanged; only the height follows the cards.
		rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(rows) * ROW_HEIGHT});
	}
}

void DestroyChildren(Engine::Transform *panel)
{
	if (!panel)
		return;
	// The list is held in a local and walked from the end, so the loop does not depend on the
	// panel's own list while children are destroyed.
	const Engine::Transform::ChildList children = panel->Children();
	for (auto it = children.rbegin(); it != children.rend(); ++it)
		Engine::Destroy((*it)->GetGameObject());
}

void Scale(Engine::GameObject &object, float scale)
{
	object.GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1));
}

} // namespace

// --- Card views -------------------------------------------------------------------------------

void UIManager::LoadCard(const CardBase &c, UIRewards *ui, CardHook &ch, bool baseDamage)
{
	// The panel methods below all pass null, so this lookup decides which labels they fill. It
	// looks on the hook's own object only; without a UIRewards there, the CardHook's own labels
	// are used.
	if (!ui)
		ui = ch.GetGameObject().GetComponent<UIRewards>();
	LocalizationUtility *lookup = localization.Get();

	// 1-2. The name, with the upgrade number of a card upgraded without end, in its rarity's colour.
	std::string name = lookup && !c.nameKey.empty() ? lookup->GetString(c.nameKey) : c.cardName;
	// The number is added from 2 upwards, so a card at 1 shows its bare name and one at 3 shows
	// the name, a space and 3.
	if (c.unlimitedUpgrade && c.actualUpgrade > 1)
		name += " " + CombatMath::Text(c.actualUpgrade);
	Engine::Text *nameLabel = ui ? ui->cardName.Get() : ch.UIcardName.Get();
	if (nameLabel)
	{
		nameLabel->SetText(name);
		// Only these two rarities set a colour; for others the label keeps the one it has.
		if (c.rarity == Rarity::uncommon)
			nameLabel->color = *Engine::Color::Parse("#FFF200");
		else if (c.rarity == Rarity::rare)
			nameLabel->color = *Engine::Color::Parse("#6A3E19");
	}

	// 3. Cost, description, type, icon and art.
	const Attribute *type = c.cardType.Get();
	// Serves first as the lookup key and then as the shown text. Without a localization the raw
	// name is shown, and a card without a type gets an empty label.
	std::string typeName = type ? std::string(type->Name()) : std::string();
	if (lookup && !typeName.empty())
		typeName = lookup->GetString(typeName);
	// Built by the hook even when the text goes to a UIRewards label. DeckOfCards passes false for
	// baseDamage, the other panels true.
	const std::string description = ch.LoadDescription(c, nullptr, baseDamage);
	Write(ui ? ui->cardCost : ch.UIcardCost, CombatMath::Text(c.cardCost));
	Write(ui ? ui->cardDesc : ch.UIcardDesc, description);
	Write(ui ? ui->cardType : ch.UIcardType, typeName);
	// Only the UIRewards layout has an icon; a bare CardHook has none to fill here.
	if (ui)
		if (Engine::Image *icon = ui->cardIcon.Get())
			icon->sprite = ContentArt::Sprite(c.cardIcon);
	if (Engine::Image *art = ui ? ui->card.Get() : ch.UIrenderer.Get())
		art->sprite = ContentArt::Sprite(c.sprite);
}

// Adds a preview for each battle card that still exists and has a definition. Nothing is cleared
// first, so previews left under the content stay beside the new ones.
void UIManager::ShowCards(const std::vector<Engine::Ref<CardHook>> &cards, const std::string &title)
{
	SetStopWiggle(true);
	pileTitleText = title;
	Write(deck_discardTitle, title);
	SetUI();
	for (const Engine::Ref<CardHook> &ref : cards)
	{
		const CardHook *card = ref.Get();
		if (!card || !card->cardBase)
			continue;
		// Switched inside the loop, so a pile with no card to show leaves both general panels as
		// they were.
		Engine::SetActive(normalGeneralPanel, false);
		Engine::SetActive(mobileGeneralPanel, true);
		Engine::GameObject &preview = Engine::Instantiate(cardHookPreview, mobileDeck_discardContent.Get());
		preview.name = card->cardBase->cardName;
		Scale(preview, PREVIEW_SCALE);
		if (CardHook *view = preview.GetComponentInChildren<CardHook>())
		{
			// The preview shares the definition of the battle card, not the card's hook, so it is
			// a separate view of the same data.
			view->cardBase = card->cardBase;
			LoadCard(*card->cardBase, nullptr, *view, true);
			view->SetUIMaterial();
		}
	}
	// The sound depends on the tutorial flag alone, so it also plays for an empty pile.
	if (!SessionManager::singleton().loadTutorial)
		AudioManager::AM().PostEvent2D("UI_Confirm_Play");
}

void UIManager::ShowAllCards(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	SetStopWiggle(true);
	SetUI();
	SizeForRows(deck_discardContent.Get(), cards.size());
	for (const std::shared_ptr<CardBase> &card : cards)
	{
		if (!card)
			continue;
		Engine::Transform *content = mobileDeck_discardContent.Get();
		// Exactly one of the two panels is on: the mobile one when its content exists, otherwise
		// the normal one, whose previews keep the template's scale.
		Engine::SetActive(normalGeneralPanel, !content);
		Engine::SetActive(mobileGeneralPanel, content != nullptr);
		Engine::GameObject &preview = Engine::Instantiate(cardHookPreview, content ? content : deck_discardContent.Get());
		preview.name = card->cardName;
		if (content)
			Scale(preview, PREVIEW_SCALE);
		if (CardHook *view = preview.GetComponentInChildren<CardHook>())
		{
			view->cardBase = card;
			LoadCard(*card, nullptr, *view, true);
			view->SetUIMaterial();
		}
	}
}

void UIManager::DeckOfCards()
{
	// The list is built once, and only while the panel is visible. A deck that changes afterwards
	// shows up only if loaded is set back to false before the next call.
	if (!Engine::IsActiveInHierarchy(generalDeckPanel) || loaded)
		return;
	sessionDeck = SessionManager::singleton().GetDeck();
	for (const std::shared_ptr<CardBase> &card : sessionDeck)
	{
		if (!card)
			continue;
		Engine::GameObject &preview = Engine::Instantiate(cardHookPreview, generalDeckContent.Get());
		preview.name = card->cardName;
		if (CardHook *view = preview.GetComponentInChildren<CardHook>())
		{
			view->cardBase = card;
			LoadCard(*card, nullptr, *view, false);
		}
	}
	// Set even when the deck was empty, so an empty list also counts as built.
	loaded = true;
}

void UIManager::CleanCards()
{
	DestroyChildren(mobileDevice && mobileDeck_discardContent.Get() ? mobileDeck_discardContent.Get() : deck_discardContent.Get());
}

void UIManager::ClosePilePanel()
{
	CleanCards();
	Engine::SetActive(deck_discardPanel, false);
	SetDeckTopButton(true);
	SetUI();
}

void UIManager::ShowUpgradableCards(const std::vector<std::shared_ptr<CardBase>> &cards, bool upgrade, int value,
                                    int valueExchange, int duplicatingPerc, bool getGold)
{
	// 1. The panel in its mobile form.
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->StopCameras();
	Engine::SetActive(upgradableCardPanel, true);
	Engine::SetActive(upMobileCardPanel, true);
	// The desktop panel and its content are switched off whatever the device, because the cards
	// are put only under upMobileCardContent.
	Engine::SetActive(upPcCardPanel, false);
	if (Engine::Transform *desktop = upgradableCardContent.Get())
		desktop->GetGameObject().SetActive(false);

	// 2. What the panel selects for.
	std::string titleKey = "SelectCard";
	if (UIUpgrade *panel = uiUpgrade.Get())
	{
		// Every opening sets its mode; the back button shows in upgrade mode.
		panel->isUpgrade = upgrade;
		if (upgrade)
			titleKey = "Upgradecard";
		else
		{
			// Written only when cards are selected for removal or exchange; upgrade mode leaves
			// the former values in place, so they should be read only while isUpgrade is false.
			panel->cardsToRemove = value;
			panel->cardsToExchange = valueExchange;
			panel->duplicatingPerc = duplicatingPerc;
			panel->getGold = getGold;
		}
		panel->selected.clear();
		panel->selectedCards = 0;
		// Comes after the mode, the values and the cleared selection, so Opened finds the state of
		// this opening and not of the last.
		panel->Opened();
	}
	else if (upgrade)
		titleKey = "Upgradecard";
	// Without a localization the title keeps its former text, as the key itself is never shown.
	if (LocalizationUtility *lookup = localization.Get())
		Write(upgradableTitle, lookup->GetString(titleKey));

	// 3-4. A fresh list of the cards.
	SetUI();
	// Counts null entries too, although the loop below skips them: 6 entries with one null still
	// get 2 rows.
	SizeForRows(upMobileCardContent.Get(), cards.size());
	DestroyChildren(upMobileCardContent.Get());
	for (const std::shared_ptr<CardBase> &card : cards)
	{
		if (!card)
			continue;
		Engine::GameObject &view = Engine::Instantiate(upgradableCardHook, upMobileCardContent.Get());
		view.name = card->cardName;
		Scale(view, PREVIEW_SCALE);
		if (CardHook *hook = view.GetComponentInChildren<CardHook>())
		{
			// Needed beyond the display: RemoveFromUpgradeableCards compares this pointer to find
			// the view of a card.
			hook->cardBase = card;
			LoadCard(*card, nullptr, *hook, true);
			hook->SetUIMaterial();
		}
	}
}

void UIManager::CleanPanel(Engine::Transform *panel)
{
	DestroyChildren(panel);
}

void UIManager::RemoveFromUpgradeableCards(const CardHook &ch)
{
	const Engine::Transform *content = upMobileCardContent.Get();
	if (!content || !ch.cardBase)
		return;
	// Goes through all children, so each view of that definition is removed; a different
	// definition with the same name stays.
	for (Engine::Transform *child : content->Children())
		if (const CardHook *view = child->GetGameObject().GetComponentInChildren<CardHook>())
			if (view->cardBase == ch.cardBase)
				Engine::Destroy(child->GetGameObject());
}

void UIManager::SetIsUpgrade(bool)
{
	if (UIUpgrade *panel = uiUpgrade.Get())
		panel->isUpgrade = false;
}

void UIManager::SetStopWiggle(bool state)
{
	// The battle camera's idle sway holds still while a deck view covers the battle.
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (Wiggle *sway = bm->wiggle.Get())
			sway->SetStop(state);
}

void UIManager::ShowExchangedCards(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	for (const std::shared_ptr<CardBase> &card : cards)
	{
		if (!card)
			continue;
		// Sits behind the null check inside the loop, so a list that is empty or holds only nulls
		// does not open the panel.
		Engine::SetActive(exchangeCard, true);
		Engine::GameObject &view = Engine::Instantiate(cardHookPreview, exchangeContent.Get());
		view.name = card->cardName;
		Scale(view, EXCHANGE_SCALE);
		if (CardHook *hook = view.GetComponentInChildren<CardHook>())
		{
			hook->cardBase = card;
			LoadCard(*card, nullptr, *hook, true);
			hook->SetUIMaterial();
		}
	}
}

// --- Card zoom --------------------------------------------------------------------------------

void UIManager::LoadCardZoom(CardHook &ch)
{
	// A hook without a definition is ignored here, so the overload below can take a reference.
	if (ch.cardBase)
		LoadCardZoom(*ch.cardBase);
}

void UIManager::LoadCardZoom(const CardBase &cb)
{
	// The zoom is given a clone, so it does not work on the definition that the deck and its views
	// share.
	if (ZoomManager *zoom = zoomMgn.Get())
		zoom->LoadCardZoom(Engine::Resources::Clone(cb));
}

void UIManager::ShowMobileZoom(CardHook *ch)
{
	// While the zoom is open further calls are ignored, so the card on show is not replaced until
	// the zoom is closed.
	if (!ch || Engine::IsActiveInHierarchy(zoomPanel))
		return;
	Engine::Debug::Log("in zoom");
	Engine::SetActive(zoomPanel, true);
	LoadCardZoom(*ch);
}

void UIManager::CloseCardZoom()
{
	// With a ZoomManager the closing is left to it, the title being cleared first. Without one the
	// panel is hidden directly, which lets ShowMobileZoom open it again.
	if (ZoomManager *zoom = zoomMgn.Get())
	{
		zoom->ClearTitle();
		zoom->CloseZoom();
	}
	else
		Engine::SetActive(zoomPanel, false);
}

} // namespace Rivo
