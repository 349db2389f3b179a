/*
 * Checks what the engine tells a drawing back end: which renderers are listed and in what order,
 * and which bounds, materials, clips and colors they carry. World renderers go through
 * DrawList::ForCamera, canvas content through DrawList::ForCanvas, and the list of enabled
 * renderers is walked directly. The tests build objects in code and compare names or numbers, with
 * no image drawn. An app or a UI test scene is set up before any object is created, and steps are
 * run only where the passing of frames matters.
 */
#include "UITestScene.h"

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentList.h"
#include "engine/DrawList.h"
#include "engine/HeadlessApp.h"
#include "engine/LineRenderer.h"
#include "engine/Mask.h"
#include "engine/ParticleSystem.h"
#include "engine/PostProcessVolume.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteShape.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// World size is the rect divided by pixelsPerUnit: 200 x 300 pixels at the default 100 make a 2 x
// 3 card. The renderers below get its address, so the sprite must be kept in a variable that
// outlives their use of it.
Sprite MakeSprite(float width, float height, float pixelsPerUnit = 100)
{
	Sprite sprite;
	sprite.rect = Rect(0, 0, width, height);
	sprite.pixelsPerUnit = pixelsPerUnit;
	return sprite;
}

} // namespace

TEST(Drawing, CameraDrawListIsSortedByLayerOrderThenAge)
{
	HeadlessApp app;
	SortingLayer::SetLayers({"Background", "Default", "Front"});
	GameObject &cameraObject = GameObject::Create("Main Camera");
	cameraObject.tag = "MainCamera";
	Camera &camera = cameraObject.AddComponent<Camera>();
	auto sprite = [](const char *name, const char *layer, int order) {
		GameObject::Create(name).AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
			r.sortingLayerName = layer;
			r.sortingOrder = order;
		});
	};
	// Layer outranks order: -5 in Front still comes last and 100 in Background still comes first.
	sprite("front", "Front", -5);
	// Same layer and same order, so only age can decide. The names run against the alphabet, which
	// means a sort by name could not pass by accident.
	sprite("late", "Default", 3);
	sprite("early", "Default", 3);
	sprite("back", "Background", 100);
	// A line renderer shares one sort with the sprites. It names no layer and lands in Default,
	// where its order 1 puts it before the two sprites with order 3.
	GameObject::Create("line").AddComponent<LineRenderer>([](LineRenderer &l) { l.sortingOrder = 1; });
	sprite("hidden", "Front", 0);
	GameObject::Find("hidden")->SetActive(false);
	GameObject &culled = GameObject::Create("culled");
	culled.SetLayer(9);
	culled.AddComponent<SpriteRenderer>();
	// Clears bit 9 alone, so the camera sees every layer except the one "culled" was put on.
	camera.cullingMask = ~(1u << 9);
	std::vector<WorldDrawItem> items;
	DrawList::ForCamera(camera, items);
	Strings names;
	for (const WorldDrawItem &item : items)
		names.push_back(item.renderer->GetGameObject().name);
	EXPECT_EQ(names, (Strings{"back", "line", "late", "early", "front"}));
	// The layers are static state that outlives this app, so they are put back for the tests that
	// run after this one.
	SortingLayer::SetLayers({});
}

// The enabled renderers' list keeps each renderer's place: every hide, show and destroy must leave
// it holding each shown renderer once, in the order they were shown, also after it closed its holes.
TEST(Drawing, RenderersShownHiddenAndDestroyedInTurnAreListedOnceEach)
{
	HeadlessApp app;
	std::vector<GameObject *> r;
	for (int i = 0; i < 8; ++i)
	{
		r.push_back(&GameObject::Create("r" + std::to_string(i)));
		r.back()->AddComponent<SpriteRenderer>();
	}
	// Walks the live list anew on each call, so every check sees the list as it stands at that
	// moment.
	const auto listed = [] {
		Strings names;
		ComponentList<Renderer>::Find()->ForEach([&](Renderer &renderer) { names.push_back(renderer.GetGameObject().name); });
		return names;
	};
	EXPECT_EQ(listed(), (Strings{"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
	for (int i : {1, 3, 5})
		r[i]->SetActive(false);
	// A renderer shown again does not get its old place back: r3 goes behind r7, at the end.
	r[3]->SetActive(true);
	EXPECT_EQ(listed(), (Strings{"r0", "r2", "r4", "r6", "r7", "r3"}));
	// Enough holes to close them up; the places taken after that must still be right.
	for (int i : {0, 2, 4})
		r[i]->SetActive(false);
	// Of the nine places taken so far (eight at first, one more for r3) only those of r6 and r3
	// are still in use.
	r[7]->SetActive(false);
	EXPECT_EQ(listed(), (Strings{"r6", "r3"}));
	// Size counts the shown renderers and not the holes between them.
	EXPECT_EQ(ComponentList<Renderer>::Find()->Size(), 2u);
	r[7]->SetActive(true);
	// Disabling the component takes it off the list just as hiding its object does, so r6 goes
	// while its object stays active.
	r[6]->GetComponent<SpriteRenderer>()->SetEnabled(false);
	r[0]->SetActive(true);
	EXPECT_EQ(listed(), (Strings{"r3", "r7", "r0"}));
	// A destroyed one is skipped at once and leaves at the end of the frame.
	Destroy(*r[7]);
	EXPECT_EQ(listed(), (Strings{"r3", "r0"}));
	app.Step(1);
	EXPECT_EQ(listed(), (Strings{"r3", "r0"}));
	EXPECT_EQ(ComponentList<Renderer>::Find()->Size(), 2u);
	// Hidden and shown during a walk: the walk skips the hidden and leaves the newly shown to the next.
	Strings walked;
	ComponentList<Renderer>::Find()->ForEach([&](Renderer &renderer) {
		walked.push_back(renderer.GetGameObject().name);
		if (&renderer.GetGameObject() == r[3])
		{
			// The walk began with r3 and r0. r0 is hidden before its turn, and r5 and r3 take new
			// places behind the walk's end, so r3 is not visited a second time although it is on
			// the list again.
			r[0]->SetActive(false);
			r[3]->SetActive(false);
			r[5]->SetActive(true);
			r[3]->SetActive(true);
		}
	});
	EXPECT_EQ(walked, (Strings{"r3"}));
	EXPECT_EQ(listed(), (Strings{"r5", "r3"}));
	EXPECT_EQ(ComponentList<Renderer>::Find()->Size(), 2u);
}

TEST(Drawing, RendererStateForTheBackEnd)
{
	HeadlessApp app;
	const Sprite card = MakeSprite(200, 300);
	Material shared("Sprites/Outline");
	shared.SetColor("_ColorOutline", Color::White());
	GameObject &a = GameObject::Create("a");
	SpriteRenderer &first = a.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
		r.sprite = &card;
		r.sharedMaterial = &shared;
	});
	GameObject &b = GameObject::Create("b");
	SpriteRenderer &second = b.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
		r.sprite = &card;
		r.sharedMaterial = &shared;
	});
	// A renderer's own material is a copy: the other renderer and the shared one keep theirs.
	first.material().SetColor("_ColorOutline", Color::Yellow());
	first.material().SetFloat("_Dissolve", 0.5f);
	// CurrentMaterial gives the own copy once material() has made one, and the shared material
	// until then.
	EXPECT_EQ(first.CurrentMaterial()->GetColor("_ColorOutline"), Color::Yellow());
	EXPECT_EQ(second.CurrentMaterial()->GetColor("_ColorOutline"), Color::White());
	// The shared material never had this value set, and an unset float reads as 0.
	EXPECT_EQ(shared.GetFloat("_Dissolve"), 0.0f);
	// Bounds follow the transform: a 2 x 3 card turned a quarter is 3 x 2.
	a.GetTransform().SetEulerAngles({0, 0, 90});
	const Rect bounds = first.Bounds();
	EXPECT_NEAR(bounds.width, 3, 1e-4);
	EXPECT_NEAR(bounds.height, 2, 1e-4);

	LineRenderer &line = GameObject::Create("line").AddComponent<LineRenderer>();
	line.SetPositions({{0, 0, 0}, {4, 2, 0}});
	line.startWidth = line.endWidth = 0.2f;
	// The points span 4 units in x, and the line's width of 0.2 is added to that.
	EXPECT_NEAR(line.Bounds().width, 4.2f, 1e-5);

	SpriteShape &road = GameObject::Create("road").AddComponent<SpriteShape>([](SpriteShape &s) {
		s.points = {{{0, 0, 0}, 1, {}, {1, 0, 0}}, {{4, 0, 0}, 2, {-1, 0, 0}, {}}};
	});
	// The two ends and their handles mirror each other about x = 2, so the halfway point of the
	// curve must lie there.
	EXPECT_NEAR(road.PointOnSegment(0, 0.5f).x, 2, 1e-5);
	// Both points lie on y = 0, so the height comes from the larger of their sizes, 1 and 2.
	EXPECT_NEAR(road.Bounds().height, 2, 1e-5);

	SpriteMask &mask = GameObject::Create("mask").AddComponent<SpriteMask>([&](SpriteMask &m) { m.sprite = &card; });
	EXPECT_NEAR(mask.Bounds().height, 3, 1e-5);

	TextRenderer &label = GameObject::Create("label").AddComponent<TextRenderer>([](TextRenderer &t) {
		t.size = {2, 1};
		t.settings.fontSize = 0.2f;
		t.settings.alignment = TextAnchor::MiddleCenter;
	});
	label.SetText("<b>Strike</b>");
	EXPECT_EQ(label.PlainText(), "Strike");
	ASSERT_EQ(label.Layout().runs.size(), 1u);
	EXPECT_TRUE(label.Layout().runs[0].style.bold);
	// Six letters at 0.11 each, which is 0.55 of the font size 0.2. The tags add no width.
	EXPECT_NEAR(label.Layout().size.x, 6 * 0.11f, 1e-5);

	EXPECT_EQ(PostProcessVolume::GlobalWeight(), 0.0f);
	PostProcessVolume &volume = GameObject::Create("volume").AddComponent<PostProcessVolume>();
	volume.weight = 0.25f;
	// The weight is read from the live volume, so the change counts at once without a step.
	EXPECT_FLOAT_EQ(PostProcessVolume::GlobalWeight(), 0.25f);
}

TEST(Drawing, ParticleSystemsPlayForTheirDurationAndStopWhenHidden)
{
	HeadlessApp app;
	GameObject &object = GameObject::Create("hit");
	ParticleSystem &particles = object.AddComponent<ParticleSystem>([](ParticleSystem &p) {
		p.duration = 0.5f;
		p.startLifetime = 0.25f;
	});
	// Played on activation.
	EXPECT_TRUE(particles.isPlaying());
	// Thirty steps must use up the 0.5 s of emission but not the further 0.25 s that the last
	// particles live. Fifteen more reach 0.75 s in all, as they do with frames of 1/60 s.
	app.Step(30);
	EXPECT_FALSE(particles.isEmitting());
	EXPECT_TRUE(particles.isPlaying()); // its last particles still live
	app.Step(15);
	EXPECT_FALSE(particles.isPlaying());

	particles.Play();
	app.Step(6);
	// Stop only ends the emission, and particles already out keep the system playing. Clear
	// removes those too, so playing ends without another step.
	particles.Stop();
	EXPECT_TRUE(particles.isPlaying());
	particles.Clear();
	EXPECT_FALSE(particles.isPlaying());

	particles.loop = true;
	particles.Play();
	// Far longer than the 0.5 s duration, so only looping can keep it emitting.
	app.Step(200);
	EXPECT_TRUE(particles.isEmitting());
	object.SetActive(false);
	EXPECT_FALSE(particles.isPlaying());
	// Showing the object starts the system from time 0 instead of resuming where it was hidden.
	object.SetActive(true);
	EXPECT_TRUE(particles.isPlaying());
	EXPECT_EQ(particles.time(), 0.0f);
}

TEST(Drawing, CanvasDrawListFollowsTheHierarchyWithClipsAndGroupAlpha)
{
	EngineTest::UITestScene scene;
	GameObject &panel = scene.Panel("panel", {0, 0}, {200, 200});
	// The mask still clips its children while its own image is left out, which is why "panel" is
	// missing from the names below.
	panel.AddComponent<Mask>([](Mask &m) { m.showMaskGraphic = false; });
	panel.AddComponent<CanvasGroup>([](CanvasGroup &g) { g.alpha = 0.5f; });
	GameObject &icon = scene.Panel("icon", {150, 150}, {100, 100}, &panel);
	icon.GetComponent<Image>()->color = Color(1, 0, 0, 0.8f);
	GameObject &label = scene.Panel("label", {0, 0}, {50, 20}, &panel, false);
	label.AddComponent<Text>();
	GameObject &sparks = GameObject::Create("sparks", panel);
	sparks.AddComponent<RectTransform>();
	sparks.AddComponent<ParticleSystem>();
	scene.Panel("over", {0, 0}, {10, 10});
	scene.app.Step();
	std::vector<UIDrawItem> items;
	DrawList::ForCanvas(*scene.canvas, items);
	Strings names;
	// An item holds either a graphic or a particle system. The graphic is null for "sparks", so
	// the name must come from the particles.
	for (const UIDrawItem &item : items)
		names.push_back(item.graphic ? item.graphic->GetGameObject().name : item.particles->GetGameObject().name);
	// A parent's whole subtree comes before its next sibling, so "over" is last and lies on top.
	EXPECT_EQ(names, (Strings{"icon", "label", "sparks", "over"}));
	EXPECT_TRUE(items[0].clipped);
	EXPECT_EQ(items[0].clip, Rect(0, 0, 200, 200));
	// The icon's own alpha 0.8 times the group's 0.5.
	EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
	// The corners are not cut to the clip: the icon starts at 150 and is 100 wide, so it reaches
	// 250 although the clip ends at 200. Whoever draws the item has to apply the clip.
	EXPECT_EQ(items[0].corners[2], Vector3(250, 250, 0));
	// "over" is a sibling of the masked panel and not its child, so the clip must have ended
	// before it.
	EXPECT_FALSE(items[3].clipped);
	std::vector<Canvas *> canvases;
	DrawList::OverlayCanvases(canvases);
	EXPECT_EQ(canvases, std::vector<Canvas *>{scene.canvas});
}
