#include "UITestScene.h"

#include "engine/CanvasGroup.h"
#include "engine/CastTree.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/UISystem.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::UITestScene;

namespace {

// Every root canvas's kept tree against one worked out whole from the tree as it is now.
void ExpectKeptMatchesWhole(CastTree &kept, const std::string &after)
{
	UISystem::Find()->ForEachCanvas([&](Canvas &canvas) {
		if (!canvas.isRootCanvas())
			return;
		CastTree whole;
		const CastTree::Range &fresh = whole.Of(canvas);
		const CastTree::Range &mended = kept.Of(canvas);
		EXPECT_TRUE(mended == fresh) << canvas.GetGameObject().name << " after " << after << ": "
									 << mended.nodes.size() << " nodes, " << mended.targets.size()
									 << " targets kept; " << fresh.nodes.size() << " nodes, "
									 << fresh.targets.size() << " targets now";
	});
}

} // namespace

// The kept tree mends only the subtrees changed since it was last asked. Random changes of every
// kind a canvas tree takes (shown, hidden, new children, components added and destroyed, objects
// destroyed and freed, siblings reordered, canvases nested and made roots), one or many between
// two questions, in two root canvases and outside them, must leave it as a whole walk finds it.
TEST(CastTree, MendedTreesMatchTreesWorkedOutWhole)
{
	for (const unsigned seed : {31u, 32u, 33u, 34u, 35u, 36u})
	{
		UITestScene scene;
		GameObject &holder = GameObject::Create("holder");
		holder.AddComponent<RectTransform>();
		GameObject &second = GameObject::Create("Second Canvas", holder);
		second.AddComponent<RectTransform>();
		second.AddComponent<Canvas>([](Canvas &c) { c.sortingOrder = 1; });
		GameObject &outside = GameObject::Create("outside");
		outside.AddComponent<RectTransform>();
		scene.app.Step();

		std::vector<Ref<GameObject>> objects{scene.root, &second, &holder, &outside};
		std::mt19937 random(seed);
		const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
		// Mostly shown ones: a change under a hidden object mends nothing.
		const auto anyLive = [&]() -> GameObject & {
			const bool shown = pick(4) != 0;
			for (int tries = 0; tries < 40; ++tries)
				if (GameObject *object = objects[pick(objects.size())].Get(); object && (!shown || object->activeInHierarchy()))
					return *object;
			return *scene.root;
		};
		int made = 0;

		CastTree kept;
		ExpectKeptMatchesWhole(kept, "the start");
		std::string changes;
		for (int step = 0; step < 1000; ++step)
		{
			GameObject &object = anyLive();
			std::string change = object.name + ": ";
			switch (pick(12))
			{
			case 0:
			case 1:
			case 2:
				change += "shown or hidden";
				object.SetActive(!object.activeSelf());
				break;
			case 3:
			case 4:
			case 5:
			{
				change += "a child";
				GameObject &child = GameObject::CreateRect("o" + std::to_string(++made), object).GetGameObject();
				if (pick(3) != 0)
					child.AddComponent<Image>();
				if (pick(8) == 0)
					child.SetActive(false);
				objects.emplace_back(&child);
				break;
			}
			case 6:
				change += "a component";
				switch (pick(5))
				{
				case 0:
					object.AddComponent<Image>();
					break;
				case 1:
					object.AddComponent<CanvasGroup>();
					break;
				case 2:
					object.AddComponent<Mask>();
					break;
				case 3:
					object.AddComponent<RectMask2D>();
					break;
				default:
					// Nested, or a new root above one or outside every canvas.
					object.AddComponent<Canvas>();
					break;
				}
				break;
			case 7:
				change += "a component destroyed";
				if (object.ComponentCount() > 1)
					if (Component *component = object.ComponentAt(1 + pick(object.ComponentCount() - 1));
						component->IsAlive() && !component->IsKind(ComponentKind::RectTransform))
						Destroy(*component);
				break;
			case 8:
				change += "destroyed";
				if (&object != scene.root && &object != &outside && pick(4) == 0)
					Destroy(object);
				break;
			case 9:
				change += "moved first";
				if (pick(4) == 0)
					object.GetTransform().SetAsFirstSibling();
				break;
			case 10:
				change += "a frame";
				scene.app.Step();
				break;
			default:
				change += "nothing";
				break;
			}
			changes += change + "; ";
			// Sometimes more changes than the trees remember between two questions.
			if (pick(4) == 0 || (step % 200 > 20 && step % 200 < 45))
				continue;
			ExpectKeptMatchesWhole(kept, changes);
			changes.clear();
			if (HasFailure())
				return;
		}
	}
}
