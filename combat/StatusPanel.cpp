/*
 * Keeps a combatant's row of status entries up to date and plays the icons and floating texts that
 * announce a change. Both show calls first pass the immunity rules, which can refuse or rename the
 * status, and then look for an entry already in the row. An existing entry gets its new number;
 * otherwise an icon and usually a text appear and a new entry joins self.negAndPosEffects. That
 * list is the state shared with the hide calls, which destroy the entry's object and drop its
 * reference. DisplayEffects needs a display known to the battle manager, while ShowEffects can
 * also work from a bare name.
 */
#include "combat/StatusPanel.h"

#include "battle/BattleManager.h"
#include "battle/StatusPanelView.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/EffectHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIEffect.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace Rivo
{

namespace
{

constexpr float FLOATING_TEXT_SECONDS = 1.4f;
constexpr float ICON_SECONDS = 1;

// Steps shared by both panel calls: the immune rules, the debuff damage relic and the temporary
// strength shown as "Might". False when the status is refused.
bool PassesImmunity(ControllerHook &self, std::string &effect, const std::string &type, bool &suppressText)
{
	// With both immunities the harmful statuses already held are cleared as well, and anything not
	// "positive" is refused. Only the type "negative" announces "Immune"; other types are refused
	// without a text.
	if (self.immuneToCrowdControl && self.immuneToEffects)
	{
		self.RemoveNegativeStatus();
		if (type == "negative")
			self.ShowBuffText("Immune");
		if (type != "positive")
			return false;
	}
	// Reached with crowd control immunity alone: only "miss" is refused, and a miss still pending
	// is cancelled.
	if (type == "negative" && self.immuneToCrowdControl && effect == "miss")
	{
		self.missAttack = 0;
		return false;
	}
	BattleManager *bm = BattleManager::singleton.Get();
	// Happens before the callers look for an entry, so a status that merely refreshes its number
	// deals this damage just as a new one does.
	if (type != "positive" && bm)
		if (ControllerHook *player = bm->playerController.Get(); player && player->dmgWithDebuff > 0)
			self.DoDirectDamage(player->dmgWithDebuff, *bm);
	if (effect == "tempStrength")
	{
		// The name is changed in the caller's string, so the lookup that follows finds the "Might"
		// display. The text appears only on fight turn 1, and not at all without a battle manager.
		effect = "Might";
		suppressText = !bm || bm->fightTurn != 1;
	}
	return true;
}

void ShowTypedText(ControllerHook &self, const std::string &type, const std::string &text)
{
	// Any type other than "positive" is announced as a debuff.
	if (type == "positive")
		self.ShowBuffText(text);
	else
		self.ShowDeBuffText(text);
}

// A new panel entry from the combatant's entry template, inside its status panel.
UIEffect &CreateEntry(ControllerHook &self)
{
	// The combatant's own transform stands in when it has no bar or the bar has no panel.
	Engine::Transform *panel = &self.GetTransform();
	if (CharacterUI *bar = self.barWidgets.Get())
		if (Engine::GameObject *barPanel = bar->deBuffPanel.Get())
			panel = &barPanel->GetTransform();
	Engine::GameObject &object = self.deBuffTemplate.IsSet()
	                                 ? Engine::Instantiate(self.deBuffTemplate, panel)
	                                 : Engine::GameObject::Create("Status entry", panel);
	// Switched on explicitly, so the entry shows whatever active state its template has.
	object.SetActive(true);
	StatusPanelView::Refresh(panel->GetGameObject());
	UIEffect *entry = object.GetComponent<UIEffect>();
	// A template without the component gets one here, so the returned reference is always valid.
	return entry ? *entry : object.AddComponent<UIEffect>();
}

void RemoveEntry(ControllerHook &self, const std::function<bool(const UIEffect &)> &matches)
{
	auto &entries = self.negAndPosEffects;
	// Dead references must go first, because the search below dereferences each one it visits.
	std::erase_if(entries, [](const Engine::Ref<UIEffect> &entry) { return !entry; });
	// Only the first match is removed; the caller gets no error when there is none.
	const auto found = std::find_if(entries.begin(), entries.end(),
	                                [&](const Engine::Ref<UIEffect> &entry) { return matches(*entry); });
	if (found == entries.end())
		return;
	Engine::GameObject &gone = (*found)->GetGameObject();
	if (Engine::Transform *panel = gone.GetTransform().Parent())
		StatusPanelView::Refresh(panel->GetGameObject());
	Engine::Destroy(&gone);
	// Erased last, since the object and its panel are reached through this element.
	entries.erase(found);
}

UIEffect *FindEntryWhere(const ControllerHook &self, const std::function<bool(const UIEffect &)> &matches)
{
	// Passes over dead references without removing them, as the combatant is const here.
	for (const Engine::Ref<UIEffect> &entry : self.negAndPosEffects)
		if (UIEffect *live = entry.Get(); live && matches(*live))
			return live;
	return nullptr;
}

// An icon pop over the combatant for a second (a copy of its icon template, when it has one),
// over an enemy at half its model's height; the icon goes into the sprite layers of the copy's
// first child.
void PopIcon(ControllerHook &self, const std::string &icon)
{
	// Counted even when there is no icon template and nothing appears.
	++self.iconPops;
	if (!self.iconState.IsSet())
		return;
	Engine::GameObject &pop = Engine::Instantiate(self.iconState, &self.GetTransform());
	// A model with bounds 3 high puts the icon at 1.5. The player's icon, or one over an enemy
	// without a renderer, keeps the template's position.
	if (!self.isPlayer)
		if (const Engine::SpriteRenderer *body = BodyRenderer(self))
			pop.GetTransform().SetLocalPosition(Engine::Vector3(0, body->Bounds().height / 2, 0));
	// An empty path gives a null sprite, which clears the layers instead of leaving the template's
	// picture in them.
	const Engine::Sprite *sprite = icon.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(icon);
	if (pop.GetTransform().ChildCount() > 0)
		for (Engine::SpriteRenderer *layer :
		     pop.GetTransform().GetChild(0)->GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
			layer->sprite = sprite;
	pop.SetActive(true);
	Engine::Destroy(pop, ICON_SECONDS);
}

std::string Localized(ControllerHook &self, const std::string &key, const std::string &english)
{
	return LocalizationUtility::Localize(self.localization.Get(), key, english);
}

} // namespace

void StatusPanel::DisplayEffects(ControllerHook &self, const std::string &effectName, const std::string &type,
                                 int value, const std::string &info, StatusEffect *e,
                                 const std::string &valueInText)
{
	Engine::Debug::Log("IN SHOW DISPLAY EFFECTs:" + effectName);
	std::string effect = effectName;
	bool suppressText = false;
	if (!PassesImmunity(self, effect, type, suppressText))
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	const EffectHolder *holder = bm ? bm->FindDisplayEffect(effect) : nullptr;
	// An unknown id ends the call, though the immunity step has already had its effects, such as
	// the relic's damage.
	if (!holder)
	{
		Engine::Debug::LogError("DisplayEffects: no status display with the id " + effect);
		return;
	}

	if (UIEffect *existing = FindEntry(self, holder->id))
	{
		// The additive flag works once: it is cleared here, so the next refresh with the same
		// status changes the number without another icon or text.
		if (e && e->additive)
		{
			e->additive = false;
			self.DisplayIcon(effect, type, holder);
			if (!suppressText)
				ShowTypedText(self, type, holder->effectName);
		}
		// The number is replaced, not added to, so callers pass totals: bleeding of 3 raised by 2
		// must arrive as 5.
		existing->SetNumber(value);
		return;
	}

	self.DisplayIcon(effect, type, holder);
	const std::string name = Localized(self, holder->effectNameKey, holder->effectName);
	if (!suppressText)
		ShowTypedText(self, type, name);
	UIEffect &entry = CreateEntry(self);
	const std::string typeText = Localized(self, holder->typeKey, std::string(holder->TypeText()));
	const std::string description = Localized(self, holder->descKey, holder->description);
	// Information given by the caller wins over the display's own description.
	entry.SetDisplayInfo(name, typeText, value, info.empty() ? description : info, holder->effectImage,
	                     valueInText);
	// FindEntry and the hide calls match on this field; left unset, the next call would add a
	// second entry for the same status.
	entry.originalID = effect;
	entry.positive = type == "positive";
	self.negAndPosEffects.emplace_back(entry);
}

void StatusPanel::ShowEffects(ControllerHook &self, const std::string &effectName, const std::string &type,
                              int value, const std::string &info, StatusEffect *e)
{
	std::string effect = effectName;
	bool suppressText = false;
	if (!PassesImmunity(self, effect, type, suppressText))
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	const EffectHolder *holder = bm ? bm->FindDisplayEffect(effect) : nullptr;
	// With a known display the entry is sought by that display's id, otherwise by the plain effect
	// name.
	UIEffect *existing =
	    holder ? FindEntry(self, holder->id)
	           : FindEntryWhere(self, [&](const UIEffect &entry) { return entry.effectID == effect; });
	if (existing)
	{
		if (e && e->additive)
		{
			e->additive = false;
			self.ShowIcon(effect, type);
			if (!suppressText)
				ShowTypedText(self, type, effect);
		}
		existing->SetNumber(value);
		return;
	}
	self.ShowIcon(effect, type);
	if (!suppressText)
		ShowTypedText(self, type, effect);
	UIEffect &entry = CreateEntry(self);
	// Empty information falls back to the built-in text, which may itself be empty for an unlisted
	// name.
	entry.SetInfo(effect, type, value, info.empty() ? self.GetEffectInfo(effect) : info);
	entry.positive = type == "positive";
	self.negAndPosEffects.emplace_back(entry);
}

// Only the id and type are passed on, so the display is looked up again and the immunity rules
// apply here too.
void StatusPanel::DisplayHolder(ControllerHook &self, const EffectHolder &holder, int value, StatusEffect *e)
{
	DisplayEffects(self, holder.id, std::string(holder.TypeText()), value, "", e, "");
}

// A name the battle manager knows is matched by display id, any other by effect name, in line with
// the lookup in ShowEffects.
void StatusPanel::HideEffect(ControllerHook &self, const std::string &effect)
{
	BattleManager *bm = BattleManager::singleton.Get();
	const EffectHolder *holder = bm ? bm->FindDisplayEffect(effect) : nullptr;
	if (holder)
	{
		const std::string id = holder->id;
		RemoveEntry(self, [&](const UIEffect &entry) { return entry.originalID == id; });
	}
	else
		RemoveEntry(self, [&](const UIEffect &entry) { return entry.effectID == effect; });
}

// Stricter than HideEffect: a name without a known display removes nothing.
void StatusPanel::HideDisplayEffect(ControllerHook &self, const std::string &effect)
{
	BattleManager *bm = BattleManager::singleton.Get();
	const EffectHolder *holder = bm ? bm->FindDisplayEffect(effect) : nullptr;
	if (!holder)
		return;
	const std::string id = holder->id;
	RemoveEntry(self, [&](const UIEffect &entry) { return entry.originalID == id; });
}

void StatusPanel::ShowFloatingText(ControllerHook &self, const Engine::Template &text, const std::string &shown)
{
	Engine::Transform *anchor = self.de_BuffParent.Get();
	if (!text.IsSet() || !anchor)
		return;
	// Texts already over the combatant push the new one up.
	const int n = static_cast<int>(anchor->Children().size());
	// Made after the count above, so the new text does not count itself and the first one gets no
	// offset.
	Engine::GameObject &copy = Engine::Instantiate(text, anchor);
	Engine::Transform &transform = copy.GetTransform();
	// An enemy's text is placed absolutely, the player's is moved from the template's position.
	// With an offset of 0.5 and two texts present, both go up by 1.
	if (!self.isPlayer)
		transform.SetLocalPosition(Engine::Vector3(0, self.de_buffOffSet * n, 0));
	else if (n > 0)
		transform.SetLocalPosition(transform.LocalPosition() + Engine::Vector3(0, self.de_buffOffSet * n, 0));
	// The text and its shadow.
	for (Engine::TextRenderer *label : copy.GetComponentsInChildren<Engine::TextRenderer>())
		label->SetText(shown);
	Engine::Destroy(copy, FLOATING_TEXT_SECONDS);
}

void StatusPanel::ShowIcon(ControllerHook &self, const std::string &effect, const std::string &type)
{
	BattleManager *bm = BattleManager::singleton.Get();
	PopIcon(self, bm ? bm->GetEffectSprite(effect, type) : std::string());
}

// Only the holder decides the picture; without one the icon pops with no sprite.
void StatusPanel::DisplayIcon(ControllerHook &self, const std::string &, const std::string &,
                              const EffectHolder *effectHolder)
{
	PopIcon(self, effectHolder ? effectHolder->effectImage : std::string());
}

std::string StatusPanel::GetEffectInfo(const ControllerHook &self, const std::string &effect)
{
	// The size must match the rows: an extra row does not compile, and a missing one leaves an
	// empty pair that would match an empty name. Names are compared exactly, including case.
	static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> INFO = {{
	    {"Bullet Increased", "The player will get more bullets next turn."},
	    {"Impaired", "Target deals 25% less damage."},
	    {"Agility", "Increase Defense gained."},
	    {"negativeAp", "The player will get less AP next turn."},
	    {"positiveAp", "The player will get more AP next turn."},
	    {"RedBanner", "This enemy will apply Exposed upon death."},
	    {"miss", "Miss the next attack."},
	    {"GreenBanner", "This enemy will apply Impaired upon death."},
	    {"reflect", "When attacked, deals damage back."},
	    {"Brittle", "Defence gained from cards is reduced by 25%."},
	    {"BlueBanner", "This enemy will apply Brittle upon death."},
	    {"poison", "At the beginning of its turn, the target loses 1 HP per stack."},
	    {"Lifesteal", "Heal for a percentage of the damage dealt."},
	    {"Might", "Increases damage dealt."},
	}};
	// Built on each call because the percentage depends on the combatant: a vulnerable value of
	// 0.25 reads as 25%.
	if (effect == "Exposed")
		return "Target takes " + CombatMath::Text(self.vulnerable * 100) + "% more damage from attacks.";
	for (const auto &[name, text] : INFO)
		if (effect == name)
			return std::string(text);
	return {};
}

// Returns null when no live entry carries the id, which DisplayEffects takes as the sign to create
// one.
UIEffect *StatusPanel::FindEntry(const ControllerHook &self, const std::string &originalID)
{
	return FindEntryWhere(self, [&](const UIEffect &entry) { return entry.originalID == originalID; });
}

} // namespace Rivo
