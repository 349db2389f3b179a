#include "scenes/MapCanvasLayout.h"

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "scenes/MadeWhenShown.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Where the map scene places its map, far right of the battle.
constexpr Engine::Vector3 MAP_CAMERA_POSITION{300, 0, -10};
constexpr float MAP_CAMERA_SIZE = 8;
constexpr int BACKDROP_ORDER = -20;
constexpr int FRAME_ORDER = 60;
constexpr int LEGEND_ORDER = 80;

const Color BONE = *Color::Parse("#F3E6C8");
const Color NIGHT = *Color::Parse("#140C08");

Engine::Image &Picture(GameObject &object, const Engine::Sprite *sprite, Color color, bool raycast = false)
{
	return object.AddComponent<Engine::Image>([&](Engine::Image &image) {
		image.sprite = sprite;
		image.color = color;
		image.preserveAspect = sprite != nullptr;
		image.raycastTarget = raycast;
	});
}

// A text whose words follow the chosen language (the English words when the table has none).
Engine::Text &Words(GameObject &object, const std::string &key, const std::string &english, const char *font,
                    float size, Color color, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft)
{
	Engine::Text &text = object.AddComponent<Engine::Text>([&](Engine::Text &label) {
		label.settings.font = font;
		label.settings.fontSize = size;
		label.settings.alignment = alignment;
		label.color = color;
		label.raycastTarget = false;
		label.SetText(english);
	});
	Engine::Ref<Engine::Text> bound(text);
	object.AddComponent<Engine::LocalizedText>([&](Engine::LocalizedText &localized) {
		localized.table = LocalizationUtility::TABLE;
		localized.key = key;
		localized.onChanged = [bound, english, key](const std::string &value) {
			if (Engine::Text *label = bound.Get())
				label->SetText(value.empty() || value == key ? english : value);
		};
	});
	return text;
}

// A nested canvas of the map camera, drawn above the map's nodes.
GameObject &Layer(GameObject &parent, const char *name, int order)
{
	GameObject &object = GameObject::Create(name, parent);
	object.AddComponent<Engine::RectTransform>().Stretch();
	const Engine::Canvas *root = parent.GetComponentInParent<Engine::Canvas>();
	object.AddComponent<Engine::Canvas>([&](Engine::Canvas &canvas) {
		canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
		if (root)
			canvas.renderCamera = root->renderCamera;
		canvas.overrideSorting = true;
		canvas.sortingOrder = order;
	});
	return object;
}

// The map is laid out for 16:9: a narrower screen widens the map camera's view until the whole
// width of the map shows, whatever height the map camera is given.
class MapViewFit : public Engine::Component
{
protected:
	void LateUpdate() override
	{
		Engine::Camera *camera = ownCamera.Get();
		if (!camera)
		{
			ownCamera = GetGameObject().GetComponent<Engine::Camera>();
			camera = ownCamera.Get();
		}
		const float aspect = camera ? camera->aspect() : 0;
		if (!camera || aspect <= 0)
			return;
		constexpr float WIDE = 16.0f / 9.0f;
		camera->orthographicSize = MAP_CAMERA_SIZE * std::max(1.0f, WIDE / aspect);
	}

private:
	Engine::Ref<Engine::Camera> ownCamera; // the object's camera, looked up once
};

struct LegendRow
{
	const char *type;
	const char *icon;
	const char *key;
	const char *english;
};

// A legend strip along the bottom of the view: one entry per node type; holding an entry lights
// every node of its type.
void LegendStrip(GameObject &layer, const std::vector<LegendRow> &rows)
{
	constexpr float ENTRY_WIDTH = 236;
	const float width = ENTRY_WIDTH * static_cast<float>(rows.size());
	GameObject &strip = Element(layer, "Strip", {0.5f, 0}, {0.5f, 0}, {0, 8}, {width, 76});
	for (std::size_t i = 0; i < rows.size(); ++i)
	{
		const LegendRow &row = rows[i];
		GameObject &entry = Element(strip, row.type, {0, 0.5f}, {0, 0.5f},
		                            {ENTRY_WIDTH * static_cast<float>(i), 0}, {ENTRY_WIDTH - 12, 70});
		entry.AddComponent<Engine::Image>([](Engine::Image &image) {
			image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
			image.type = Engine::ImageType::Sliced;
			image.raycastTarget = true;
		});
		GameObject &icon = Element(entry, "Icon", {0, 0.5f}, {0, 0.5f}, {10, 0}, {52, 52});
		Picture(icon, SpriteAt(row.icon), BONE);
		GameObject &label = Element(entry, "Label", {0, 0.5f}, {0, 0.5f}, {70, 0}, {ENTRY_WIDTH - 90, 58});
		Words(label, row.key, row.english, "body", 27, BONE);
		const std::string type = row.type;
		Engine::EventTrigger &trigger = entry.AddComponent<Engine::EventTrigger>();
		trigger.Add(Engine::EventTriggerType::PointerDown, [type](Engine::PointerEventData &) {
			if (BattleManager *bm = BattleManager::singleton.Get())
				bm->HoverLightNodes(type);
		});
		for (Engine::EventTriggerType end : {Engine::EventTriggerType::PointerUp, Engine::EventTriggerType::PointerExit})
			trigger.Add(end, [](Engine::PointerEventData &) {
				if (BattleManager *bm = BattleManager::singleton.Get())
					bm->UnlightNodes();
			});
	}
}

// The map shows one of its four legends at most, so each strip is made the first time its layer
// is shown; the strip's place is laid out from the layer as it is then, as a layout pass would
// lay out a strip made with the scene.
GameObject &Legend(GameObject &parent, const char *name, const std::vector<LegendRow> &rows)
{
	GameObject &layer = Layer(parent, name, LEGEND_ORDER);
	layer.AddComponent<MadeWhenShown>([&](MadeWhenShown &shown)
	                                  { shown.build = [rows](GameObject &made) { LegendStrip(made, rows); }; });
	layer.SetActive(false);
	return layer;
}

// A dark band across the top and the bottom of the view, so the map reads as a scroll in a frame.
GameObject &Frame(GameObject &parent, const char *name)
{
	GameObject &layer = Layer(parent, name, FRAME_ORDER);
	for (float side : {0.0f, 1.0f})
	{
		GameObject &band = GameObject::Create(side == 0 ? "Bottom" : "Top", layer);
		band.AddComponent<Engine::RectTransform>().Set({0, side}, {1, side}, {0.5f, side}, {0, 0}, {0, 96});
		Picture(band, nullptr, NIGHT.WithAlpha(0.85f));
	}
	return layer;
}

void ToggleMap()
{
	if (MapManager *map = SessionManager::singleton().mapMgn.Get())
		map->ShowMap();
}

// A round button with an icon.
GameObject &IconButton(GameObject &parent, const char *name, const char *icon, Vector2 anchor, Vector2 position,
                       float size = 104)
{
	GameObject &button = Element(parent, name, anchor, anchor, position, {size, size});
	button.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		image.type = Engine::ImageType::Sliced;
		image.raycastTarget = true;
	});
	GameObject &picture = Element(button, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.68f, size * 0.68f});
	Picture(picture, SpriteAt(icon), BONE);
	button.AddComponent<Engine::Button>().onClick.Subscribe(&ToggleMap);
	return button;
}

} // namespace

void MapCanvasLayout::Build(GameObject &hudCanvas, BattleManager &battle)
{
	// The map camera draws over the battle's, only where the map is.
	GameObject &cameraObject = GameObject::Create("Map Camera");
	cameraObject.GetTransform().SetPosition(MAP_CAMERA_POSITION);
	Engine::Camera &camera = cameraObject.AddComponent<Engine::Camera>([](Engine::Camera &c) {
		c.orthographicSize = MAP_CAMERA_SIZE;
		c.depth = 1;
		c.clearColor = false;
	});
	cameraObject.AddComponent<MapViewFit>();

	GameObject &canvasObject = GameObject::Create("Map Canvas");
	canvasObject.AddComponent<Engine::RectTransform>();
	canvasObject.AddComponent<Engine::Canvas>([&](Engine::Canvas &canvas) {
		canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
		canvas.renderCamera = camera;
		canvas.sortingOrder = BACKDROP_ORDER;
		canvas.referenceResolution = {1920, 1080};
	});
	GameObject &backdrop = Element(canvasObject, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	backdrop.GetComponent<Engine::RectTransform>()->Stretch();
	Picture(backdrop, nullptr, NIGHT.WithAlpha(0.97f));

	GameObject &mobileMask = Frame(canvasObject, "Mobile Mask");
	mobileMask.SetActive(false);
	GameObject &normalMask = Frame(canvasObject, "Normal Mask");
	const std::vector<LegendRow> rows = {
	    {"Enemy", "Icons/katana", "L_Map_Enemy", "Enemy"},
	    {"Elite", "Icons/oni", "L_Map_Elite", "Elite"},
	    {"Rest", "Icons/campfire", "L_Map_Rest", "Rest"},
	    {"Treasure", "Icons/open-treasure-chest", "L_Map_Treasure", "Treasure"},
	    {"Merchant", "Icons/shop", "L_Map_Merchant", "Merchant"},
	    {"Unknown", "Icons/perspective-dice-six-faces-random", "L_Map_Unknown", "Unknown"},
	};
	GameObject &mobileLegend = Legend(canvasObject, "Mobile Legend", rows);
	GameObject &normalLegend = Legend(canvasObject, "Normal Legend", rows);
	const std::vector<LegendRow> endlessRows = {{"Boss", "Icons/crowned-skull", "L_Map_Boss", "Boss"}};
	GameObject &mobileEndlessLegend = Legend(canvasObject, "Mobile Endless Legend", endlessRows);
	GameObject &endlessLegend = Legend(canvasObject, "Endless Legend", endlessRows);

	GameObject &exitLayer = Layer(canvasObject, "Exit Layer", LEGEND_ORDER);
	// In the bottom band's right corner, beside the legend, where no node is ever under it at any
	// aspect (the map reaches the right edge at 4:3).
	GameObject &exit = IconButton(exitLayer, "Exit", "Icons/cancel", {1, 0}, {-10, 6}, 84);
	canvasObject.SetActive(false);

	// The HUD's map button opens and closes the map at any time.
	IconButton(hudCanvas, "Map Button", "Icons/treasure-map", {0, 1}, {418, -16}, 92);

	battle.cameraUI = camera;
	battle.mapCanvas = canvasObject;
	battle.exit = exit;
	battle.mobileLegend = mobileLegend;
	battle.normalLegend = normalLegend;
	battle.mobileEndlessLegend = mobileEndlessLegend;
	battle.endlessLegend = endlessLegend;
	battle.mobileMask = mobileMask;
	battle.normalMask = normalMask;
}

} // namespace Rivo
