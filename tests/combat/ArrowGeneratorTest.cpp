#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ArrowGenerator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

void Node(Engine::GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({20, 20});
	root.AddComponent<Engine::Image>();
}

void Head(Engine::GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({40, 60});
	root.AddComponent<Engine::Image>();
	Engine::GameObject::Create("Pointer", root).AddComponent<Engine::RectTransform>();
}

struct Arrow
{
	explicit Arrow(int nodes = 9)
	{
		Engine::GameObject &canvas = Engine::GameObject::Create("Canvas");
		canvas.AddComponent<Engine::RectTransform>();
		canvas.AddComponent<Engine::Canvas>();
		Engine::GameObject &object = Engine::GameObject::Create("Arrow", canvas);
		Engine::RectTransform &rect = object.AddComponent<Engine::RectTransform>();
		arrow = &object.AddComponent<ArrowGenerator>(
		    [&](ArrowGenerator &a)
		    {
			    a.arrowNodeNum = nodes;
			    a.arrowNodeTemplate = Engine::Template("Node", &Node);
			    a.arrowHeadTemplate = Engine::Template("Head", &Head);
			    a.normalHead = &normalHead;
			    a.selectedHead = &selectedHead;
			    a.normalNode = &normalNode;
			    a.selectedNode = &selectedNode;
		    });
		// Placed once the canvas has been fitted to the screen.
		battle.Step();
		rect.SetPosition({960, 300, 0});
	}
	// The arrow follows the pointer the battle's input reads: here the mouse.
	void PointAt(Engine::Vector2 screen)
	{
		Engine::Input::Headless().MoveMouse(screen);
		battle.Step(2);
	}

	HeadlessBattle battle;
	Engine::Sprite normalHead, selectedHead, normalNode, selectedNode;
	ArrowGenerator *arrow = nullptr;
};

} // namespace

TEST(ArrowGenerator, NodesRunFromTheOriginToThePointerGrowingTowardTheHead)
{
	Arrow a;
	ASSERT_EQ(a.arrow->arrowNodes.size(), 10u);
	ASSERT_TRUE(a.arrow->arrowPointer);
	a.PointAt({1200, 800});
	const auto &nodes = a.arrow->arrowNodes;
	EXPECT_FLOAT_EQ(nodes.front()->LocalScale().x, 0.73f);
	EXPECT_FLOAT_EQ(nodes.back()->LocalScale().x, 1.0f);
	// The curve starts at the arrow's own rectangle and ends above the pointer by half the head.
	EXPECT_NEAR(nodes.front()->Position().x, 960, 1e-3);
	EXPECT_NEAR(nodes.front()->Position().y, 300, 1e-3);
	EXPECT_NEAR(nodes.back()->Position().x, 1200, 1e-3);
	EXPECT_NEAR(nodes.back()->Position().y, 830, 1e-3);
	// Each node turns along the curve: the head points away from the node before it.
	const Engine::Vector3 d = nodes.back()->Position() - nodes[8]->Position();
	const Engine::Vector3 up = nodes.back()->Rotation() * Engine::Vector3(0, 1, 0);
	EXPECT_NEAR(up.x * d.y - up.y * d.x, 0, 1e-2 * d.Magnitude());
	EXPECT_GT(up.x * d.x + up.y * d.y, 0);

	// Outside the screen the end stays where it was.
	a.PointAt({-5, 400});
	EXPECT_NEAR(nodes.back()->Position().x, 1200, 1e-3);
	a.PointAt({1000, 2000});
	EXPECT_NEAR(nodes.back()->Position().y, 830, 1e-3);
}

// The nodes' places along the curve follow the count of nodes the arrow holds now: fewer nodes
// spread over the whole curve again, the first still at the start at its own size.
TEST(ArrowGenerator, NodesSpreadAgainWhenTheirCountChanges)
{
	Arrow a;
	a.PointAt({1200, 800});
	auto &nodes = a.arrow->arrowNodes;
	const Engine::Vector3 middle = nodes[5]->Position();
	nodes.erase(nodes.begin(), nodes.begin() + 4);
	ASSERT_EQ(nodes.size(), 6u);
	a.PointAt({1200, 800});
	EXPECT_FLOAT_EQ(nodes.front()->LocalScale().x, 0.85f);
	EXPECT_NEAR(nodes.front()->Position().x, 960, 1e-3);
	EXPECT_NEAR(nodes.front()->Position().y, 300, 1e-3);
	EXPECT_NEAR(nodes.back()->Position().y, 830, 1e-3);
	// The node that was sixth of ten is second of six now, nearer the start.
	EXPECT_LT(nodes[1]->Position().y, middle.y - 1);
}

// An arrow of a head alone sits at the curve's end at full size (no division by its one node).
TEST(ArrowGenerator, AHeadAloneSitsAtTheEnd)
{
	Arrow a(0);
	ASSERT_EQ(a.arrow->arrowNodes.size(), 1u);
	a.PointAt({1200, 800});
	const Engine::Transform &head = *a.arrow->arrowNodes.front();
	EXPECT_FLOAT_EQ(head.LocalScale().x, 1.0f);
	EXPECT_NEAR(head.Position().x, 1200, 1e-3);
	EXPECT_NEAR(head.Position().y, 830, 1e-3);
}

TEST(ArrowGenerator, SelectedLookAndItsSoundOnceUntilReleased)
{
	Arrow a;
	a.arrow->SetImage(true);
	a.arrow->SetImage(true);
	EXPECT_EQ(a.battle.Posted("SFX_UI_Combat_Card_Arrow_Highlight_Play"), 1);
	EXPECT_EQ(a.arrow->arrowImages.back()->sprite, &a.selectedHead);
	EXPECT_EQ(a.arrow->arrowImages.front()->sprite, &a.selectedNode);
	a.arrow->SetImage(false);
	EXPECT_EQ(a.arrow->arrowImages.back()->sprite, &a.normalHead);
	EXPECT_EQ(a.arrow->arrowImages.front()->sprite, &a.normalNode);
	a.arrow->SetImage(true);
	EXPECT_EQ(a.battle.Posted("SFX_UI_Combat_Card_Arrow_Highlight_Play"), 2);
	// The battle's switch is the same call.
	a.battle.Battle().arrowGen = *a.arrow;
	a.battle.Battle().ArrowSelectingTarget(false);
	EXPECT_EQ(a.arrow->arrowImages.back()->sprite, &a.normalHead);
}
