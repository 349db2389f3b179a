/*
 * Runs one node of the act map: its look, its pulse, its hover effects and what a press on it
 * starts. Start takes the manager from the run state and either colours the node for a fresh act
 * or rebuilds it from the saved ids. After a battle the manager calls ColoringMap on the nodes and
 * then ActivePoint; the node just played refills the run's unlockedPoints in the first call, and
 * nodes open or lock by that list in the second. isUnlocked governs pulsing and pressing, complete
 * governs hover and replay.
 */
#include "run/MapPoint.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/SpriteRenderer.h"
#include "engine/SpriteShape.h"
#include "engine/Time.h"
#include "run/MapManager.h"
#include "run/MapRoad.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cctype>

namespace Rivo
{

namespace
{

constexpr float HOVER_SCALE = 1.4f;
constexpr float HIGHLIGHT_SCALE = 1.5f;
constexpr float PRESSED_CAMERA_SIZE = 8;
constexpr Engine::Vector3 BATTLE_CAMERA_POSITION{-0.2f, 0, -10};

enum PictureSet
{
	NORMAL,
	ACTIVE,
	COMPLETED,
};

bool Contains(const std::vector<std::string> &ids, const std::string &id)
{
	return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first character after "ID", or "" for an id of another form.
std::string PathDigit(const std::string &id)
{
	return id.size() > 2 && id.compare(0, 2, "ID") == 0 ? id.substr(2, 1) : std::string();
}

BattleManager *Battle()
{
	return BattleManager::singleton.Get();
}

// The drawn map the run state knows.
void ShowRunMap(bool shown)
{
	if (Engine::Transform *root = SessionManager::singleton().mapParent.Get())
		root->GetGameObject().SetActive(shown);
}

Engine::Vector3 Scaled(Engine::Vector3 v, float factor)
{
	return {v.x * factor, v.y * factor, v.z * factor};
}

} // namespace

bool MapPoint::IsFirstNodeId(std::string_view id)
{
	// ID20 passes, ID21 fails on the last digit and ID210 on its length. The cast keeps isdigit
	// defined for negative char values.
	return id.size() == 4 && id.substr(0, 2) == "ID" && std::isdigit(static_cast<unsigned char>(id[2])) && id[3] == '0';
}

Engine::GameObject *MapPoint::Part(int index) const
{
	// bloodMark is set in Start, but another node's Start can reach this one earlier through
	// DisableNodes, so the holder is then looked up directly as the second child.
	Engine::GameObject *holder = bloodMark.Get();
	if (!holder)
		if (Engine::Transform *second = GetTransform().GetChild(1))
			holder = &second->GetGameObject();
	if (!holder)
		return nullptr;
	Engine::Transform *child = holder->GetTransform().GetChild(static_cast<std::size_t>(index));
	return child ? &child->GetGameObject() : nullptr;
}

void MapPoint::ShowPart(int index, bool shown) const
{
	if (Engine::GameObject *part = Part(index))
		part->SetActive(shown);
}

// Without a manager or renderer the picture stays. A type that GetSpriteNode does not know assigns
// null and so clears it.
void MapPoint::SetPicture(int set)
{
	MapManager *manager = mapManager.Get();
	Engine::SpriteRenderer *picture = spriteRenderer.Get();
	if (!manager || !picture)
		return;
	const std::vector<const Engine::Sprite *> &list =
	    set == COMPLETED ? manager->completedNodes : (set == ACTIVE ? manager->activeNodes : manager->normalNodes);
	picture->sprite = manager->GetSpriteNode(type, list);
}

bool MapPoint::HasScale() const
{
	// Start runs ColoringMap before it records originalScale; applying an all-zero scale then
	// would shrink the node to nothing, hence this test.
	return originalScale.x != 0 || originalScale.y != 0 || originalScale.z != 0;
}

Engine::Color MapPoint::HexToColor(std::string_view hex)
{
	if (hex.size() != 7 || hex[0] != '#')
		return Engine::Color::Black();
	auto pair = [&](std::size_t at) {
		int value = 0;
		for (std::size_t i = at; i < at + 2; ++i)
		{
			const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i])));
			// Each pair is one byte in base 16: "80" is 8 * 16 + 0 = 128, about 0.502 after the
			// division. A character that is no hex digit counts as 0.
			value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0));
		}
		return static_cast<float>(value) / 255.0f;
	};
	return {pair(1), pair(3), pair(5), 1};
}

void MapPoint::Start()
{
	const SessionManager &run = SessionManager::singleton();
	mapManager = run.mapMgn;
	if (Engine::Transform *second = GetTransform().GetChild(1))
		bloodMark = second->GetGameObject();
	if (!spriteRenderer)
		if (Engine::SpriteRenderer *picture = GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>())
			spriteRenderer = *picture;
	if (MapManager *manager = mapManager.Get())
	{
		if (!run.gameSaved || run.bossCheckPoint)
			ColoringMap(*manager);
		else
			RebuildMap();
	}
	originalScale = GetTransform().LocalScale();
	if (Engine::SpriteRenderer *picture = spriteRenderer.Get())
		originalColor = picture->color;
	finalColor = HexToColor(FINAL_COLOR);
	const MapManager *manager = mapManager.Get();
	// A missing manager or an all-zero size falls back to 1.6, since a pulse towards zero would
	// shrink the node to nothing.
	const bool zero = !manager || (manager->finalSize.x == 0 && manager->finalSize.y == 0 && manager->finalSize.z == 0);
	finalSize = zero ? Engine::Vector3{1.6f, 1.6f, 1.6f} : manager->finalSize;
}

void MapPoint::Update()
{
	if (!isUnlocked)
		return;
	// A triangle wave from 0 to 1 and back in 2 / speed seconds.
	const float t = Engine::Mathf::PingPong(Engine::Time::time() * speed, 1.0f);
	// With initialSize 1, finalSize 1.6 and t 0.5 the scale is 1.3. It is rewritten in each frame
	// while the node is unlocked, so a scale set elsewhere lasts only on a locked node.
	GetTransform().SetLocalScale(initialSize + (finalSize - initialSize) * t);
}

// An open node starts its battle while the run is selecting; otherwise a reactivable node is
// replayed, and any other press does nothing.
void MapPoint::OnPress()
{
	SessionManager &run = SessionManager::singleton();
	BattleManager *bm = Battle();
	MapManager *manager = mapManager.Get();
	if (run.selectingBattle && isUnlocked)
	{
		canvas = {};
		if (Engine::Canvas *mapCanvas = run.mapCanvas.Get())
			canvas = mapCanvas->GetGameObject();
		Engine::SetActive(canvas, false);
		if (bm)
		{
			Engine::SetActive(bm->mobileLegend, false);
			Engine::SetActive(bm->mobileEndlessLegend, false);
		}
		ShowRunMap(false);
		run.LoadBattle(battleId, mapId);
		if (Engine::Camera *camera = Engine::Camera::main())
			camera->GetTransform().SetPosition(BATTLE_CAMERA_POSITION);
		// The first node of a path commits the run to that path. currentPath has to be set before
		// BlockPaths, which whitens the path nodes that do not belong to it: pressing ID20 sets
		// "2".
		if (IsFirstNodeId(mapId) && bm && manager)
		{
			bm->currentPath = mapId.substr(2, 1);
			manager->BlockPaths();
			manager->DisableNodes(this);
		}
		if (bm)
			bm->currentMapPointObject = *this;
		if (manager)
		{
			manager->mapPointToMove = *this;
			manager->centeredPosition.x = GetTransform().Position().x;
			manager->CenterPoint();
			if (Engine::Camera *ui = manager->cameraUI.Get())
				ui->orthographicSize = PRESSED_CAMERA_SIZE;
		}
		AudioManager &audio = AudioManager::AM();
		// Two types are passed on under another name, Final Boss as Boss and Boss End as Elite;
		// the other types keep their own.
		audio.SetEncounterType(type == "Final Boss" ? "Boss" : (type == "Boss End" ? "Elite" : type));
		audio.PostEvent2D(audio.battleMap_BegainBattle);
		return;
	}
	// This branch changes neither currentPath nor mapPointToMove, so a replay does not move the
	// run's place on the map.
	if (reactivable)
	{
		if (Engine::Canvas *mapCanvas = run.mapCanvas.Get())
			mapCanvas->GetGameObject().SetActive(false);
		// Clears the flag on the path nodes, this one included, so a second press cannot start
		// another replay.
		if (manager)
			manager->DisableRepeatableNodes();
		ShowRunMap(false);
		run.LoadRepeatableBattle(battleId, mapId);
		if (Engine::Camera *camera = Engine::Camera::main())
			camera->GetTransform().SetPosition(BATTLE_CAMERA_POSITION);
		if (manager)
			if (Engine::Camera *ui = manager->cameraUI.Get())
				ui->orthographicSize = PRESSED_CAMERA_SIZE;
		if (UIManager *hud = bm ? bm->userInterface.Get() : nullptr)
			Engine::SetActive(hud->exitButton, true);
	}
}

void MapPoint::ColoringMap(MapManager &mapMgn)
{
	SessionManager &run = SessionManager::singleton();
	if (Engine::SpriteRenderer *picture = spriteRenderer.Get())
		originalColor = picture->color;
	// Hidden on each node first, so the character mark ends up only on the node just played.
	ShowPart(MARK_CHARACTER_1, false);
	ShowPart(MARK_CHARACTER_2, false);

	if (!run.currentMapPoint.empty() && mapId == run.currentMapPoint)
	{
		// LockPoints needs the old list, so it runs before the clear. If ID12 was taken from
		// {ID12, ID13}, both get locked and the list then holds the successors of ID12.
		if (run.unlockedPoints.size() > 1)
			mapMgn.LockPoints();
		run.unlockedPoints.clear();
		for (const Engine::Ref<MapPoint> &next : unlocks)
			if (const MapPoint *node = next.Get())
				run.unlockedPoints.push_back(node->mapId);
		StartRoadColouring();
		isUnlocked = false;
		complete = true;
		ShowPart(run.selectedCharacter == 1 ? MARK_CHARACTER_1 : MARK_CHARACTER_2, true);
		if (HasScale())
			GetTransform().SetLocalScale(originalScale);
		SetPicture(COMPLETED);
		Engine::SetActive(hoverLight, false);
	}
	// Once a successor is open, no path may be entered anew from its first node.
	if (!run.unlockedPoints.empty() && nodePosition == 0)
		isUnlocked = false;
	if (mapId == "Endless")
		isUnlocked = true;
	else if (!isUnlocked)
		return;
	const BattleManager *bm = Battle();
	if ((bm ? bm->currentPath : "-1") == "-1" && IsFirstNodeId(mapId))
	{
		SetPicture(ACTIVE);
		ShowPart(AVAILABLE_MARKER, true);
		ShowPart(DISABLED_OVERLAY, false);
	}
}

void MapPoint::ActivePoint(MapManager &)
{
	const SessionManager &run = SessionManager::singleton();
	// A node listed as a successor opens here; one already unlocked stays open, and the rest are
	// locked.
	if (Contains(run.unlockedPoints, mapId) || isUnlocked)
	{
		SetPicture(ACTIVE);
		ShowPart(AVAILABLE_MARKER, true);
		ShowPart(DISABLED_OVERLAY, false);
		isUnlocked = true;
	}
	else
	{
		const BattleManager *bm = Battle();
		if (IsFirstNodeId(mapId) && mapId.substr(2, 1) != (bm ? bm->currentPath : "-1"))
			if (Engine::SpriteRenderer *picture = spriteRenderer.Get())
				picture->color = originalColor;
		isUnlocked = false;
	}
	if (mapId == "Endless")
		isUnlocked = true;
}

void MapPoint::RebuildMap()
{
	SessionManager &run = SessionManager::singleton();
	MapManager *manager = mapManager.Get();
	BattleManager *bm = Battle();
	const bool current = !run.currentMapPoint.empty() && mapId == run.currentMapPoint;
	const bool completed = Contains(run.completedNodes, mapId);

	// Nothing of the act done yet: the act starts again from its first nodes.
	if (run.completedNodes.empty())
	{
		if (IsFirstNodeId(mapId))
		{
			isUnlocked = true;
			SetPicture(ACTIVE);
			ShowPart(AVAILABLE_MARKER, true);
			ShowPart(DISABLED_OVERLAY, false);
		}
		if (mapId == "Endless")
			isUnlocked = true;
		return;
	}

	if (current && bm && manager)
	{
		// currentPath is derived again from the id of the current node, ID23 giving "2", before
		// the lookup uses it.
		bm->currentPath = PathDigit(mapId);
		if (MapPoint *selected = manager->NodeOfPath(bm->currentPath, mapId))
			manager->DisableNodes(selected);
	}
	if (completed)
	{
		isUnlocked = false;
		complete = true;
		ShowPart(DISABLED_OVERLAY, false);
		ShowPart(MARK_CHARACTER_1, false);
		ShowPart(MARK_CHARACTER_2, false);
		if (run.completedNodes.back() == mapId)
			ShowPart(run.selectedCharacter == 1 ? MARK_CHARACTER_1 : MARK_CHARACTER_2, true);
		if (Engine::SpriteRenderer *picture = spriteRenderer.Get())
			originalColor = picture->color;
		SetPicture(COMPLETED);
		Engine::SetActive(hoverLight, false);
		StartRoadColouring();
		// This node was finished before the save: ColoringMap refills unlockedPoints from its
		// successors, which are then opened directly, as no pass of the manager follows here.
		if (current && manager)
		{
			ColoringMap(*manager);
			for (const Engine::Ref<MapPoint> &next : unlocks)
				if (MapPoint *node = next.Get())
					node->ActivePoint(*manager);
		}
	}
	else if (current)
	{
		// Saved while this node was being played: it is entered again.
		isUnlocked = true;
		SetPicture(ACTIVE);
		ShowPart(AVAILABLE_MARKER, true);
	}
	if (current)
		ShowPart(DISABLED_OVERLAY, false);
	if (mapId == "Endless")
		isUnlocked = true;
}

void MapPoint::DisableNode(const MapPoint *selectedNode)
{
	ShowPart(DISABLED_OVERLAY, true);
	if (selectedNode != this)
		ShowPart(AVAILABLE_MARKER, false);
}

void MapPoint::EnableNode()
{
	// Walks everything reachable through unlocks once, so shared successors are visited once.
	std::vector<MapPoint *> visited;
	std::vector<MapPoint *> pending{this};
	while (!pending.empty())
	{
		MapPoint *node = pending.back();
		pending.pop_back();
		// Checked when taken, not when pushed: a node with two predecessors can wait in pending
		// twice. The test also ends the walk if unlocks form a loop.
		if (std::find(visited.begin(), visited.end(), node) != visited.end())
			continue;
		visited.push_back(node);
		node->ShowPart(DISABLED_OVERLAY, false);
		for (const Engine::Ref<MapPoint> &next : node->unlocks)
			if (MapPoint *target = next.Get())
				pending.push_back(target);
	}
}

void MapPoint::SetMark()
{
	ShowPart(AVAILABLE_MARKER, false);
}

void MapPoint::Modifymask(bool state)
{
	if (complete)
		return;
	if (state)
	{
		PaintNode();
		if (!hasTriggered)
		{
			hasTriggered = true;
			AudioManager &audio = AudioManager::AM();
			audio.PostEvent2D(audio.battleMap_Zoom);
		}
		GetTransform().SetLocalScale(Scaled(originalScale, HOVER_SCALE));
		if (isUnlocked)
			Engine::SetActive(hoverLight, true);
		return;
	}
	// An open node only loses its highlight, because UnpaintNode would put the NORMAL picture in
	// place of its active one.
	if (isUnlocked)
	{
		Engine::SetActive(hoverLight, false);
		ShowPart(HIGHLIGHT, false);
	}
	else
		UnpaintNode();
	GetTransform().SetLocalScale(originalScale);
	hasTriggered = false;
}

void MapPoint::PaintNode()
{
	ShowPart(HIGHLIGHT, true);
}

void MapPoint::UnpaintNode()
{
	SetPicture(complete ? COMPLETED : NORMAL);
	ShowPart(HIGHLIGHT, false);
}

void MapPoint::Hoverlight(bool state)
{
	Engine::SetActive(hoverLight, state);
	// Scaled from originalScale, so repeated calls stay at 1.5 times and do not build up to 2.25.
	GetTransform().SetLocalScale(state ? Scaled(originalScale, HIGHLIGHT_SCALE) : originalScale);
}

void MapPoint::EvaluateReactivation()
{
	// Only sets the flag; DisableRepeatableNodes clears it.
	if (complete && (type == "Enemy" || type == "Elite"))
		reactivable = true;
}

void MapPoint::StartRoadColouring()
{
	const SessionManager &run = SessionManager::singleton();
	for (std::size_t k = 0; k < run.unlockedPoints.size(); ++k)
		StartRoutine(MaskingRoad(mapManager, static_cast<int>(k)));
}

Engine::Routine MapPoint::MaskingRoad(Engine::Ref<MapManager> mapMgn, int k)
{
	const SessionManager &run = SessionManager::singleton();
	if (k < 0 || k >= static_cast<int>(run.unlockedPoints.size()))
		co_return;
	// Copied, because ColoringMap can replace the list while this routine waits between frames.
	const std::string targetId = run.unlockedPoints[static_cast<std::size_t>(k)];
	MapManager *manager = mapMgn.Get();
	if (!manager)
		co_return;
	MapPoint *target = manager->FindNode(targetId);
	Engine::Debug::Log("NODE NAME: " + targetId);

	// The road that leads from this node to entry k, in this node's list or in the target's
	// (a convergence is recorded on the node it opens).
	Engine::Ref<Engine::SpriteShape> shape;
	for (MapPoint *holder : {this, target})
		if (holder && !shape)
			for (const Engine::Ref<Engine::GameObject> &object : holder->associatedPath)
				if (Engine::GameObject *roadObject = object.Get())
					if (const MapRoad *info = roadObject->GetComponent<MapRoad>(); info && info->from == mapId && info->to == targetId)
					{
						shape = info->shape;
						break;
					}

	const Engine::Color from = originalColor;
	const Engine::Color to = HexToColor(FINAL_COLOR);
	float t = 0;
	for (;;)
	{
		// Ends at half of the blend, so the road keeps roughly the midpoint of from and to; with
		// colorChangingSpeed 1 that takes about 0.5 s. Without a road the loop still runs and only
		// delays the paint.
		if (t >= 0.5f)
			break;
		t += Engine::Time::deltaTime() * colorChangingSpeed;
		if (Engine::SpriteShape *strip = shape.Get())
			strip->color = Engine::Color::Lerp(from, to, t);
		co_await Engine::NextFrame();
	}
	// Manager and target are looked up again, since either may be gone after the waits.
	if (MapManager *still = mapMgn.Get())
		if (MapPoint *node = still->FindNode(targetId))
		{
			Engine::Debug::Log("PAINT: " + targetId);
			node->PaintNode();
		}
}

} // namespace Rivo
