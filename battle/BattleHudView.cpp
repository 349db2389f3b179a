#include "battle/BattleHudView.h"

#include "battle/BattleManager.h"
#include "battle/LabelText.h"
#include "engine/Text.h"
#include "shell/UIManager.h"

namespace Rivo
{

namespace
{

void Show(const Engine::Ref<Engine::Text> &label, const std::string &value)
{
	if (Engine::Text *text = label.Get(); text && text->text() != value)
		text->SetText(value);
}

} // namespace

void BattleHudView::LateUpdate()
{
	const BattleManager *bm = battle.Get();
	const UIManager *ui = hud.Get();
	if (bm)
		Show(actionPoints, bm->apText);
	if (ui)
	{
		Show(health, ui->mobileDevice ? ui->mobileHealthNumber : ui->healthNumber);
		Show(characterName, ui->enemyName);
		Show(deckCount, ui->deckNumber);
		Show(discardCount, ui->discardNumber);
		Show(vanishCount, ui->rExhaustText);
		if (ui->totalSouls.empty())
			Show(souls, std::string());
		else
			ShowJoined(souls.Get(), "Souls gathered: ", ui->totalSouls);
	}
	if (bm && bm->consoleLineCount != consoleSeen)
	{
		consoleSeen = bm->consoleLineCount;
		std::string text;
		const std::size_t count = bm->consoleLines.size();
		for (std::size_t i = count > consoleLines ? count - consoleLines : 0; i < count; ++i)
		{
			if (!text.empty())
				text += '\n';
			text += bm->consoleLines[i];
		}
		Show(console, text);
	}
}

} // namespace Rivo
