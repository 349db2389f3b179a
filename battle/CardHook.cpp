/*
 * Turns a card definition into what one card view displays and keeps the view in step with changes
 * of cost, state, aim and stacking. LoadCard comes first: it stores the shared definition that the
 * cost, description, outline and state methods read, fills the world or UI widgets that are set,
 * then picks a state and records sorting orders. Two pairs of recorded lists, matched by position
 * to the layers found under the card, serve the resets and the hover lift. The lift works from the
 * original pair, so OriginalLayers has to run before Highlight can raise a layer. Widget
 * references that are unset are skipped.
 */
#include "battle/CardHook.h"

#include "battle/BattleManager.h"
#include "battle/CardDescription.h"
#include "battle/CardMovement.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/CardEffect.h"
#include "content/Characters.h"
#include "content/ContentArt.h"
#include "content/RequirementContext.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float ART_SCALE = 0.3f;
constexpr int LIFT = 100;

// An empty result lets LoadCard fall back to the template's nameColor, so common names keep their
// authored colour.
std::optional<Engine::Color> BattleNameColor(Rarity rarity)
{
	if (rarity == Rarity::uncommon)
		return Engine::Color::Parse("#FFF200");
	if (rarity == Rarity::rare)
		return Engine::Color::Parse("#FFAF53");
	return std::nullopt;
}

// The parsed colours are dereferenced unchecked, so these literals must stay valid colour strings.
Engine::Color UINameColor(Rarity rarity)
{
	if (rarity == Rarity::uncommon)
		return *Engine::Color::Parse("#FFF200");
	if (rarity == Rarity::rare)
		return *Engine::Color::Parse("#6A3E19");
	return Engine::Color::White();
}

// Appends without clearing; a caller that wants a fresh recording empties the list first.
template <class Layer> void Record(const std::vector<Layer *> &layers, std::vector<int> &into)
{
	for (const Layer *layer : layers)
		into.push_back(layer->sortingOrder);
}

// Sets every layer whose order is its recorded order + from to its recorded order + to.
template <class Layer> void Move(const std::vector<Layer *> &layers, const std::vector<int> &recorded, int from, int to)
{
	// The match on the exact order makes a repeat harmless: recorded 5 goes to 105 on the first
	// lift, and a second lift looks for 5 and finds 105. A layer given another order in between is
	// left alone. Layers beyond the recorded ones are not moved.
	for (std::size_t i = 0; i < layers.size() && i < recorded.size(); ++i)
		if (layers[i]->sortingOrder == recorded[i] + from)
			layers[i]->sortingOrder = recorded[i] + to;
}

template <class Layer> void Restore(const std::vector<Layer *> &layers, const std::vector<int> &recorded)
{
	for (std::size_t i = 0; i < layers.size() && i < recorded.size(); ++i)
		layers[i]->sortingOrder = recorded[i];
}

template <class T> void Write(const Engine::Ref<T> &text, const std::string &value)
{
	if (T *t = text.Get())
		t->SetText(value);
}

} // namespace

// Frame materials and title bars by rarity: common and starting share the first; other
// rarities keep the look they have.
int CardHook::RarityLook(Rarity rarity)
{
	switch (rarity)
	{
	case Rarity::common:
	case Rarity::starting:
		return 0;
	case Rarity::uncommon:
		return 1;
	case Rarity::rare:
		return 2;
	default:
		return -1;
	}
}

// A null card empties the view's definition and returns, leaving the widgets and state as they
// were.
void CardHook::LoadCard(std::shared_ptr<CardBase> c)
{
	cardBase = std::move(c);
	if (!cardBase)
		return;
	const CardBase &card = *cardBase;
	LocalizationUtility *localization = Localization();
	// The base cost is the loaded one, whichever widgets the view has.
	oldCardCost = actualRetainCost = card.cardCost;

	// An unlimited upgrade at level 3 adds " 3" to the name; at level 1 or below no number is
	// added.
	std::string name = LocalizationUtility::Localize(localization, card.nameKey, card.cardName);
	if (card.unlimitedUpgrade && card.actualUpgrade > 1)
		name += " " + std::to_string(card.actualUpgrade);
	const Attribute *type = card.cardType.Get();
	const std::string typeName = type ? std::string(type->Name()) : std::string();
	const std::string typeText =
	    typeName.empty() ? typeName : LocalizationUtility::Localize(localization, typeName, typeName);

	// The two widget sets are tested by their name text, not by the UI flag, which decides only
	// the starting state below.
	if (cardName)
	{
		Engine::TextRenderer *nameText = cardName.Get();
		nameText->SetText(name);
		nameText->color = BattleNameColor(card.rarity).value_or(nameColor);
		Write(cardCost, std::to_string(card.cardCost));
		Write(cardDesc, LoadDescription(card, nullptr, false));
		Write(cardType, typeText);
		SetMaterial();
	}
	if (UIcardName)
	{
		Engine::Text *nameText = UIcardName.Get();
		nameText->SetText(name);
		nameText->color = UINameColor(card.rarity);
		Write(UIcardCost, std::to_string(card.cardCost));
		Write(UIcardDesc, LoadDescription(card, nullptr, false));
		Write(UIcardType, typeText);
		SetUIMaterial();
	}
	if (Engine::SpriteRenderer *icon = cardIcon.Get())
		icon->sprite = ContentArt::Sprite(card.cardIcon);
	// Needs cardBase already stored, since the hand state takes its art from it.
	SetState(UI ? CardState::hand : CardState::deck);
	InitialLayers();
}

std::string CardHook::LoadDescription(const CardBase &c, ControllerHook *target, bool baseDamage)
{
	// A text rendered for a target is returned but not kept, so lastText still holds the
	// untargeted wording once aiming ends.
	std::string text = CardDescription::Render(c, target, baseDamage, Localization());
	if (!target)
		lastText = text;
	return text;
}

void CardHook::RefreshDescription(ControllerHook *target)
{
	if (!cardBase)
		return;
	const std::string text = LoadDescription(*cardBase, target, false);
	if (UI)
		Write(UIcardDesc, text);
	else
		Write(cardDesc, text);
}

// The discarded state only hides the face texts: sprite and currentLocation stay as they were. The
// reward state shows the face but leaves currentLocation and the art's scale unchanged.
void CardHook::SetState(CardState s)
{
	state = s;
	// A field card's face texts stay up where they are shown again right away (a card placed
	// again in the hand): hiding and showing would only disable and enable every text renderer
	// under them. A UI card's face holds fitters that work on being enabled: it still goes
	// through both.
	if (UI || (s != CardState::hand && s != CardState::reward))
		Engine::SetActive(UI ? UIcardInfo : cardInfo, false);
	switch (s)
	{
	case CardState::deck:
		if (UI)
		{
			if (Engine::Image *image = UIrenderer.Get())
				image->sprite = UIdeck;
		}
		else if (Engine::SpriteRenderer *art = renderer.Get())
		{
			art->sprite = deck;
			// The back covers the whole card.
			art->GetTransform().SetLocalScale(Engine::Vector3(deckScale, deckScale, 1));
			art->GetTransform().SetLocalPosition(Engine::Vector3());
		}
		currentLocation = 0;
		break;
	case CardState::hand:
	case CardState::reward:
	{
		const Engine::Sprite *art = cardBase ? ContentArt::Sprite(cardBase->sprite) : nullptr;
		if (UI)
		{
			if (Engine::Image *image = UIrenderer.Get())
				image->sprite = art;
		}
		else if (Engine::SpriteRenderer *artRenderer = renderer.Get())
		{
			artRenderer->sprite = art;
			// The deck state moved the art to 0 for the back, so the face has to put the offset
			// back.
			artRenderer->GetTransform().SetLocalPosition(artOffset);
			if (s == CardState::hand)
				artRenderer->GetTransform().SetLocalScale(Engine::Vector3(ART_SCALE, ART_SCALE, ART_SCALE));
		}
		Engine::SetActive(UI ? UIcardInfo : cardInfo, true);
		if (s == CardState::hand)
			currentLocation = 1;
		break;
	}
	case CardState::disc:
		break;
	}
}

void CardHook::SetCost(int cost, bool replacement)
{
	if (!cardBase)
		return;
	Engine::Debug::Log("I RESET COST OF SETCOST: " + (cardName ? cardName->text() : cardBase->cardName));
	// Cost 1 with a change of -3 gives -2, stored as 0. A replacement is stored as passed, without
	// that floor. oldCardCost is untouched, which is what lets ResetCost undo either.
	const int changed = cardBase->cardCost + cost;
	cardBase->cardCost = replacement ? cost : std::max(0, changed);
	ShowCostText();
}

void CardHook::ResetCost(bool goldenBracelet)
{
	if (!cardBase)
		return;
	cardBase->cardCost = cardBase->retain && goldenBracelet ? actualRetainCost : oldCardCost;
	ShowCostText();
	Engine::Debug::Log("I RESET COST OF : " + (cardName ? cardName->text() : cardBase->cardName));
}

void CardHook::SetRequirementsMask()
{
	// The null test must come first, because HasRequirements dereferences cardBase.
	if (!cardBase || !HasRequirements())
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	// Without a battle manager the requirements count as unmet and the outline goes back to its
	// original colour.
	const bool met = bm && bm->PlayerMeetsRequirements(*cardBase);
	if (met && !requirementsMaskActivated)
		SetMask();
	else if (!met)
		ResetMask();
}

void CardHook::SetMask()
{
	if (Engine::SpriteRenderer *f = frame.Get())
		f->material().SetColor(OUTLINE, OUTLINE_MET);
	requirementsMaskActivated = true;
}

void CardHook::ResetMask()
{
	if (Engine::SpriteRenderer *f = frame.Get())
		f->material().SetColor(OUTLINE, originalColor);
	requirementsMaskActivated = false;
}

void CardHook::SetMaterial()
{
	Engine::SpriteRenderer *f = frame.Get();
	if (!f || !cardBase)
		return;
	const int look = RarityLook(cardBase->rarity);
	// A rarity without a look, a list that is too short or an empty entry keeps the present
	// material.
	if (look < 0 || look >= static_cast<int>(frameMaterials.size()) || !frameMaterials[look])
		return;
	// A fresh copy, so the outline of one card never shows on another.
	f->SetSharedMaterial(frameMaterials[look]);
	f->material();
}

void CardHook::SetUIMaterial()
{
	Engine::Image *title = titleColor.Get();
	if (!title || !cardBase)
		return;
	const int look = RarityLook(cardBase->rarity);
	if (look >= 0 && look < static_cast<int>(frameColors.size()))
		title->sprite = frameColors[look];
}

void CardHook::SetTitleColor(const CardBase &c)
{
	if (Engine::Text *name = UIcardName.Get())
		name->color = UINameColor(c.rarity);
}

// Raises sprites and texts by the same amount, so their order within the card is kept while it
// stands above its neighbours.
void CardHook::Highlight()
{
	highlighted = true;
	if (CardMovement *movement = cardMovement.Get())
		movement->ScalePreview();
	Move(ImageLayers(), originalImageLayers, 0, LIFT);
	Move(TextLayers(), originalTextLayers, 0, LIFT);
}

void CardHook::UnHighlight()
{
	highlighted = false;
	if (CardMovement *movement = cardMovement.Get())
		movement->Descale();
	Move(ImageLayers(), originalImageLayers, LIFT, 0);
	Move(TextLayers(), originalTextLayers, LIFT, 0);
}

// A second load appends to the lists instead of replacing them. Restore pairs from the front, so
// the first load's orders remain the ones used.
void CardHook::InitialLayers()
{
	if (Engine::GameObject *root = &GetGameObject())
		if (Engine::Collider2D *found = root->GetComponentInChildren<Engine::Collider2D>())
			collider = *found;
	if (!cardContainer)
		return;
	Record(ImageLayers(), initialImageLayers);
	Record(TextLayers(), initialTextLayers);
}

// Call it while the card is not lifted. Recorded at 105 during a preview, a layer would be looked
// for at 205 by UnHighlight and stay at 105.
void CardHook::OriginalLayers()
{
	originalImageLayers.clear();
	originalTextLayers.clear();
	Record(ImageLayers(), originalImageLayers);
	Record(TextLayers(), originalTextLayers);
}

void CardHook::ResetInitialLayers()
{
	Restore(ImageLayers(), initialImageLayers);
	Restore(TextLayers(), initialTextLayers);
}

// The recorded lists do not follow the shift. A layer recorded at 5 and shifted to 15 is ignored
// by Highlight until OriginalLayers records it again.
void CardHook::ShiftLayers(int offset)
{
	for (Engine::SpriteRenderer *layer : ImageLayers())
		layer->sortingOrder += offset;
	for (Engine::TextRenderer *layer : TextLayers())
		layer->sortingOrder += offset;
}

void CardHook::SetTrail()
{
	Engine::SetActive(blueTrail, false);
	Engine::SetActive(redTrail, true);
}

template <class Layer>
const std::vector<Layer *> &CardHook::Collect(Layers<Layer> &kept, const Engine::GameObject *under)
{
	const std::uint64_t shape = under ? under->ShapeEpoch() : 0;
	// Both the object and its epoch are compared, since a different object could have the same
	// epoch. With no object the epoch counts as 0, which equals a new cache's values, so its empty
	// list is returned at once.
	if (kept.shape != shape || kept.under != under)
	{
		// Gathered again into the same list: the card's layers are asked for after most moves.
		if (under)
			under->GetComponentsInChildren(kept.list);
		else
			kept.list.clear();
		kept.shape = shape;
		kept.under = under;
	}
	return kept.list;
}

const std::vector<Engine::SpriteRenderer *> &CardHook::ImageLayers() const
{
	return Collect(imageLayers, cardContainer.Get());
}

const std::vector<Engine::TextRenderer *> &CardHook::TextLayers() const
{
	return Collect(textLayers, cardInfo.Get());
}

// The world text wins over the UI text when both are set. A text that does not read as a number
// falls back to the definition's cost, or 0 without a card.
int CardHook::ShownCost() const
{
	int shown = 0;
	const std::string text = cardCost ? cardCost->text() : (UIcardCost ? UIcardCost->text() : std::string());
	if (CardDescription::ParseNumber(text, shown))
		return shown;
	return cardBase ? cardBase->cardCost : 0;
}

// Requires a loaded card: the pointer is dereferenced without a test.
const CardBase &CardHook::CardDefinition() const
{
	return *cardBase;
}

// Matches by address, so an equal but separate effect stays. If this list held the last owner, the
// effect is destroyed here and the passed reference must not be used afterwards.
void CardHook::RemoveCardEffect(const CardEffect &effect)
{
	std::erase_if(cardEffects, [&](const std::shared_ptr<CardEffect> &e) { return e.get() == &effect; });
}

void CardHook::OnEnable()
{
	// The outline colour is taken only on the first enabling. Reading it again while the outline
	// is lit would store the lit colour as the one ResetMask returns to.
	if (becameActive)
		return;
	becameActive = true;
	if (Engine::SpriteRenderer *f = frame.Get())
		if (const Engine::Material *m = f->CurrentMaterial())
			originalColor = m->GetColor(OUTLINE);
}

LocalizationUtility *CardHook::Localization() const
{
	return GetGameObject().GetComponent<LocalizationUtility>();
}

// Callers check cardBase first. Both texts are written, so whichever widget the view has follows
// the definition.
void CardHook::ShowCostText()
{
	const std::string cost = std::to_string(cardBase->cardCost);
	Write(cardCost, cost);
	Write(UIcardCost, cost);
}

// A single condition that is set is enough; the counters count as set at any value other than 0,
// negative ones included.
bool CardHook::HasRequirements() const
{
	const CardBase &c = *cardBase;
	return !c.conditions.empty() || !c.rankTypeCondition.empty() || c.killedEnemyCondition != 0 ||
	       c.killedEnemyLastRoundCondition != 0 || c.demonicChamberCondition != 0 ||
	       c.demonicEmptyCondition != 0 || c.demonicUsedCondition != 0 || c.cardsInDeck || c.noBulletsInChamber;
}

} // namespace Rivo
