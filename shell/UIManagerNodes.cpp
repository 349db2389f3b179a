// UIManager: what the node screens use of the HUD: the chest's relic, the deck-edit and exchange
// views, and the gain flashes of the gold and health counters.
#include "shell/UIManager.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "run/UIUpgrade.h"
#include "shell/LocalizationUtility.h"

#include <cmath>

namespace Rivo
{

namespace
{

// Time between a call to ReactivateChest and the moment the chest's collider and button respond
// again, passed to Engine::Wait.
constexpr float CHEST_REARM_SECONDS = 3;
// Used only to work out the grid's height in ShowUpgradableCards; the number of columns on screen
// is not set from here.
constexpr int GRID_COLUMNS = 5;
constexpr float GRID_ROW_HEIGHT = 350;
constexpr float UPGRADE_VIEW_SCALE = 0.65f;
constexpr float EXCHANGE_VIEW_SCALE = 0.54f;

// A template so that any label type with a SetText method can be passed. An empty reference is
// skipped, so a view may lack some of the labels.
template <class T> void Write(const Engine::Ref<T> &text, const std::string &value)
{
	if (T *t = text.Get())
		t->SetText(value);
}

// A card view made from a template under a parent, at a scale, showing a definition.
CardHook *MakeView(UIManager &hud, const Engine::Template &source, Engine::Transform &parent, float scale,
                   const std::shared_ptr<CardBase> &card)
{
	// Tested before Instantiate, so a null card or an unset template adds no object to the parent.
	if (!source.IsSet() || !card)
		return nullptr;
	Engine::GameObject &object = Engine::Instantiate(source, &parent);
	object.GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1));
	object.SetActive(true);
	CardHook *view = object.GetComponentInChildren<CardHook>();
	if (!view)
		return nullptr;
	// The view shares the definition instead of copying it, and it must be set here because
	// LoadCard does not do it. RemoveFromUpgradeableCards later finds the view by this pointer.
	view->cardBase = card;
	// When the new object holds no UIRewards, null is passed and LoadCard writes to the CardHook's
	// own labels.
	hud.LoadCard(*card, object.GetComponentInChildren<UIRewards>(), *view, true);
	return view;
}

} // namespace

RelicHolder *UIManager::relicReward() const
{
	return SessionManager::singleton().GetRelicReward();
}

// Fills chestReward, which TakeChestRelic needs. The session's relic comes first and the golden
// relic only when there is none, so the result is null if both are lacking. chestTaken is not
// touched, so choosing again does not reopen a chest already taken.
RelicHolder *UIManager::SelectChestRewardRelic()
{
	chestReward = relicReward();
	// The golden relic is given as the run's own copy, so it can be held twice.
	if (!chestReward)
		if (BattleManager *bm = BattleManager::singleton.Get(); bm && bm->goldenRelic)
			chestReward = SessionManager::singleton().KeepRelicCopy(*bm->goldenRelic);
	return chestReward;
}

void UIManager::TakeChestRelic()
{
	if (chestTaken)
	{
		Engine::Debug::Log("TakeChestRelic: this chest's relic was taken already");
		return;
	}
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm || !chestReward)
		return;
	// Set after the null checks, so a call without a battle or a reward can be repeated later, and
	// before AddRelic, so a call that comes back here while the relic is being added is turned
	// away.
	chestTaken = true;
	bm->AddRelic(chestReward);
}

// Only remembers the button; ReactivateChest is what switches it back on.
void UIManager::ReactiveChestButton(Engine::Button *b)
{
	chestButton = b;
}

void UIManager::ReactivateChest(Engine::BoxCollider2D *col)
{
	// Kept as a reference because the collider is used only after the wait, where Get is tested
	// again.
	const Engine::Ref<Engine::BoxCollider2D> box(col);
	// The lambda captures nothing on purpose: arguments are kept in the coroutine's frame, while
	// captures would live in the lambda object, which is gone once this statement ends. The
	// manager itself is held by reference and has to outlive the wait.
	StartRoutine(
	    [](UIManager &hud, Engine::Ref<Engine::BoxCollider2D> box) -> Engine::Routine
	    {
		    co_await Engine::Wait(CHEST_REARM_SECONDS);
		    if (Engine::BoxCollider2D *collider = box.Get())
			    collider->SetEnabled(true);
		    // Read after the wait, so a button handed to ReactiveChestButton in the meantime is
		    // the one that gets enabled.
		    if (Engine::Button *button = hud.chestButton.Get())
		    {
			    button->GetGameObject().SetActive(true);
			    button->SetInteractable(true);
		    }
	    }(*this, box));
}

void UIManager::SetUpgradeAnim(const std::string &animation)
{
	if (Engine::Animator *animator = popUpUpgradeAnim.Get())
		animator->SetTrigger(animation);
}

// Writes a definition to one of two sets of labels: those of ui when it is given, otherwise those
// of ch. ch is needed in both cases, as it builds the description.
void UIManager::LoadCard(const CardBase &c, UIRewards *ui, CardHook &ch, bool baseDamage)
{
	LocalizationUtility *lookup = localization.Get();
	std::string name = LocalizationUtility::Localize(lookup, c.nameKey, c.cardName);
	// The number shows from 2 upwards: at 1 the name stays bare, at 3 a space and the 3 follow it.
	if (c.unlimitedUpgrade && c.actualUpgrade > 1)
		name += " " + CombatMath::Text(c.actualUpgrade);
	const Attribute *type = c.cardType.Get();
	const std::string typeName = type ? std::string(type->Name()) : std::string();
	const std::string typeText = typeName.empty() ? typeName : LocalizationUtility::Localize(lookup, typeName, typeName);
	const std::string description = ch.LoadDescription(c, nullptr, baseDamage);

	Engine::Text *nameLabel = ui ? ui->cardName.Get() : ch.UIcardName.Get();
	if (nameLabel)
	{
		nameLabel->SetText(name);
		// Other rarities leave the label's colour as it was. The parse result is dereferenced
		// untested, so a new colour string must be one that Parse accepts.
		if (c.rarity == Rarity::uncommon)
			nameLabel->color = *Engine::Color::Parse("#FFF200");
		else if (c.rarity == Rarity::rare)
			nameLabel->color = *Engine::Color::Parse("#6A3E19");
	}
	if (ui)
	{
		Write(ui->cardCost, CombatMath::Text(c.cardCost));
		Write(ui->cardDesc, description);
		Write(ui->cardType, typeText);
		if (Engine::Image *icon = ui->cardIcon.Get())
			icon->sprite = ContentArt::Sprite(c.cardIcon);
		if (Engine::Image *art = ui->card.Get())
			art->sprite = ContentArt::Sprite(c.sprite);
		return;
	}
	Write(ch.UIcardCost, CombatMath::Text(c.cardCost));
	Write(ch.UIcardDesc, description);
	Write(ch.UIcardType, typeText);
	if (Engine::Image *art = ch.UIrenderer.Get())
		art->sprite = ContentArt::Sprite(c.sprite);
}

void UIManager::ShowUpgradableCards(const std::vector<std::shared_ptr<CardBase>> &cards, bool upgrade, int value,
                                    int valueExchange, int duplicatingPerc, bool getGold)
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->StopCameras();
	Engine::SetActive(upgradableCardPanel, true);
	Engine::SetActive(upMobileCardPanel, true);

	// Every opening sets its mode.
	if (UIUpgrade *panel = uiUpgrade.Get())
	{
		panel->isUpgrade = upgrade;
		// In upgrade mode these four values are not written and keep what an earlier opening left,
		// so they mean something only while isUpgrade is false.
		if (!upgrade)
		{
			panel->cardsToRemove = value;
			panel->cardsToExchange = valueExchange;
			panel->duplicatingPerc = duplicatingPerc;
			panel->getGold = getGold;
		}
		// The old selection is dropped before Opened runs, so the panel opens with its new mode
		// and nothing picked.
		panel->selected.clear();
		panel->selectedCards = 0;
		panel->Opened();
	}
	if (Engine::Text *title = upgradableTitle.Get())
		title->SetText(upgrade ? LocalizationUtility::Localize(localization.Get(), "Upgradecard", "Upgrade a card")
		                       : LocalizationUtility::Localize(localization.Get(), "SelectCard", "Select a card"));

	Engine::Transform *content = upMobileCardContent.Get();
	if (!content)
		return;
	if (Engine::RectTransform *rect = content->GetGameObject().GetComponent<Engine::RectTransform>())
	{
		// The cast comes before the division so that ceil sees the fraction: 11 cards give 2.2,
		// hence 3 rows and a height of 1050. No cards give a height of 0.
		const float rows = std::ceil(static_cast<float>(cards.size()) / GRID_COLUMNS);
		rect->SetSizeDelta({rect->sizeDelta().x, rows * GRID_ROW_HEIGHT});
	}
	// Without this, each opening would add its views to those of the last one.
	CleanPanel(content);
	for (const std::shared_ptr<CardBase> &card : cards)
		if (CardHook *view = MakeView(*this, upgradableCardHook, *content, UPGRADE_VIEW_SCALE, card))
			view->SetUIMaterial();
}

void UIManager::CleanPanel(Engine::Transform *panel)
{
	if (!panel)
		return;
	// A local copy of the list, walked from the end, so that destroying a child cannot disturb the
	// loop.
	const std::vector<Engine::Transform *> children = panel->Children();
	for (auto it = children.rbegin(); it != children.rend(); ++it)
		Engine::Destroy((*it)->GetGameObject());
}

void UIManager::RemoveFromUpgradeableCards(const CardHook &ch)
{
	Engine::Transform *content = upMobileCardContent.Get();
	if (!content || !ch.cardBase)
		return;
	// Matches the definition object and not the name, so another card of the same name stays. The
	// loop runs on after a match, and the grid keeps its height.
	for (Engine::Transform *child : content->Children())
		if (const CardHook *view = child->GetGameObject().GetComponentInChildren<CardHook>();
		    view && view->cardBase == ch.cardBase)
			Engine::Destroy(child->GetGameObject());
}

void UIManager::SetIsUpgrade(bool)
{
	if (UIUpgrade *panel = uiUpgrade.Get())
		panel->isUpgrade = false;
}

void UIManager::ShowExchangedCards(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	Engine::Transform *content = exchangeContent.Get();
	for (const std::shared_ptr<CardBase> &card : cards)
	{
		// Done inside the loop, so an empty list does not open the panel.
		if (Engine::Transform *panel = exchangeCard.Get())
			panel->GetGameObject().SetActive(true);
		if (content)
			MakeView(*this, cardHookPreview, *content, EXCHANGE_VIEW_SCALE, card);
	}
}

void UIManager::Blur(const std::vector<Engine::Ref<Engine::ParticleSystem>> &particles, Engine::GameObject *obj)
{
	++blurs;
	const Engine::Image *image = obj ? obj->GetComponentInChildren<Engine::Image>() : nullptr;
	// An empty path means no picture was found under obj; the effects then play with the texture
	// they already have.
	const std::string texture = image && image->sprite ? image->sprite->TexturePath() : std::string();
	for (const Engine::Ref<Engine::ParticleSystem> &ref : particles)
		if (Engine::ParticleSystem *effect = ref.Get())
		{
			if (!texture.empty())
				effect->material().SetTexture("_MainTex", texture);
			// The object is activated first so that Play is called on an active effect.
			effect->GetGameObject().SetActive(true);
			effect->Play();
		}
}

} // namespace Rivo
