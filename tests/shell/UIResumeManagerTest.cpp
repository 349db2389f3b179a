#include "shell/UIResumeManager.h"

#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Rivo;

namespace
{

// A tally panel of rows rows (the last may be the total, without a souls text) stepped at four
// frames a second, so every phase lands on whole frames: 1 s of dissolve, 1 s per row, 1 s of
// count-up. Each row rests at x = 100 * its index.
class Panel
{
public:
	Panel(bool deadScreen, int rows)
	{
		Engine::HeadlessApp::Options options;
		options.framesPerSecond = 4;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		root = &Engine::GameObject::Create("Tally Panel");
		for (Engine::Material *m : {&title, &frame, &soulsFrame})
			m->SetFloat(UIResumeManager::DISSOLVE, 0.3f);
		tally = &root->AddComponent<UIResumeManager>(
		    [&](UIResumeManager &t)
		    {
			    t.isDeadScreen = deadScreen;
			    t.titleMat = &title;
			    t.frameMat = &frame;
			    t.frameSoulsMat = &soulsFrame;
			    t.appearCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
			    for (int i = 0; i < rows; ++i)
			    {
				    Engine::GameObject &row = Engine::GameObject::Create("Row " + std::to_string(i), *root);
				    Engine::GameObject &rest = Engine::GameObject::Create("Rest " + std::to_string(i), *root);
				    rest.GetTransform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
				    row.GetTransform().SetPosition(rest.GetTransform().Position());
				    t.soulElemets.emplace_back(row.GetTransform());
				    t.elemetsPos.emplace_back(rest.GetTransform());
				    t.heatImages.emplace_back(row.AddComponent<Engine::Image>());
				    t.elementParticles.emplace_back(
				        Engine::GameObject::Create("Sparks", row).AddComponent<Engine::ParticleSystem>(
				            [](Engine::ParticleSystem &p) { p.playOnAwake = false; }));
			    }
			    for (Engine::Ref<Engine::Text> *text :
			         {&t.nodeCleared, &t.nodeClearedSouls, &t.enemiesSlainSouls, &t.elitesSlainSouls,
			          &t.bossesSlainSouls, &t.finalBossSlainSouls, &t.goldRemainingSouls, &t.relicSouls, &t.totalBonus,
			          &t.totalSouls, &t.percentageOfImprovement})
				    *text = Engine::GameObject::Create("Text", *root).AddComponent<Engine::Text>();
		    });
		root->SetActive(false);
	}

	void Show() { root->SetActive(true); }
	void Step(int frames = 1) { app->Step(frames); }
	float X(int row) const { return tally->soulElemets[static_cast<std::size_t>(row)]->Position().x; }
	float Scale(int row) const { return tally->soulElemets[static_cast<std::size_t>(row)]->LocalScale().x; }
	Engine::Image &Glow(int row) const { return *tally->heatImages[static_cast<std::size_t>(row)].Get(); }
	bool Sparks(int row) const { return tally->elementParticles[static_cast<std::size_t>(row)]->isPlaying(); }
	Engine::LogCapture &Log() { return app->Log(); }

	std::unique_ptr<Engine::HeadlessApp> app;
	Engine::GameObject *root = nullptr;
	UIResumeManager *tally = nullptr;
	Engine::Material title;
	Engine::Material frame;
	Engine::Material soulsFrame;
};

} // namespace

TEST(UIResumeManager, CountUpRoundsHalfToEven)
{
	struct Case
	{
		int souls;
		float timer;
		float heatTime;
		int shown;
	};
	const Case cases[] = {{10, 0.75f, 1, 2}, {10, 0.25f, 1, 8}, {5, 0.5f, 1, 2}, {7, 0.5f, 1, 4},
	                      {3, 1.0f, 1, 0},   {3, 0.0f, 1, 3},   {3, -0.1f, 1, 3}, {9, 0.5f, 0, 9}};
	for (const Case &c : cases)
		EXPECT_EQ(UIResumeManager::CountUp(c.souls, c.timer, c.heatTime), c.shown)
		    << c.souls << " at " << c.timer << " of " << c.heatTime;
}

// The victory's panel: the dissolve, then the rows slide in one after the other, each glowing and
// counting its souls up as it lands.
TEST(UIResumeManager, TheVictoryPanelDissolvesInThenSlidesItsRowsInTurn)
{
	Panel panel(false, 9);
	UIResumeManager &t = *panel.tally;
	t.SetNodesinfo(4, 10);
	t.SetEnemiesInfo(5, 5);
	EXPECT_EQ(t.nodeCleared->text(), "4");
	EXPECT_EQ(t.nodeClearedSouls->text(), "10");
	panel.Show();
	EXPECT_FLOAT_EQ(panel.title.GetFloat(UIResumeManager::DISSOLVE), 1);
	EXPECT_FLOAT_EQ(panel.soulsFrame.GetFloat(UIResumeManager::DISSOLVE), 1);
	EXPECT_FLOAT_EQ(panel.X(0), -20);
	EXPECT_FLOAT_EQ(panel.X(3), 280);
	EXPECT_EQ(panel.Glow(2).color, Engine::Color(1, 0.62f, 0, 1));

	panel.Step(2);
	EXPECT_FLOAT_EQ(panel.frame.GetFloat(UIResumeManager::DISSOLVE), 0.5f);
	panel.Step(2);
	EXPECT_FLOAT_EQ(panel.title.GetFloat(UIResumeManager::DISSOLVE), 0);
	EXPECT_TRUE(t.doAppear);
	EXPECT_FLOAT_EQ(panel.X(0), -20) << "the rows wait for the dissolve";

	panel.Step(1);
	EXPECT_FLOAT_EQ(panel.X(0), -15);
	panel.Step(3); // row 0 lands: its sparks, its count-up, then row 1
	EXPECT_FLOAT_EQ(panel.X(0), 0);
	EXPECT_TRUE(panel.Sparks(0));
	EXPECT_EQ(t.nodeClearedSouls->text(), "2"); // 10 x 0.25 = 2.5
	EXPECT_FLOAT_EQ(panel.Glow(0).color.a, 0.75f);
	EXPECT_EQ(t.elementIndex, 1);
	EXPECT_EQ(panel.Log().CountContaining("NEXT"), 1u);
	EXPECT_FLOAT_EQ(panel.X(1), 80) << "the next row waits its turn";

	const char *rowZero[] = {"5", "8", "10", "10"}; // 7.5 rounds to 8; the last text is the souls
	for (const char *text : rowZero)
	{
		panel.Step(1);
		EXPECT_EQ(t.nodeClearedSouls->text(), text);
	}
	EXPECT_FLOAT_EQ(panel.Glow(0).color.a, 0);
	EXPECT_FALSE(t.heatChecks[0]);
	EXPECT_EQ(t.enemiesSlainSouls->text(), "1"); // row 1 landed a frame ago: 5 x 0.25 = 1.25
	panel.Step(1);
	EXPECT_EQ(t.enemiesSlainSouls->text(), "2"); // 2.5, to the even 2

	// Rows without souls land without sparks; after the last (the total) the tally has ended.
	EXPECT_FALSE(panel.Sparks(2));
	panel.Step(4 * 8);
	EXPECT_FALSE(t.doAppear);
	EXPECT_FLOAT_EQ(panel.X(8), 800);
	EXPECT_FALSE(panel.Sparks(4));
	EXPECT_EQ(panel.Log().CountContaining("NEXT"), 8u);

	// Hidden and shown again, it plays from the start.
	panel.root->SetActive(false);
	EXPECT_EQ(t.elementIndex, 0);
	panel.Show();
	EXPECT_TRUE(t.doDissolve);
	EXPECT_FLOAT_EQ(panel.X(5), 480);
}

// The death panel grows its rows from nothing, leaves the glow images and the soul frame alone,
// and the total row (past row 7) writes no souls text.
TEST(UIResumeManager, TheDeathPanelGrowsItsRowsWithoutGlow)
{
	Panel panel(true, 9);
	UIResumeManager &t = *panel.tally;
	t.SetTotalSouls(123);
	panel.Glow(0).color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
	panel.Show();
	EXPECT_FLOAT_EQ(panel.Scale(0), 0);
	EXPECT_FLOAT_EQ(panel.Scale(8), 0);
	EXPECT_FLOAT_EQ(panel.X(8), 800) << "rows grow in place";
	EXPECT_FLOAT_EQ(panel.title.GetFloat(UIResumeManager::DISSOLVE), 1);
	EXPECT_FLOAT_EQ(panel.soulsFrame.GetFloat(UIResumeManager::DISSOLVE), 0.3f);
	panel.Step(4 + 2);
	EXPECT_FLOAT_EQ(panel.Scale(0), 0.5f);
	panel.Step(4 * 9);
	for (int row = 0; row < 9; ++row)
		EXPECT_FLOAT_EQ(panel.Scale(row), 1) << row;
	EXPECT_FALSE(t.doAppear);
	EXPECT_EQ(panel.Glow(0).color, Engine::Color(0.2f, 0.2f, 0.2f, 1));
	EXPECT_EQ(t.totalSouls->text(), "123");
	EXPECT_FLOAT_EQ(panel.soulsFrame.GetFloat(UIResumeManager::DISSOLVE), 0.3f);
}

TEST(UIResumeManager, TheBonusRowAndItsPenalty)
{
	Panel panel(true, 9);
	UIResumeManager &t = *panel.tally;
	t.SetSoulCollectionBonus(0.05f, 6);
	EXPECT_EQ(t.percentageOfImprovement->text(), "0.05");
	EXPECT_EQ(t.totalBonus->text(), "6");
	EXPECT_EQ(t.soulsAmounts[7], 6);
	t.SetSoulCollectionBonus(0.05f, -1);
	EXPECT_EQ(t.percentageOfImprovement->text(), "100% penalty for early death");
	EXPECT_EQ(t.totalBonus->text(), "-1");

	// Without a bonus text only the fraction is written.
	t.totalBonus.Reset();
	t.SetSoulCollectionBonus(0.1f, -1);
	EXPECT_EQ(t.percentageOfImprovement->text(), "0.1");
	EXPECT_EQ(t.soulsAmounts[7], -1);
}

// A panel of fewer rows than the tally has shows the rows it has and ends after the last.
TEST(UIResumeManager, APanelOfFewerRowsPlaysThoseItHas)
{
	Panel panel(false, 3);
	panel.tally->SetNodesinfo(1, 3);
	panel.tally->SetEnemiesInfo(1, 1);
	panel.tally->SetElitesinfo(1, 10);
	panel.tally->SetBossesinfo(1, 25);
	panel.Show();
	EXPECT_EQ(panel.Log().CountContaining("3 rows of 8"), 1u);
	panel.Step(4 + 4 * 3 + 4);
	EXPECT_FALSE(panel.tally->doAppear);
	EXPECT_EQ(panel.tally->elitesSlainSouls->text(), "10");
	EXPECT_EQ(panel.tally->bossesSlainSouls->text(), "25") << "a row the panel lacks keeps its text";
	EXPECT_EQ(panel.Log().CountContaining("3 rows of 8"), 1u);
}
