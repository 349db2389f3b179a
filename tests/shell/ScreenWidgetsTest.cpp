// The small screen and scenery widgets: grow and shrink, the closing jump, the parallax spread and
// follow, the camera follow within limits, the panels kept in place, the inverted mask, the
// cinematic's delayed show.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Toggle.h"
#include "engine/Text.h"
#include "shell/SceneDecoration.h"
#include "shell/ScreenWidgets.h"
#include "shell/TextFit.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

} // namespace

// The widget has to watch the toggle's state by itself, since SetWithoutNotify raises no change
// event.
TEST(ToggleSize, GrowsWhileOnAndShrinksBackWhileOff)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &object = Engine::GameObject::Create("Tile");
	object.AddComponent<Engine::RectTransform>();
	Engine::Toggle &toggle = object.AddComponent<Engine::Toggle>();
	ToggleSize &grow = object.AddComponent<ToggleSize>(
	    [](ToggleSize &t)
	    {
		    t.size = {1.5f, 1.5f, 1.5f};
		    t.duration = 0.2f;
	    });
	app.Step();
	toggle.SetWithoutNotify(true);
	// Half of the 0.2 s duration, so the scale must be strictly between 1 and 1.5. The next wait
	// goes well past the end, where the scale must be exactly the target and lerpToBig cleared.
	app.RunFor(0.1f);
	const float midway = object.GetTransform().LocalScale().x;
	EXPECT_GT(midway, 1.0f);
	EXPECT_LT(midway, 1.5f);
	app.RunFor(0.3f);
	EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.5f);
	EXPECT_FALSE(grow.lerpToBig);
	toggle.SetWithoutNotify(false);
	app.RunFor(0.5f);
	EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
}

// The first click leaves the button argument out and the second passes 1 for the secondary button.
// activated is set by the first and stays set through the second.
TEST(CloseAnimation, ThePrimaryButtonOnceTheSecondaryEveryTime)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &object = Engine::GameObject::Create("Panel");
	CloseAnimation &close = object.AddComponent<CloseAnimation>([](CloseAnimation &c) { c.animationClipName = "Close"; });
	app.Step();
	EXPECT_FALSE(close.activated);
	Engine::Input::Headless().Click({10, 10});
	app.Step(2);
	EXPECT_TRUE(close.activated);
	Engine::Input::Headless().Click({10, 10}, 1);
	app.Step(2);
	EXPECT_TRUE(close.activated);
}

// With four layers, layer k counted from 1 gets maxOffset / 4 * k * offsetMultiplier, so the first
// has 1 / 4 * 0.1 = 0.025 and the last 0.1.
TEST(ParalaxHolder, SpreadsOffsetsEvenlyOrByTheCurveAndTheObjectsFollow)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &camera = Engine::GameObject::Create("Target");
	Engine::GameObject &holderObject = Engine::GameObject::Create("Layers");
	// The layers are created before the holder, which spreads the offsets over its children as it
	// is added: the first reading below comes before any frame has run.
	for (int i = 0; i < 4; ++i)
		Engine::GameObject::Create("Layer", holderObject).AddComponent<Utilities::ParalaxObject>();
	Utilities::ParalaxHolder &holder = holderObject.AddComponent<Utilities::ParalaxHolder>(
	    [&](Utilities::ParalaxHolder &h)
	    {
		    h.target = camera.GetTransform();
		    h.maxOffset = 1;
		    h.offsetMultiplier = 0.1f;
	    });
	const auto offsets = [&]
	{
		std::vector<float> values;
		for (const Utilities::ParalaxObject *o : holderObject.GetComponentsInChildren<Utilities::ParalaxObject>())
			values.push_back(o->offset);
		return values;
	};
	auto spread = offsets();
	ASSERT_EQ(spread.size(), 4u);
	const float expected[] = {0.025f, 0.05f, 0.075f, 0.1f};
	for (int i = 0; i < 4; ++i)
		EXPECT_NEAR(spread[static_cast<std::size_t>(i)], expected[i], 1e-6);
	holder.reverseOrder = true;
	// A request flag: the next frame spreads the offsets again, here from the last layer to the
	// first, and clears it.
	holder.updateAllObjects = true;
	app.Step();
	spread = offsets();
	EXPECT_NEAR(spread[0], 0.1f, 1e-6);
	EXPECT_NEAR(spread[3], 0.025f, 1e-6);
	EXPECT_FALSE(holder.updateAllObjects);

	// The curve is read at 0.01 k.
	holder.useCurve = true;
	holder.reverseOrder = false;
	// The curve rises to 100 at time 1, so reading it at 0.01 k gives k itself, counted from 0.
	// The fourth layer gets 3 * 0.1 = 0.3 and the first gets 0.
	holder.paralaxCurve = Engine::AnimationCurve::Linear(0, 0, 1, 100);
	holder.Distribute();
	spread = offsets();
	EXPECT_NEAR(spread[0], 0.0f, 1e-5);
	EXPECT_NEAR(spread[3], 0.3f, 1e-4);

	// Objects follow against the target's x: divided by the offset, or multiplied; 0 becomes 0.1.
	Utilities::ParalaxObject *first = holderObject.GetComponentsInChildren<Utilities::ParalaxObject>()[0];
	camera.GetTransform().SetPosition({2, 5, 0});
	// With the target at x = 2, the zero offset becomes 0.1 and the layer goes to -2 / 0.1 = -20.
	// Multiplying by 0.5 afterwards gives -2 * 0.5 = -1.
	first->offset = 0;
	app.Step();
	EXPECT_NEAR(first->GetTransform().Position().x, -20, 1e-4);
	first->multiplyOffset = true;
	first->offset = 0.5f;
	app.Step();
	EXPECT_NEAR(first->GetTransform().Position().x, -1, 1e-4);
}

TEST(SceneWidgets, CameraLimitsPanelsInPlaceMaskAndScrollHandle)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &camera = Engine::GameObject::Create("Camera");
	Engine::GameObject &backdrop = Engine::GameObject::Create("Backdrop");
	// The limits are half ranges around zero, x within 1 and y within 2 either way. The camera at
	// (10, -10) therefore leaves the backdrop at (1, -2), and its z does not follow the camera's
	// -10.
	FollowCameraLimit &follow = backdrop.AddComponent<FollowCameraLimit>([](FollowCameraLimit &f) { f.limits = {1, 2}; });
	follow.cam = camera.GetTransform();
	camera.GetTransform().SetPosition({10, -10, -10});
	// The backdrop eases towards its place, so it gets three seconds to settle.
	app.RunFor(3);
	EXPECT_NEAR(backdrop.GetTransform().LocalPosition().x, 1, 1e-3);
	EXPECT_NEAR(backdrop.GetTransform().LocalPosition().y, -2, 1e-3);
	EXPECT_FLOAT_EQ(backdrop.GetTransform().LocalPosition().z, 0);

	Engine::GameObject &holder = Engine::GameObject::Create("Shop Panels");
	// The panel is no child of the holder, so only the component can carry it along. The first
	// step runs while the holder is at 0 and fixes the distance of 3; after the move to 10 the
	// panel belongs at 13.
	Engine::GameObject &panel = Engine::GameObject::Create("Panel");
	panel.GetTransform().SetPosition({3, 1, 0});
	holder.AddComponent<ShopPanelsPosSnap>([&](ShopPanelsPosSnap &s) { s.childObjects = {panel.GetTransform()}; });
	app.Step();
	holder.GetTransform().SetPosition({10, 0, 0});
	app.Step();
	EXPECT_NEAR(panel.GetTransform().Position().x, 13, 1e-4);

	Engine::GameObject &masked = Engine::GameObject::Create("Hole");
	masked.AddComponent<Engine::RectTransform>();
	Engine::Image &image = masked.AddComponent<Engine::Image>();
	masked.AddComponent<MaskInverter>();
	// The inverter changes the stencil comparison of the material the image draws with, so the
	// image shows where the mask is not.
	EXPECT_FLOAT_EQ(image.CurrentMaterial()->GetFloat("_StencilComp"), MaskInverter::NOT_EQUAL);

	Engine::GameObject &bar = Engine::GameObject::Create("Bar");
	bar.AddComponent<Engine::RectTransform>();
	Engine::Scrollbar &scrollbar = bar.AddComponent<Engine::Scrollbar>();
	bar.AddComponent<ScrollbarFixedSize>().setFixedHandleSize();
	EXPECT_FLOAT_EQ(scrollbar.size(), ScrollbarFixedSize::HANDLE_SIZE);
}

// Adding the controller is enough to publish the singleton and hide the parent; no frame has to
// run first.
TEST(CinematicController, HidesItsPartsThenShowsTheAnimationAfterTheDelay)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &root = Engine::GameObject::Create("Cinematic");
	Engine::GameObject &parent = Engine::GameObject::Create("Shown", root);
	Engine::GameObject &first = Engine::GameObject::Create("First", parent);
	first.SetActive(false);
	CinematicController &cinematic = root.AddComponent<CinematicController>(
	    [&](CinematicController &c)
	    {
		    c.parentObj = parent;
		    c.animations = {first};
	    });
	EXPECT_EQ(CinematicController::singleton.Get(), &cinematic);
	EXPECT_FALSE(parent.activeSelf());
	// The delay of 0.5 s is checked from both sides, at 0.3 s and at 0.7 s. The parent and the
	// chosen animation both have to be switched on, since both start hidden.
	cinematic.PlayAnimation(0, 0.5f);
	app.RunFor(0.3f);
	EXPECT_FALSE(parent.activeSelf());
	app.RunFor(0.4f);
	EXPECT_TRUE(parent.activeSelf());
	EXPECT_TRUE(first.activeSelf());
	int fired = 0;
	AnimationEventList &list = root.AddComponent<AnimationEventList>();
	list.events.resize(2);
	list.events[1].Subscribe([&] { ++fired; });
	list.TriggerEvent(1);
	// Index 5 is past the two events and is ignored, so the count stays at the one call from index
	// 1.
	list.TriggerEvent(5);
	EXPECT_EQ(fired, 1);
}

// A card's text box: a short description keeps the authored size; a long one (the Spanish form of a
// long card) shrinks until it fits the box; one that cannot fit stops at the smallest size; going
// back to a short text restores the authored size.
TEST(TextFit, ShrinksALongTextIntoItsBoxAndGrowsBackForAShortOne)
{
	Engine::HeadlessApp app(Quiet());
	Engine::GameObject &object = Engine::GameObject::Create("Description");
	object.AddComponent<Engine::RectTransform>().SetSizeDelta({198, 104});
	Engine::Text &text = object.AddComponent<Engine::Text>(
	    [](Engine::Text &t)
	    {
		    t.settings.font = "body";
		    t.settings.fontSize = 19;
	    });
	// The fit is added after the text has its size of 19, which is the authored size it returns
	// to.
	object.AddComponent<TextFit>([](TextFit &fit) { fit.minSize = 12; });
	const std::string shortText = "Deal 6 damage.";
	const std::string longText = "Cada enemigo recibe daño igual a todo el veneno de los enemigos; el veneno termina. Desvanecer.";
	struct Case
	{
		const std::string *value;
		bool shrinks;
	};
	// The order matters: the last case starts from a shrunken text, so it shows the size growing
	// back and not merely staying.
	for (const Case &c : {Case{&shortText, false}, Case{&longText, true}, Case{&shortText, false}})
	{
		SCOPED_TRACE(*c.value);
		text.SetText(*c.value);
		app.Step();
		if (c.shrinks)
			EXPECT_LT(text.settings.fontSize, 19);
		else
			EXPECT_EQ(text.settings.fontSize, 19);
		// The height is measured with the text wrapped at the box's width of 198, and must stay
		// within its 104.
		EXPECT_LE(text.PreferredSize(198).y, 104);
	}
	std::string endless;
	// Forty words are too much for the box even at size 12, so the shrinking has to stop at
	// minSize and let the text run over.
	for (int i = 0; i < 40; ++i)
		endless += "poison ";
	text.SetText(endless);
	app.Step();
	EXPECT_EQ(text.settings.fontSize, 12);
}
