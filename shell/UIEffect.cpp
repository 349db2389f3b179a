/*
 * Keeps the texts, number and picture path of one status entry and copies them to its renderers
 * when they differ from what was last drawn. The setters only store values and enable the
 * component; the next LateUpdate disables it again and does the drawing, so several changes before
 * it cost one redraw. The positive flag is a plain field that wakes nothing, so it is drawn at the
 * first LateUpdate after a setter call.
 */
#include "shell/UIEffect.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"

namespace Rivo
{

namespace
{

const Engine::Color GOOD_ICON = *Engine::Color::Parse("#FFE7A6");
const Engine::Color GOOD_DISC = *Engine::Color::Parse("#3A2A0E");
const Engine::Color BAD_ICON = *Engine::Color::Parse("#FF9C8A");
const Engine::Color BAD_DISC = *Engine::Color::Parse("#3A0A12");

} // namespace

void UIEffect::SetDisplayInfo(const std::string &effect, const std::string &type, int value,
                              const std::string &info, const std::string &sprite,
                              const std::string &valueInText)
{
	effectID = effect;
	typeText = type;
	buffImage = sprite;
	buffValue = value;
	// The text may differ from the number: with value 3 and valueInText "3/5" the entry shows
	// "3/5" while buffValue holds 3.
	buffText = valueInText.empty() ? CombatMath::Text(value) : valueInText;
	effectInfo = info;
	SetEnabled(true);
}

void UIEffect::SetInfo(const std::string &effect, const std::string &type, int value, const std::string &info)
{
	std::string sprite;
	// Without a battle the path stays empty, and the entry shows its number with no icon.
	if (BattleManager *bm = BattleManager::singleton.Get())
		sprite = bm->GetEffectSprite(effect, type);
	SetDisplayInfo(effect, type, value, info, sprite, "");
	Engine::Debug::Log("Effect: " + effect + "value: " + CombatMath::Text(value));
}

void UIEffect::DestoyBuff()
{
	Engine::Destroy(GetGameObject());
}

void UIEffect::SetNumber(int value)
{
	buffText = CombatMath::Text(value);
	SetEnabled(true);
}

void UIEffect::LateUpdate()
{
	// Drawn after a change, then asleep until the next.
	SetEnabled(false);
	// drawnSide starts at -1, which equals neither side (0 or 1), so the first pass sets both
	// colours even for an empty path.
	if (buffImage != drawnImage || drawnSide != static_cast<int>(positive))
	{
		drawnImage = buffImage;
		drawnSide = static_cast<int>(positive);
		if (Engine::SpriteRenderer *icon = iconRenderer.Get())
		{
			icon->sprite = buffImage.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(buffImage);
			icon->color = positive ? GOOD_ICON : BAD_ICON;
			icon->GetGameObject().SetActive(icon->sprite != nullptr);
		}
		if (Engine::SpriteRenderer *disc = discRenderer.Get())
			disc->color = positive ? GOOD_DISC : BAD_DISC;
	}
	if (buffText != drawnText)
	{
		drawnText = buffText;
		if (Engine::TextRenderer *number = numberRenderer.Get())
			number->SetText(buffText);
	}
}

} // namespace Rivo
