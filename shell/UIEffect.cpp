#include "shell/UIEffect.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"

namespace Rivo
{

void UIEffect::SetDisplayInfo(const std::string &effect, const std::string &type, int value,
                              const std::string &info, const std::string &sprite,
                              const std::string &valueInText)
{
	effectID = effect;
	typeText = type;
	buffImage = sprite;
	buffValue = value;
	buffText = valueInText.empty() ? CombatMath::Text(value) : valueInText;
	effectInfo = info;
}

void UIEffect::SetInfo(const std::string &effect, const std::string &type, int value, const std::string &info)
{
	std::string sprite;
	if (BattleManager *bm = BattleManager::singleton.Get())
		sprite = bm->GetEffectSprite(effect, type);
	SetDisplayInfo(effect, type, value, info, sprite, "");
}

void UIEffect::SetNumber(int value)
{
	buffText = CombatMath::Text(value);
}

} // namespace Rivo
