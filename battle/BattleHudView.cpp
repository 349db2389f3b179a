/*
 * Copies the text records of the battle and its HUD into the screen's labels. SetSources wakes the
 * view; LateUpdate puts it back to sleep, watches the change counts of both records and redraws
 * only when a record or its count differs from the last drawing. Either record may be missing, and
 * its labels are then left alone.
 */
#include "battle/BattleHudView.h"

#include "battle/BattleManager.h"
#include "battle/LabelText.h"
#include "engine/Text.h"
#include "shell/UIManager.h"

namespace Rivo
{

void BattleHudView::SetSources(BattleManager *drawnBattle, UIManager *drawnHud)
{
	battle = drawnBattle;
	hud = drawnHud;
	SetIdle(false);
}

void BattleHudView::LateUpdate()
{
	// Only this view writes these labels: while nothing they show moved, they are as drawn, so it
	// sleeps until the records change or others are set.
	SetIdle(true);
	BattleManager *bm = battle.Get();
	UIManager *ui = hud.Get();
	if (bm)
		bm->hudTextChanges.Watch(*this);
	if (ui)
		ui->labelChanges.Watch(*this);
	const Sources now{bm, ui, bm ? bm->hudTextChanges.Value() : 0, ui ? ui->labelChanges.Value() : 0};
	if (drawnKnown && now == drawn)
		return;
	drawn = now;
	drawnKnown = true;
	if (bm)
		shown[ACTION_POINTS].Show(actionPoints, {}, bm->apText.Get());
	if (ui)
	{
		shown[HEALTH].Show(health, {}, (ui->mobileDevice ? ui->mobileHealthNumber : ui->healthNumber).Get());
		shown[CHARACTER_NAME].Show(characterName, {}, ui->enemyName.Get());
		shown[DECK_COUNT].Show(deckCount, {}, ui->deckNumber.Get());
		shown[DISCARD_COUNT].Show(discardCount, {}, ui->discardNumber.Get());
		shown[VANISH_COUNT].Show(vanishCount, {}, ui->rExhaustText.Get());
		if (ui->totalSouls.empty())
			shown[SOULS].Show(souls, {}, {});
		else
			shown[SOULS].Show(souls, "Souls gathered: ", ui->totalSouls.Get());
	}
	// The line count keeps growing after the stored history reaches its cap, so a new line is
	// noticed even when the size stays the same.
	if (bm && bm->consoleLineCount != consoleSeen)
	{
		consoleSeen = bm->consoleLineCount;
		std::string text;
		const std::size_t count = bm->consoleLines.size();
		// With 10 lines stored and 6 shown, i starts at 4; with 3 stored the unsigned difference
		// would wrap, so it starts at 0.
		for (std::size_t i = count > consoleLines ? count - consoleLines : 0; i < count; ++i)
		{
			if (!text.empty())
				text += '\n';
			text += bm->consoleLines[i];
		}
		shown[CONSOLE].Show(console, {}, text);
	}
}

} // namespace Rivo
