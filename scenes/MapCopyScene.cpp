/*
 * Builds the act map's scene in code: a MapManager, the pieces it makes an act from, and the fixed
 * maps of the castle and the endless mode. Build creates the manager first, then the sheet, the
 * boss node with its preview, the fixed maps and the decorations, and last fills the manager's
 * fields with what it made. Nodes come from BuildNode and roads from BuildRoad, whether they are
 * templates or placed by hand, so both kinds look alike. Templates are looked up by their path
 * before they are registered, so a second build of the scene reuses them.
 */
#include "scenes/MapCopyScene.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteShape.h"
#include "engine/Template.h"
#include "engine/TextRenderer.h"
#include "run/BackgroundImages.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/MapRoad.h"
#include "scenes/SceneParts.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using SceneParts::SpriteAt;

// The map lives far right of the battle, where only the map camera looks.
constexpr Vector3 MAP_ORIGIN{300, 0, 0};
// Icons are 512-pixel pictures at 100 pixels a unit; a disc fills 91 % of its picture.
constexpr float ICON_UNITS = 5.12f;
constexpr float DISC_FILL = 0.91f;
constexpr float NODE_SIZE = 0.5f; // the backing disc's diameter
constexpr float BOSS_SIZE = 1.3f;

const Color INK = *Color::Parse("#3B2416");
const Color PARCHMENT = *Color::Parse("#EFE2C2");
const Color VERMILION = *Color::Parse("#D9482B");
const Color GOLD = *Color::Parse("#F2C14E");

struct NodeLook
{
	const char *type;
	const char *icon;
};
// The node types in the order of the picture sets (Enemy 0 ... Final Boss 7).
const NodeLook LOOKS[] = {
    {"Enemy", "Icons/katana"},           {"Elite", "Icons/oni"},
    {"Rest", "Icons/campfire"},          {"Treasure", "Icons/open-treasure-chest"},
    {"Merchant", "Icons/shop"},          {"Unknown", "Icons/perspective-dice-six-faces-random"},
    {"Boss", "Icons/crowned-skull"},     {"Final Boss", "Icons/samurai-helmet"},
};

// Gives the icon of a node type. "Boss End", the boss in the middle of the castle's left path, has
// no row in LOOKS and so is answered before the search; without that it would end at the katana,
// as an unknown type does.
const char *IconOf(const std::string &type)
{
	if (type == "Boss End")
		return "Icons/crowned-skull";
	for (const NodeLook &look : LOOKS)
		if (type == look.type)
			return look.icon;
	return "Icons/katana";
}

GameObject &Picture(GameObject &parent, const char *name, const char *icon, Color color, float size, int order,
                    Vector3 at = {}, bool shown = true)
{
	GameObject &object = GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(at);
	// The size is the width of the whole picture in units, transparent border included; a size of
	// 5.12 gives the scale 1.
	const float scale = size / ICON_UNITS;
	object.GetTransform().SetLocalScale({scale, scale, 1});
	object.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt(icon);
		r.color = color;
		r.sortingOrder = order;
	});
	object.SetActive(shown);
	return object;
}

// A disc or ring of diameter size.
GameObject &Disc(GameObject &parent, const char *name, bool ring, Color color, float size, int order,
                 Vector3 at = {}, bool shown = true)
{
	// Dividing by the fill makes size the diameter of the visible disc instead of the picture's
	// width. A disc of 0.5 asks for a picture of 0.5 / 0.91 = 0.549, which is a scale of about
	// 0.107.
	return Picture(parent, name, ring ? "Icons/circle" : "Icons/plain-circle", color, size / DISC_FILL, order, at, shown);
}

// A node's object tree: picture, marks holder with its nine parts, hover light.
void BuildNode(GameObject &root, const std::string &type, float size)
{
	root.SetLayer(MapCopyScene::NODE_LAYER);
	// A touch target a little larger than the disc.
	root.AddComponent<Engine::CircleCollider2D>([&](Engine::CircleCollider2D &c) {
		// The exact comparison of floats holds because ordinary nodes are passed NODE_SIZE itself.
		// The castle's final boss, of size 1.3 * 0.8 = 1.04, gets a radius of 0.624; Build
		// replaces the radius of the act's boss afterwards.
		c.radius = size == NODE_SIZE ? MapCopyScene::NODE_COLLIDER_RADIUS : size * 0.6f;
	});
	// The root's children must stay in the order Picture, Marks, Hover Light, since FixedNode and
	// Build fetch the light as child 2. The drawing order is separate: light 8, shadow 9, backing
	// 10, rings 11, picture 12, then the overlay at 13, which dims the picture, the highlight at
	// 14 and the marks at 16.
	Picture(root, "Picture", IconOf(type), INK, size * 0.66f, 12);
	GameObject &marks = GameObject::Create("Marks", root);
	Disc(marks, "Shadow", false, Color(0, 0, 0, 0.28f), size * 1.04f, 9, {size * 0.05f, -size * 0.08f, 0});
	Disc(marks, "Backing", false, PARCHMENT, size, 10);
	Disc(marks, "Inner Ring", true, INK.WithAlpha(0.4f), size * 0.86f, 11);
	// Both marks sit at this one spot on the disc's upper right with the same sorting order, so
	// they are meant as alternatives and start hidden.
	const Vector3 markAt{size * 0.46f, size * 0.42f, 0};
	Picture(marks, "Mark Accursed", "Icons/oni", *Color::Parse("#B3262B"), size * 0.62f, 16, markAt, false);
	Picture(marks, "Mark Huntress", "Icons/hood", *Color::Parse("#3F6FA8"), size * 0.62f, 16, markAt, false);
	// Parts made with a final false start hidden. A fresh node therefore shows its shadow,
	// backing, inner ring, border and picture until something switches the others on.
	Disc(marks, "Disabled Overlay", false, Color(0.1f, 0.07f, 0.05f, 0.55f), size * 1.03f, 13, {}, false);
	Disc(marks, "Highlight", true, GOLD, size * 1.2f, 14, {}, false);
	Disc(marks, "Available Marker", true, VERMILION, size * 1.32f, 11, {}, false);
	Disc(marks, "Border", true, INK, size * 1.04f, 11);
	Disc(root, "Hover Light", false, GOLD.WithAlpha(0.4f), size * 1.7f, 8, {}, false);
	root.AddComponent<MapPoint>([&](MapPoint &node) { node.type = type; });
}

Engine::Template NodeTemplate(const std::string &type)
{
	const std::string path = "Map/Nodes/" + type;
	if (const Engine::Template *known = Engine::Resources::Load<Engine::Template>(path))
		return *known;
	// The type is captured by value because the builder can run long after this call's argument is
	// gone.
	return Engine::Template::Register(path, [type](GameObject &root) { BuildNode(root, type, NODE_SIZE); });
}

// A road strip with two control points, stopping short of the nodes it joins.
void BuildRoad(GameObject &root)
{
	root.SetLayer(MapCopyScene::NODE_LAYER);
	// These two ends, one unit apart, are just a starting shape; FixedRoad overwrites both
	// positions. Sorting order 5 keeps a road above the sheet and below every part of a node.
	root.AddComponent<Engine::SpriteShape>([](Engine::SpriteShape &shape) {
		shape.points = {{{0, -0.5f, 0}, 1, {}, {}}, {{0, 0.5f, 0}, 1, {}, {}}};
		shape.width = 0.09f;
		shape.color = INK.WithAlpha(0.85f);
		shape.sortingOrder = 5;
	});
}

Engine::Template RoadTemplate()
{
	const std::string path = "Map/Road";
	if (const Engine::Template *known = Engine::Resources::Load<Engine::Template>(path))
		return *known;
	return Engine::Template::Register(path, &BuildRoad);
}

// One node of a fixed map.
MapPoint &FixedNode(GameObject &parent, const std::string &id, const std::string &type, const std::string &battleId,
                    int position, Vector3 at)
{
	GameObject &object = GameObject::Create(type, parent);
	object.GetTransform().SetLocalPosition(at);
	// The two boss types get a disc of 1.04 here, smaller than the act's own boss at 1.3. "Boss
	// End" is not among them and has the ordinary size.
	BuildNode(object, type, type == "Final Boss" || type == "Boss" ? BOSS_SIZE * 0.8f : NODE_SIZE);
	MapPoint &node = *object.GetComponent<MapPoint>();
	node.mapId = id;
	node.battleId = battleId;
	node.nodePosition = position;
	node.originalPosition = at;
	// Child 2 is the hover light, by the order in which BuildNode creates the children.
	if (Engine::Transform *light = object.GetTransform().GetChild(2))
		node.hoverLight = light->GetGameObject();
	return node;
}

// A road of a fixed map from a to b, recorded on a.
void FixedRoad(GameObject &parent, MapPoint &a, MapPoint &b)
{
	// Local positions can be used directly because both nodes and the road have the same parent.
	const Vector3 p = a.GetTransform().LocalPosition();
	const Vector3 q = b.GetTransform().LocalPosition();
	const Vector3 middle = (p + q) / 2.0f;
	GameObject &object = GameObject::Create("Road", parent);
	BuildRoad(object);
	object.GetTransform().SetLocalPosition(middle);
	Engine::SpriteShape &shape = *object.GetComponent<Engine::SpriteShape>();
	// The points are relative to the road's middle, and each end is drawn in by 0.22 along y,
	// which expects b to lie above a. From (-2.3, -5.6) to (-1.8, -3.8) the middle is (-2.05,
	// -4.7), so the front point is (0.25, 0.68) and the back point (-0.25, -0.68).
	shape.points.front().position = q - middle - Vector3{0, 0.22f, 0};
	shape.points.back().position = p - middle + Vector3{0, 0.22f, 0};
	object.AddComponent<MapRoad>([&](MapRoad &road) {
		road.from = a.mapId;
		road.to = b.mapId;
		road.shape = shape;
	});
	// The link is one-way: a learns of b, but b keeps nothing about a. Both lists grow together
	// here, so the same index in each names a node and the road leading to it.
	a.unlocks.emplace_back(b);
	a.associatedPath.emplace_back(object);
}

// The castle's map: two paths that meet at its final boss "ID08".
void BuildCastleMap(GameObject &castle, MapManager &manager)
{
	struct Spot
	{
		const char *type;
		const char *battle;
	};
	const Spot left[] = {
	    {"Enemy", "Battles/5Easy1"}, {"Enemy", "Battles/5Medium1"}, {"Elite", "Battles/5ElitesOnly"},
	    {"Rest", "Rest"},            {"Boss End", "Battles/5Bosses"}, {"Merchant", "Merchant"},
	    {"Elite", "Battles/5ElitesOnly"}, {"Rest", "Rest"},
	};
	const Spot right[] = {
	    {"Enemy", "Battles/5Medium2"}, {"Treasure", "Treasure"}, {"Enemy", "Battles/5Medium3"}, {"Rest", "Rest"},
	    {"Enemy", "Battles/5Medium2"}, {"Treasure", "Treasure"}, {"Enemy", "Battles/5Medium3"}, {"Rest", "Rest"},
	};
	// Rows are 1.8 apart starting from y = -5.6, so the eighth row of each path lies at y = 7.
	constexpr float STEP = 1.8f;
	constexpr float LOW = -5.6f;
	MapPath paths[2];
	for (int p = 0; p < 2; ++p)
	{
		const Spot *spots = p == 0 ? left : right;
		// The count must match the rows of both tables, since spots is a plain pointer that
		// carries no length.
		for (int k = 0; k < 8; ++k)
		{
			// Every second node leans half a unit towards the middle: the left path alternates
			// between -2.3 and -1.8, the right one between 2.3 and 1.8.
			const float x = (p == 0 ? -2.3f : 2.3f) + (k % 2 == 0 ? 0.0f : (p == 0 ? 0.5f : -0.5f));
			// The id is the path's digit followed by the row's, so "ID03" is the fourth node on
			// the left and "ID13" the fourth on the right.
			MapPoint &node = FixedNode(castle, "ID" + std::to_string(p) + std::to_string(k), spots[k].type,
			                           spots[k].battle, k, {x, LOW + STEP * static_cast<float>(k), 0});
			paths[p].points.emplace_back(node);
			paths[p].goPoints.emplace_back(node.GetGameObject());
		}
	}
	// The boss takes the left path's next number, 8, and stands between the paths at y = 9.4, a
	// little more than a full step above the last row.
	MapPoint &last = FixedNode(castle, "ID08", "Final Boss", "Battles/5FinalBoss", 8, {0, LOW + STEP * 8 + 0.6f, 0});
	// The boss is added to the left path alone. The loop below therefore lays eight roads on the
	// left, the last one to the boss, but seven on the right, whose road to the boss is laid
	// separately.
	paths[0].points.emplace_back(last);
	paths[0].goPoints.emplace_back(last.GetGameObject());
	for (MapPath &path : paths)
		for (std::size_t k = 0; k + 1 < path.points.size(); ++k)
			FixedRoad(castle, *path.points[k].Get(), *path.points[k + 1].Get());
	FixedRoad(castle, *paths[1].points.back().Get(), last);
	// Handed over once the left path holds the boss, because the manager's list receives the local
	// paths as they are at this moment.
	manager.finalPoints = {paths[0], paths[1]};
	manager.finalBossPoint = last;
}

// The sheet of a fixed map, which the act's map sheet gives way to.
void FixedSheet(GameObject &parent, Color color, Vector3 at)
{
	GameObject &sheet = GameObject::Create("Sheet", parent);
	sheet.GetTransform().SetLocalPosition(at);
	sheet.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt("Sprites/UI/Bar Fill Sliced");
		r.drawMode = Engine::SpriteDrawMode::Sliced;
		// The same size as the act's sheet in Build: 9 + 2.2 wide and 15.5 + 7.5 high. A change to
		// the layout's area has to be repeated here.
		r.size = {11.2f, 23};
		r.color = color;
		r.sortingOrder = -10;
	});
}

const Engine::AnimatorController *EndlessController()
{
	return Engine::Resources::Load<Engine::AnimatorController>("Animators/Map/Endless Map");
}

} // namespace

MapGenerationValues MapCopyScene::GenerationValues()
{
	MapGenerationValues values;
	values.startingPoints = {1, 4};
	// The minimums in the range below add up to 9, which fits the shortest path of 11 nodes, and
	// the maximums add up to 17, which is enough for the longest of 14. Keep both true when
	// changing either, or a path could not satisfy its limits.
	values.minNodesPerLine = 11;
	values.maxNodesPerLine = 14;
	// Unknown, Merchant, Rest, Enemy, Elite: the nodes every path must get, and the most it may.
	values.range = {Engine::Vector2{2, 4}, {1, 2}, {1, 2}, {4, 7}, {1, 2}};
	return values;
}

MapLayoutValues MapCopyScene::LayoutValues()
{
	MapLayoutValues values;
	// The lower left corner of the node area, which runs from -4.5 to 4.5 across and from -6.5 to
	// 9 upwards.
	values.basePoint = {-4.5f, -6.5f, 0};
	values.areaSize = {9, 15.5f};
	values.minJointDistance = 0.7f;
	values.maxJointDistance = 1.6f;
	return values;
}

void MapCopyScene::Register()
{
	// BuildNode and BuildRoad both put their objects on this layer, so the name covers roads too.
	Engine::Layers::SetLayerName(NODE_LAYER, "MapNode");
	Engine::SceneManager::RegisterScene(std::string(NAME), &MapCopyScene::Build);
}

void MapCopyScene::Build()
{
	// The manager first: the nodes built with the scene look it up when they start.
	GameObject &carrier = GameObject::Create("Map Manager");
	MapManager &manager = carrier.AddComponent<MapManager>();
	GameObject &pivot = GameObject::Create("Mobile Pivot");
	// The map itself is not moved here; the manager is given the far-right origin through this
	// pivot and through guide.
	pivot.GetTransform().SetPosition(MAP_ORIGIN);
	GameObject &map = GameObject::Create("Map", carrier);

	// The sheet under everything, tinted per act.
	GameObject &sheetObject = GameObject::Create("Map Sheet", map);
	const MapLayoutValues layout = LayoutValues();
	// Centred on the node area across, at x = 0. With a height of 23 around y = 2.2 it reaches
	// from -9.3 to 13.7, leaving room above the area for the boss.
	sheetObject.GetTransform().SetLocalPosition({layout.basePoint.x + layout.areaSize.x / 2, 2.2f, 0});
	Engine::SpriteRenderer &sheet = sheetObject.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt("Sprites/UI/Bar Fill Sliced");
		r.drawMode = Engine::SpriteDrawMode::Sliced;
		r.size = {layout.areaSize.x + 2.2f, layout.areaSize.y + 7.5f};
		r.sortingOrder = -10;
	});

	// The act's final boss node, over the node area.
	GameObject &bossObject = GameObject::Create("Final Boss", map);
	bossObject.GetTransform().SetLocalPosition(BOSS_POSITION);
	BuildNode(bossObject, "Boss", BOSS_SIZE);
	// Replaces the 0.78 that BuildNode works out for a disc of 1.3.
	bossObject.GetComponent<Engine::CircleCollider2D>()->radius = BOSS_COLLIDER_RADIUS;
	MapPoint &boss = *bossObject.GetComponent<MapPoint>();
	// The id that ends an act, the same one MapCopyPlaceholder gives for its last position.
	boss.mapId = "END";
	if (Engine::Transform *light = bossObject.GetTransform().GetChild(2))
		boss.hoverLight = light->GetGameObject();

	// The boss preview beside it, shown once a relic reveals the boss.
	GameObject &preview = GameObject::Create("Boss Preview", map);
	preview.GetTransform().SetLocalPosition({BOSS_POSITION.x + 2.6f, BOSS_POSITION.y, 0});
	Picture(preview, "Scroll", "Icons/scroll-unfurled", PARCHMENT, 2.2f, 20);
	// Shows the first of the manager's bossImages to begin with; the manager receives this
	// renderer as bossImg.
	GameObject &bossPicture = Picture(preview, "Boss Picture", "Icons/samurai-helmet", *Color::Parse("#8E1E1E"), 0.9f, 21, {0, 0.15f, 0});
	GameObject &nameObject = GameObject::Create("Boss Name", preview);
	nameObject.GetTransform().SetLocalPosition({0, -0.55f, 0});
	Engine::TextRenderer &bossName = nameObject.AddComponent<Engine::TextRenderer>([](Engine::TextRenderer &t) {
		t.settings.font = "heading";
		t.settings.fontSize = 0.22f;
		t.color = INK;
		t.size = {2, 0.4f};
		t.sortingOrder = 22;
	});
	// Hiding the parent hides the scroll, picture and name together.
	preview.SetActive(false);

	// The fixed maps of the castle and of the endless mode.
	GameObject &castle = GameObject::Create("Castle Map", map);
	FixedSheet(castle, *Color::Parse("#5A2326"), {layout.basePoint.x + layout.areaSize.x / 2, 2.2f, 0});
	BuildCastleMap(castle, manager);
	castle.SetActive(false);
	GameObject &endless = GameObject::Create("Endless Map", map);
	FixedSheet(endless, *Color::Parse("#3A2A44"), {0, -2, 0});
	// The endless map is this single node, which also makes up the one path in endlessPoints.
	MapPoint &endlessNode = FixedNode(endless, "Endless", "Boss", "Endless", 0, {0, -2, 0});
	GameObject &nextBanner = Picture(endless, "Next", "Icons/burning-skull", VERMILION, 1.2f, 20, {0, 0.2f, 0}, false);
	(void)nextBanner;
	Engine::Animator &endlessAnimator = endless.AddComponent<Engine::Animator>([](Engine::Animator &a) {
		a.controller = EndlessController();
	});
	endless.SetActive(false);

	// Decorations of the region along both edges of the sheet; they draw their pictures after the
	// map's seeded sequence.
	for (int i = 0; i < 8; ++i)
	{
		// Even numbers go to the left edge and odd ones to the right. They stand at x = -5.05 and
		// 5.05, inside the sheet's half width of 5.6, and climb from y = -5.3 to 9.4.
		const float side = i % 2 == 0 ? -1.0f : 1.0f;
		GameObject &decoration = GameObject::Create("Decoration", map);
		decoration.GetTransform().SetLocalPosition(
		    {side * (layout.areaSize.x / 2 + 0.55f), layout.basePoint.y + 1.2f + 2.1f * static_cast<float>(i), 0});
		const float scale = 0.9f / ICON_UNITS;
		decoration.GetTransform().SetLocalScale({scale, scale, 1});
		Engine::SpriteRenderer &renderer = decoration.AddComponent<Engine::SpriteRenderer>([](Engine::SpriteRenderer &r) {
			r.color = INK.WithAlpha(0.22f);
			r.sortingOrder = -9;
		});
		decoration.AddComponent<BackgroundImages>([&](BackgroundImages &b) {
			b.sp = renderer;
			// Numbers 0, 3 and 6 get type 0, the other five type 1.
			b.type = i % 3 == 0 ? 0 : 1;
		});
	}

	const MapGenerationValues generation = GenerationValues();
	manager.startingPoints = generation.startingPoints;
	manager.minNodesPerLine = generation.minNodesPerLine;
	manager.maxNodesPerLine = generation.maxNodesPerLine;
	manager.range.assign(generation.range.begin(), generation.range.end());
	for (const std::string &type : generation.pointNames)
		manager.pointImages.push_back(NodeTemplate(type));
	// Treasure has a field of its own, as the range has no limits for it.
	manager.treasurePoint = NodeTemplate("Treasure");
	manager.endlessPoints = {MapPath{{endlessNode}, {endlessNode.GetGameObject()}}};
	manager.finalMap = castle;
	manager.endlessMap = endless;
	manager.finalBoss = bossObject;
	manager.finalBossMapPoint = boss;
	manager.basePoint = layout.basePoint;
	manager.areaSize = layout.areaSize;
	// The middle of the node area, (0, 1.25), not of the taller sheet.
	manager.center = {layout.basePoint.x + layout.areaSize.x / 2, layout.basePoint.y + layout.areaSize.y / 2, 0};
	manager.minJointDistance = layout.minJointDistance;
	manager.maxJointDistance = layout.maxJointDistance;
	manager.road = RoadTemplate();
	manager.map = map;
	// This list, inactiveNodesColor, mapSprites and sheetColor have four entries each, in matching
	// order; an entry added to one needs its partner in the others.
	manager.borderColor = {*Color::Parse("#8E1E1E"), *Color::Parse("#46602A"), *Color::Parse("#2D4E8A"),
	                       *Color::Parse("#9A6B1F")};
	manager.inactiveNodesColor = {Color(0.16f, 0.04f, 0.04f, 0.6f), Color(0.07f, 0.1f, 0.04f, 0.6f),
	                              Color(0.04f, 0.07f, 0.14f, 0.6f), Color(0.14f, 0.1f, 0.03f, 0.6f)};
	manager.mapSheet = sheet;
	// The four sprites are the same picture, so the acts' sheets differ by sheetColor alone.
	for (int act = 0; act < 4; ++act)
		manager.mapSprites.push_back(SpriteAt("Sprites/UI/Bar Fill Sliced"));
	manager.sheetColor = {*Color::Parse("#F0CDB4"), *Color::Parse("#D3D8AE"), *Color::Parse("#C9D3E2"),
	                      *Color::Parse("#EEDDA8")};
	manager.guide = MAP_ORIGIN;
	manager.mapManager = carrier;
	manager.mobilePivot = pivot.GetTransform();
	// All three lists follow the order of LOOKS, so index 3 is Treasure in each. They hold the
	// same sprites, which means that swapping between them does not change a node's picture.
	for (const NodeLook &look : LOOKS)
	{
		const Engine::Sprite *sprite = SpriteAt(look.icon);
		manager.normalNodes.push_back(sprite);
		manager.activeNodes.push_back(sprite);
		manager.completedNodes.push_back(sprite);
	}
	manager.centeredPosition = {0, -2.5f, 0};
	manager.bossImg = *bossPicture.GetComponent<Engine::SpriteRenderer>();
	for (const char *icon : {"Icons/samurai-helmet", "Icons/dragon-head", "Icons/fox-head", "Icons/snake",
	                         "Icons/sea-serpent", "Icons/ghost"})
		manager.bossImages.push_back(SpriteAt(icon));
	manager.scroll = preview;
	manager.bossName = bossName;
	manager.endlessAnimator = endlessAnimator;
}

} // namespace Rivo
