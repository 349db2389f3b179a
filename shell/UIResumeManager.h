#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Image;
class Material;
class ParticleSystem;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class VictorySceneManager;

// The end-of-run tally panel, on the battle scene's death panel and in the victory scene. Shown,
// it reveals its title and frames by a dissolve, then brings its rows in one after the other (the
// death panel grows them from nothing, the victory slides them in from the left with a glow),
// each row's souls counting up from 0 as it lands; after the last row the unlocks open. The
// battle's tally fills the rows through the setters before the panel is shown.
class UIResumeManager : public Engine::Component
{
public:
	// Rows 0 to 6: the count and the souls of completed nodes, enemies, elites, bosses, final
	// bosses, gold left and relics with an active effect.
	void SetNodesinfo(int count, int souls);
	void SetEnemiesInfo(int count, int souls);
	void SetElitesinfo(int count, int souls);
	void SetBossesinfo(int count, int souls);
	void SetFinalBossinfo(int count, int souls);
	void SetGoldinfo(int count, int souls);
	void SetRelicinfo(int count, int souls);
	// Row 7: the bonus fraction and the bonus souls; a bonus of -1 is the early-death penalty.
	void SetSoulCollectionBonus(float fraction, int bonus);
	void SetTotalSouls(int souls);

	// The text a counting row shows with timer s left of heatTime: souls x the part elapsed,
	// rounded to the nearest whole number, ties to even.
	static int CountUp(int souls, float timer, float heatTime);

	// Rows that have a souls text (0 to 7); the total may follow as one more row without one.
	static constexpr int SOUL_ROWS = 8;
	static constexpr const char *DISSOLVE = "_Disolve";
	static constexpr const char *PENALTY_TEXT = "100% penalty for early death";

	// Authored.
	Engine::Ref<VictorySceneManager> victory; // the victory scene's manager; none on the death panel
	Engine::Ref<Engine::Image> victoryTitle;
	Engine::Ref<Engine::Image> frameTitle;
	Engine::Ref<Engine::Image> frameSouls;
	// The materials of those images whose "_Disolve" is animated (1 hidden, 0 whole); material
	// assets live for the whole application.
	Engine::Material *titleMat = nullptr;
	Engine::Material *frameMat = nullptr;
	Engine::Material *frameSoulsMat = nullptr;
	float dissolveTime = 1;
	std::vector<Engine::Ref<Engine::Transform>> soulElemets; // the rows, in order of appearance
	std::vector<Engine::Ref<Engine::Transform>> elemetsPos;  // each row's resting place
	float appearTime = 1;
	float elemtPosOffset = 20; // a sliding row starts this far left of its resting place
	Engine::AnimationCurve appearCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
	std::vector<Engine::Ref<Engine::Image>> heatImages; // one glow per row
	float heatTime = 1;                                 // seconds of a row's count-up and glow
	std::vector<Engine::Ref<Engine::ParticleSystem>> elementParticles; // one per row
	Engine::Ref<Engine::Text> nodeCleared;
	Engine::Ref<Engine::Text> nodeClearedSouls;
	Engine::Ref<Engine::Text> enemiesSlain;
	Engine::Ref<Engine::Text> enemiesSlainSouls;
	Engine::Ref<Engine::Text> elitesSlain;
	Engine::Ref<Engine::Text> elitesSlainSouls;
	Engine::Ref<Engine::Text> bossesSlain;
	Engine::Ref<Engine::Text> bossesSlainSouls;
	Engine::Ref<Engine::Text> finalBossSlain;
	Engine::Ref<Engine::Text> finalBossSlainSouls;
	Engine::Ref<Engine::Text> goldRemaining;
	Engine::Ref<Engine::Text> goldRemainingSouls;
	Engine::Ref<Engine::Text> relic;
	Engine::Ref<Engine::Text> relicSouls;
	Engine::Ref<Engine::Text> totalSouls;
	Engine::Ref<Engine::Text> percentageOfImprovement;
	Engine::Ref<Engine::Text> totalBonus;
	bool isDeadScreen = false; // rows grow instead of sliding, and no glow

	// State.
	bool doAppear = false;
	bool doDissolve = false;
	std::vector<int> soulsAmounts = std::vector<int>(SOUL_ROWS, 0);
	float elapsedTime = 0;
	std::vector<bool> heatChecks;
	int elementIndex = 0;
	std::vector<float> elementHeatTime;

protected:
	void OnEnable() override;
	void OnDisable() override;
	void Update() override;

private:
	void SetRow(int row, const Engine::Ref<Engine::Text> &count, const Engine::Ref<Engine::Text> &souls, int countValue,
	            int soulsValue);
	void SetDissolve(float value);
	void Dissolve();
	void Appear();
	void EndOfRow();
	void CountUpRows();
	Engine::Text *SoulsText(int row) const;
	Engine::Transform *Row(int row) const;
	Engine::Transform *RestingPlace(int row) const;

	bool shortReported = false; // a panel short of rows says so once
};

} // namespace Rivo
