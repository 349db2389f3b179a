/*
 * Plays the end-of-run tally as a sequence of phases driven by Update. The setters write the
 * labels and keep each row's souls in soulsAmounts; OnEnable hides the rows and starts Dissolve,
 * which hands over to Appear, and EndOfRow closes each row, starts its count-up and steps to the
 * next. CountUpRows runs beside these phases, so one row may still be counting while the next
 * moves in. elapsedTime is the one clock of the dissolve and the rows, set back to 0 between them.
 */
#include "shell/UIResumeManager.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/UIManager.h"
#include "shell/VictorySceneManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

const Engine::Color GLOW(1, 0.62f, 0, 1);

// Gives null for an index outside the list as well as for an empty reference, so callers can pass
// any row number to lists shorter than the rows.
template <class T> T *At(const std::vector<Engine::Ref<T>> &list, int index)
{
	return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].Get()
	                                                                      : nullptr;
}

// The share of length gone by, held to 0 to 1: 0.5 of 2 seconds is 0.25. A length of 0 counts as
// finished, which also avoids dividing by zero.
float Part(float time, float length)
{
	return length > 0 ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
}

// A row with a canvas group also fades in as it lands, so a row still waiting is not seen.
void FadeRow(Engine::Transform &row, float a)
{
	if (Engine::CanvasGroup *group = row.GetGameObject().GetComponent<Engine::CanvasGroup>())
		group->alpha = a;
}

} // namespace

void UIResumeManager::SetNodesinfo(int count, int souls)
{
	SetRow(0, nodeCleared, nodeClearedSouls, count, souls);
}

void UIResumeManager::SetEnemiesInfo(int count, int souls)
{
	SetRow(1, enemiesSlain, enemiesSlainSouls, count, souls);
}

void UIResumeManager::SetElitesinfo(int count, int souls)
{
	SetRow(2, elitesSlain, elitesSlainSouls, count, souls);
}

void UIResumeManager::SetBossesinfo(int count, int souls)
{
	SetRow(3, bossesSlain, bossesSlainSouls, count, souls);
}

void UIResumeManager::SetFinalBossinfo(int count, int souls)
{
	SetRow(4, finalBossSlain, finalBossSlainSouls, count, souls);
}

void UIResumeManager::SetGoldinfo(int count, int souls)
{
	SetRow(5, goldRemaining, goldRemainingSouls, count, souls);
}

void UIResumeManager::SetRelicinfo(int count, int souls)
{
	SetRow(6, relic, relicSouls, count, souls);
}

void UIResumeManager::SetSoulCollectionBonus(float fraction, int bonus)
{
	if (Engine::Text *label = percentageOfImprovement.Get())
		label->SetText(CombatMath::Text(fraction));
	Engine::Text *bonusLabel = totalBonus.Get();
	if (!bonusLabel)
		return;
	bonusLabel->SetText(CombatMath::Text(bonus));
	soulsAmounts[7] = bonus;
	// Comes after the fraction was written, because the penalty text replaces it in the same
	// label. The row still counts to -1, and EndOfRow plays no particles for it since it asks for
	// souls above 0.
	if (bonus == -1)
		if (Engine::Text *label = percentageOfImprovement.Get())
			label->SetText(PENALTY_TEXT);
}

void UIResumeManager::SetTotalSouls(int souls)
{
	if (Engine::Text *label = totalSouls.Get())
		label->SetText(CombatMath::Text(souls));
}

int UIResumeManager::CountUp(int souls, float timer, float heatTime)
{
	// Needed apart from the formula: Part gives 1 for a length of 0, which would turn the result
	// into 0 souls. In the normal case, 40 souls with 0.25 of 1 second left show as 30.
	if (heatTime <= 0)
		return souls;
	return CombatMath::Rnd(static_cast<float>(souls) * (1 - Part(timer, heatTime)));
}

void UIResumeManager::OnEnable()
{
	const int rows = static_cast<int>(soulElemets.size());
	if (rows < SOUL_ROWS && !shortReported)
	{
		shortReported = true;
		Engine::Debug::LogWarning("UIResumeManager \"" + GetGameObject().name + "\": " + std::to_string(rows) +
		                          " rows of " + std::to_string(SOUL_ROWS) + "; the rows it has are shown");
	}
	// Sized by the rows the panel really has, and cleared, so no count-up of an earlier showing
	// carries on.
	elementHeatTime.assign(soulElemets.size(), 0.0f);
	heatChecks.assign(soulElemets.size(), false);
	for (int i = 0; i < rows; ++i)
	{
		Engine::Transform *row = Row(i);
		if (!row)
			continue;
		FadeRow(*row, 0);
		// The sliding start is the same offset Appear uses, so a row does not jump when its turn
		// comes.
		if (isDeadScreen)
			row->SetLocalScale(Engine::Vector3());
		else if (Engine::Transform *rest = RestingPlace(i))
			row->SetPosition(rest->Position() - Engine::Vector3(elemtPosOffset, 0, 0));
	}
	SetDissolve(1);
	// A finished count-up leaves its glow at alpha 0, so a panel shown again needs the full colour
	// back.
	if (!isDeadScreen)
		for (const Engine::Ref<Engine::Image> &ref : heatImages)
			if (Engine::Image *glow = ref.Get())
				glow->color = GLOW;
	doDissolve = true;
}

// Puts the sequence back to its beginning. OnEnable does not reset elapsedTime itself, so without
// this a panel closed halfway would reopen partly through its dissolve.
void UIResumeManager::OnDisable()
{
	elapsedTime = 0;
	doDissolve = false;
	doAppear = false;
	elementIndex = 0;
}

void UIResumeManager::Update()
{
	if (doDissolve)
		Dissolve();
	else if (doAppear)
		Appear();
	// Runs after Appear, so a row that lands in this frame starts counting at once and its full
	// amount is not left standing for a frame.
	CountUpRows();
}

// Shared by rows 0 to 6. The amount is stored even when a label is missing, as CountUpRows and
// EndOfRow read soulsAmounts and not the texts.
void UIResumeManager::SetRow(int row, const Engine::Ref<Engine::Text> &count, const Engine::Ref<Engine::Text> &souls,
                             int countValue, int soulsValue)
{
	if (Engine::Text *label = count.Get())
		label->SetText(CombatMath::Text(countValue));
	if (Engine::Text *label = souls.Get())
		label->SetText(CombatMath::Text(soulsValue));
	soulsAmounts[static_cast<std::size_t>(row)] = soulsValue;
}

void UIResumeManager::SetDissolve(float value)
{
	for (Engine::Material *material : {titleMat, frameMat})
		if (material)
			material->SetFloat(DISSOLVE, value);
	if (!isDeadScreen && frameSoulsMat)
		frameSoulsMat->SetFloat(DISSOLVE, value);
}

void UIResumeManager::Dissolve()
{
	elapsedTime += Engine::Time::deltaTime();
	SetDissolve(1 - Part(elapsedTime, dissolveTime));
	if (elapsedTime < dissolveTime)
		return;
	SetDissolve(0);
	elapsedTime = 0;
	doDissolve = false;
	doAppear = true;
	elementIndex = 0;
}

void UIResumeManager::Appear()
{
	elapsedTime += Engine::Time::deltaTime();
	// Clamped after the curve, so a curve that leaves 0 to 1 cannot push a row past its place or
	// its full size.
	const float a = std::clamp(appearCurve.Evaluate(Part(elapsedTime, appearTime)), 0.0f, 1.0f);
	// A missing row still uses up its appearTime and reaches EndOfRow, so a gap in the list does
	// not stall the sequence.
	if (Engine::Transform *row = Row(elementIndex))
	{
		FadeRow(*row, a);
		if (isDeadScreen)
			row->SetLocalScale(Engine::Vector3(a, a, a));
		else if (Engine::Transform *rest = RestingPlace(elementIndex))
		{
			const Engine::Vector3 end = rest->Position();
			const Engine::Vector3 start = end - Engine::Vector3(elemtPosOffset, 0, 0);
			row->SetPosition(start + (end - start) * a);
		}
	}
	if (elapsedTime >= appearTime)
		EndOfRow();
}

void UIResumeManager::EndOfRow()
{
	const int souls = elementIndex < SOUL_ROWS ? soulsAmounts[static_cast<std::size_t>(elementIndex)] : 0;
	if (souls > 0)
		if (Engine::ParticleSystem *particles = At(elementParticles, elementIndex))
			particles->Play();
	if (static_cast<std::size_t>(elementIndex) < elementHeatTime.size())
	{
		elementHeatTime[static_cast<std::size_t>(elementIndex)] = heatTime;
		heatChecks[static_cast<std::size_t>(elementIndex)] = true;
	}
	// Also true for an empty list (0 + 1 >= 0), so a panel without rows still goes on to open the
	// unlocks.
	const bool last = elementIndex + 1 >= static_cast<int>(soulElemets.size());
	VictorySceneManager *scene = victory.Get();
	// The bar takes every row, the last one included, so it ends on the souls credited.
	if (scene)
		scene->SetSliderLevel(elementIndex);
	if (!last)
	{
		elapsedTime = 0;
		elementIndex += 1;
		Engine::Debug::Log("NEXT");
		return;
	}
	doAppear = false;
	if (scene)
	{
		scene->ShowUnlockedCardsAndRelics();
		Engine::SetActive(scene->continueButton, true);
	}
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (UIManager *hud = bm->userInterface.Get())
			hud->ShowUnlockedCardsAndRelics();
}

void UIResumeManager::CountUpRows()
{
	for (std::size_t i = 0; i < heatChecks.size(); ++i)
	{
		if (!heatChecks[i])
			continue;
		const int row = static_cast<int>(i);
		// A row past the eighth, such as the total, has no souls and no text; its timer still runs
		// and its glow still fades.
		const int souls = row < SOUL_ROWS ? soulsAmounts[i] : 0;
		Engine::Image *glow = isDeadScreen ? nullptr : At(heatImages, row);
		elementHeatTime[i] -= Engine::Time::deltaTime();
		if (elementHeatTime[i] > 0)
		{
			if (Engine::Text *label = SoulsText(row))
				label->SetText(CombatMath::Text(CountUp(souls, elementHeatTime[i], heatTime)));
			if (glow)
				glow->color.a = Part(elementHeatTime[i], heatTime);
			continue;
		}
		// The exact amount is written at the end, since the last counted step may have stopped
		// short of it. Clearing the check leaves the label alone from then on.
		elementHeatTime[i] = 0;
		heatChecks[i] = false;
		if (Engine::Text *label = SoulsText(row))
			label->SetText(CombatMath::Text(souls));
		if (glow)
			glow->color.a = 0;
	}
}

Engine::Text *UIResumeManager::SoulsText(int row) const
{
	// The order must match the row numbers the setters pass to SetRow, with the bonus as row 7;
	// otherwise a row would count up in another row's label.
	const Engine::Ref<Engine::Text> *texts[SOUL_ROWS] = {&nodeClearedSouls,    &enemiesSlainSouls, &elitesSlainSouls,
	                                                     &bossesSlainSouls,    &finalBossSlainSouls, &goldRemainingSouls,
	                                                     &relicSouls,          &totalBonus};
	return row >= 0 && row < SOUL_ROWS ? texts[row]->Get() : nullptr;
}

Engine::Transform *UIResumeManager::Row(int row) const
{
	return At(soulElemets, row);
}

Engine::Transform *UIResumeManager::RestingPlace(int row) const
{
	return At(elemetsPos, row);
}

} // namespace Rivo
