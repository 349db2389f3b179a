/*
 * Builds a playable scene in code, with no scene or asset files. Register stores the sprite and
 * the animator controller in Resources and gives Build to the scene manager; Build then creates
 * the world objects, the canvas and its controls. The object with DemoController comes last,
 * because its references point at components made before it.
 */
#include "engine/demo/DemoScene.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/demo/DemoController.h"
#include "engine/demo/DemoMover.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr std::string_view SQUARE = "Engine Demo/Square";
// Both keys are used for storing in MakeAssets and for loading in Build, so the two sides must
// stay the same.
constexpr std::string_view CONTROLLER = "Engine Demo/Target Controller";

// The target's animations: idle, and a short hit whose middle flashes it.
const char *CONTROLLER_JSON = R"({
	"type": "AnimatorController",
	"parameters": [{"name": "Hit", "type": "trigger"}],
	"defaultState": "Idle",
	"states": [
		{"name": "Idle", "length": 1, "loop": true},
		{"name": "Hit", "length": 0.3, "events": [{"time": 0.15, "function": "Flash"}],
		 "transitions": [{"to": "Idle", "exitTime": 1}]}
	],
	"anyState": [{"to": "Hit", "conditions": [{"parameter": "Hit"}]}]
})";

void MakeAssets()
{
	// A plain 100-pixel square: the window draws an untextured sprite as its colour.
	auto square = std::make_unique<Sprite>();
	square->rect = Rect(0, 0, 100, 100);
	square->textureSize = {100, 100};
	Resources::Add(std::string(SQUARE), std::move(square));

	auto controller = std::make_unique<AnimatorController>();
	AssetReport report("Engine Demo");
	// The trigger "Hit" and the function "Flash" in this JSON are the names DemoController sets
	// and listens for; renaming one here means renaming it there.
	controller->Load(nlohmann::json::parse(CONTROLLER_JSON), report);
	Resources::Add(std::string(CONTROLLER), std::move(controller));
}

// Uses one anchor for both corners, so the rectangle keeps its given size and does not stretch
// with its parent.
RectTransform &Rectangle(GameObject &object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size)
{
	RectTransform &rect = object.AddComponent<RectTransform>();
	rect.Set(anchor, anchor, pivot, position, size);
	return rect;
}

// Makes a child that fills its parent. The text takes no pointer hits, so a press on a caption
// reaches the button behind it.
Text &Label(GameObject &parent, const std::string &text, float size, TextAnchor alignment)
{
	GameObject &object = GameObject::Create("Label", parent);
	object.AddComponent<RectTransform>().Stretch();
	return object.AddComponent<Text>([&](Text &label) {
		label.settings.fontSize = size;
		label.settings.alignment = alignment;
		label.raycastTarget = false;
		label.SetText(text);
	});
}

} // namespace

void DemoScene::Register()
{
	MakeAssets();
	SceneManager::RegisterScene(std::string(NAME), &DemoScene::Build);
}

void DemoScene::Build()
{
	// Makes the assets again if the square is not in Resources. Testing one is enough for the
	// pair, as MakeAssets adds both.
	if (!Resources::Load<Sprite>(SQUARE))
		MakeAssets();
	const Sprite *square = Resources::Load<Sprite>(SQUARE);

	GameObject &cameraObject = GameObject::Create("Main Camera");
	cameraObject.tag = "MainCamera";
	cameraObject.GetTransform().SetPosition({0, 0, -10});
	cameraObject.AddComponent<Camera>([](Camera &camera) { camera.orthographicSize = 5; });

	// The target: turned, so its collider is a rotated box.
	GameObject &target = GameObject::Create("Target");
	target.GetTransform().SetPosition(TARGET_POSITION);
	target.GetTransform().SetEulerAngles({0, 0, 15});
	target.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
	SpriteRenderer &targetRenderer = target.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
		r.sprite = square;
		r.sortingOrder = 1;
	});
	target.AddComponent<BoxCollider2D>();
	Animator &targetAnimator = target.AddComponent<Animator>(
		[](Animator &a) { a.controller = Resources::Load<AnimatorController>(CONTROLLER); });

	GameObject &mover = GameObject::Create("Mover");
	mover.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
		r.sprite = square;
		r.color = Color(0.4f, 0.7f, 1.0f);
	});
	// DemoMover::Awake reads these points and starts the first leg, so they are given in the setup
	// callback and not after AddComponent returns.
	mover.AddComponent<DemoMover>([](DemoMover &m) {
		m.from = MOVER_FROM;
		m.to = MOVER_TO;
		m.legSeconds = MOVER_LEG_SECONDS;
	});

	GameObject &canvasObject = GameObject::Create("Canvas");
	canvasObject.AddComponent<RectTransform>();
	canvasObject.AddComponent<Canvas>([](Canvas &canvas) { canvas.referenceResolution = {1920, 1080}; });

	GameObject &statusObject = GameObject::Create("Status", canvasObject);
	// Anchor and pivot are both the top centre, so -20 leaves a gap of 20 between the text box and
	// the top edge.
	Rectangle(statusObject, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1200, 60});
	Text &status = Label(statusObject, "", 36, TextAnchor::MiddleCenter);

	GameObject &buttonObject = GameObject::Create("Button", canvasObject);
	// The pivot is the lower left corner, so half the size is taken off the centre: (250, 150) -
	// (150, 50) = (100, 100). The button covers x 100 to 400 and y 100 to 200.
	Rectangle(buttonObject, {0, 0}, {0, 0}, BUTTON_CENTER - Vector2(150, 50), {300, 100});
	buttonObject.AddComponent<Image>([](Image &image) { image.color = Color(0.85f, 0.2f, 0.2f); });
	Button &button = buttonObject.AddComponent<Button>();
	Label(buttonObject, "Press", 40, TextAnchor::MiddleCenter);

	GameObject &sliderObject = GameObject::Create("Slider", canvasObject);
	// The pivot is the middle of the left edge, so the bar covers x 100 to 700 and y 300 to 340;
	// its halfway point is at x 400.
	Rectangle(sliderObject, {0, 0}, {0, 0.5f}, SLIDER_LEFT, {SLIDER_WIDTH, 40});
	sliderObject.AddComponent<Image>([](Image &image) { image.color = Color(0.2f, 0.2f, 0.2f); });
	GameObject &fillArea = GameObject::Create("Fill Area", sliderObject);
	fillArea.AddComponent<RectTransform>().Stretch();
	GameObject &fill = GameObject::Create("Fill", fillArea);
	RectTransform &fillRect = fill.AddComponent<RectTransform>();
	// Both anchors have x 0 and the size is zero, so the fill starts with no width but the full
	// height of its area.
	fillRect.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
	fill.AddComponent<Image>([](Image &image) {
		image.color = Color(0.3f, 0.8f, 0.4f);
		// The fill lies over the bar; without this it would take the pointer from the image on the
		// slider's own object.
		image.raycastTarget = false;
	});
	Slider &slider = sliderObject.AddComponent<Slider>([&](Slider &s) { s.fillRect = Ref<RectTransform>(fillRect); });

	GameObject &demo = GameObject::Create("Demo");
	demo.AddComponent<DemoController>([&](DemoController &c) {
		c.button = Ref<Button>(button);
		c.slider = Ref<Slider>(slider);
		c.status = Ref<Text>(status);
		c.targetAnimator = Ref<Animator>(targetAnimator);
		c.targetRenderer = Ref<SpriteRenderer>(targetRenderer);
	});
}

} // namespace Engine
