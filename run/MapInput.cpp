/*
 * Handles the pointer on the map and the changes to its view. Update runs the input: a touch drag
 * moves the carrier object within mapLimit, then the node under the pointer is shaded and can be
 * pressed, with lastShadedPoint remembering which shading to undo. The other methods centre the
 * carrier on a node, light nodes by type, show the boss preview from previewBoss, and set up
 * scale, parent and limits for the view.
 */
#include "run/MapManager.h"

#include "battle/BattleManager.h"
#include "content/Characters.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float POINT_QUERY_LENGTH = 1000;

// An unset reference counts as hidden, so a missing panel does not block the map, while a missing
// canvas stops Update.
bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	const Engine::GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

// Where the pointer is: a touch while one is down, else the mouse when there is one.
Engine::Vector2 Pointer()
{
	if (Engine::Input::touchCount() == 0 && Engine::Input::mousePresent())
		return Engine::Input::rawMousePosition();
	return Engine::Input::mousePosition();
}

// The name after the last "/" of a resource path.
std::string AssetName(const std::string &path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void MapManager::Update()
{
	if (breakForTutorial || !Shown(canvas))
		return;
	if (const BattleManager *bm = BattleManager::singleton.Get())
		if (const UIManager *hud = bm->userInterface.Get())
			if (Shown(hud->generalDeckPanel) || Shown(hud->deck_discardPanel) || Shown(hud->settingsPanel))
				return;

	// Scrolling: the farther the finger from where it went down, the faster the map moves.
	if (!SessionManager::singleton().endlessMode && Engine::Input::touchCount() > 0)
	{
		// lastTouchPosition is stored only when the touch begins, so the distance is measured from
		// there and not from the last frame. A finger 100 above its start, with speedMultiplier
		// 0.1 and a frame of 0.02, moves the map by 0.2 in that frame.
		const Engine::Touch touch = Engine::Input::GetTouch(0);
		if (touch.phase == Engine::TouchPhase::Began)
			lastTouchPosition = touch.position;
		else if (touch.phase == Engine::TouchPhase::Moved)
			Scroll((touch.position.y - lastTouchPosition.y) * speedMultiplier * Engine::Time::deltaTime());
	}

	// Hovering and pressing nodes.
	const Engine::Camera *camera = cameraUI.Get();
	if (!camera)
		return;
	const Engine::Vector2 screen = Pointer();
	const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
	// The direction is zero, so this tests the single point under the pointer.
	const Engine::RaycastHit2D hit =
	    Engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, POINT_QUERY_LENGTH, Engine::Physics2D::ALL_LAYERS);
	if (!hit)
	{
		if (MapPoint *shaded = lastShadedPoint.Get())
			shaded->Modifymask(false);
		lastShadedPoint = {};
		return;
	}
	MapPoint *node = hit.collider->GetGameObject().GetComponent<MapPoint>();
	// A collider that is not a node leaves the present shading as it is.
	if (!node)
		return;
	if (MapPoint *shaded = lastShadedPoint.Get(); shaded && shaded != node)
		shaded->Modifymask(false);
	node->Modifymask(true);
	lastShadedPoint = *node;
	if (Engine::Input::GetMouseButtonDown(0))
		node->OnPress();
}

void MapManager::Scroll(float deltaY)
{
	Engine::GameObject *carrier = mapManager.Get();
	if (!carrier)
		return;
	Engine::Vector3 position = carrier->GetTransform().Position();
	// mapLimit.x is the lowest and mapLimit.y the highest carrier position; std::clamp requires x
	// <= y.
	position.y = std::clamp(position.y + deltaY, mapLimit.x, mapLimit.y);
	carrier->GetTransform().SetPosition(position);
}

void MapManager::ShowMap()
{
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		bm->ShowMap();
		if (UIManager *hud = bm->userInterface.Get())
			hud->SetUI();
	}
}

void MapManager::CenterPoint()
{
	const MapPoint *node = mapPointToMove.Get();
	Engine::GameObject *carrier = mapManager.Get();
	if (SessionManager::singleton().endlessMode || !node || !carrier)
		return;
	const Engine::Vector3 position =
	    carrier->GetTransform().Position() + (centeredPosition - node->GetTransform().Position());
	Engine::Debug::Log("Y position: " + Engine::NumberText::Format(position.y));
	// Moving the carrier by the node's distance from centeredPosition brings the node there, as
	// long as it moves with the carrier. With the carrier at 0, the centre at 1 and the node at 4,
	// the target is -3. A target at or below mapLimit.x is dropped, not clamped.
	if (position.y > mapLimit.x)
		carrier->GetTransform().SetPosition(position);
}

void MapManager::CenterMap()
{
	Engine::GameObject *carrier = mapManager.Get();
	const Engine::Camera *camera = Engine::Camera::main();
	if (!carrier || !camera)
		return;
	// The negated camera z serves as depth: for an unrotated camera at z = -10 it is 10, which
	// puts the middle on the plane z = 0.
	const Engine::Vector3 middle = camera->ScreenToWorldPoint(
	    {static_cast<float>(Engine::Screen::width() / 2), static_cast<float>(Engine::Screen::height() / 2),
	     -camera->GetTransform().Position().z});
	// Positions are read afresh for each active node, so the last active one in AllNodes() decides
	// where the carrier ends.
	for (MapPoint *node : AllNodes())
		if (node->IsActive())
			carrier->GetTransform().SetPosition(carrier->GetTransform().Position() +
			                                     (middle - node->GetTransform().Position()));
}

// Despite the name, true shows the exit object and false hides it.
void MapManager::DisableButton(bool state)
{
	Engine::SetActive(exit, state);
}

void MapManager::SetStandby(bool state)
{
	breakForTutorial = state;
}

void MapManager::EndlessAnimator(bool state)
{
	if (!state)
		return;
	if (Engine::Animator *animator = endlessAnimator.Get())
		animator->SetTrigger("Next");
}

void MapManager::SetPreselectBoss(const std::vector<const Characters *> &group)
{
	static const char *const NAMES[] = {"Blood Shogun",      "Daimyo of Weaked",  "The Red Mistress",
	                                    "BOSS_SNAKE_CLAN_B", "BOSS_SNAKE_CLAN_A", "Boss_C_companion"};
	// Stored before RevealBoss, which takes the name from it. Only pointers are kept, so the
	// characters must outlive the preview.
	previewBoss = group;
	// The picture index is the position in NAMES, so bossImages must follow the same order: a path
	// ending in "/The Red Mistress" gives 2. An empty group, a null first entry or an unlisted
	// name keeps picture 0.
	int picture = 0;
	if (!group.empty() && group.front())
	{
		const std::string name = AssetName(group.front()->resourcePath);
		for (int i = 0; i < 6; ++i)
			if (name == NAMES[i])
				picture = i;
	}
	if (Engine::SpriteRenderer *image = bossImg.Get())
	{
		if (picture < static_cast<int>(bossImages.size()))
			image->sprite = bossImages[static_cast<std::size_t>(picture)];
		else
			Engine::Debug::LogWarning("Boss preview: no picture " + std::to_string(picture));
	}
	RevealBoss(true);
}

void MapManager::RevealBoss(bool state)
{
	Engine::SetActive(scroll, state);
	if (Engine::TextRenderer *name = bossName.Get())
	{
		name->GetGameObject().SetActive(state);
		// Without a previewed boss the text keeps its former value.
		if (!previewBoss.empty() && previewBoss.front())
			name->SetText(AssetName(previewBoss.front()->modelTemplate));
	}
}

void MapManager::HoverLightNodes(const std::string &nodeType)
{
	for (MapPoint *node : AllNodes())
		node->Hoverlight(node->type == nodeType);
}

void MapManager::UnlightNodes()
{
	for (MapPoint *node : AllNodes())
		node->Hoverlight(false);
}

void MapManager::PlaceView()
{
	Engine::Transform &own = GetTransform();
	own.SetLocalScale({1.5f, 1.5f, 1.5f});
	own.SetPosition(guide);
	Engine::GameObject *carrier = mapManager.Get();
	if (Engine::Transform *pivot = mobilePivot.Get())
	{
		if (carrier)
			carrier->GetTransform().SetParent(pivot);
		if (!ignoreMapAutosize)
			pivot->SetLocalScale({1.73f, 1.73f, 1.73f});
	}
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		Engine::SetActive(bm->normalMask, false);
		Engine::SetActive(bm->mobileMask, true);
	}
	// The limits are widened in place, so every further call widens them again: with 0.1, -10
	// becomes -11 and then -12.1.
	mapLimit = {mapLimit.x + mapLimit.x * limitsByPercentage, mapLimit.y + mapLimit.y * limitsByPercentage};
	if (carrier)
	{
		// Set after the new parent and the pivot's scale, which can shift the carrier, and after
		// the limits, so the map starts at the widened upper one.
		Engine::Vector3 position = carrier->GetTransform().Position();
		position.y = mapLimit.y;
		carrier->GetTransform().SetPosition(position);
	}
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		if (UIManager *hud = bm->userInterface.Get())
		{
			if (SessionManager::singleton().selectingBattle)
				Engine::SetActive(hud->exitButton, false);
			if (Engine::GameObject *icons = hud->mobileRightIcons.Get())
				if (Engine::CanvasGroup *group = icons->GetComponent<Engine::CanvasGroup>())
					group->interactable = true;
		}
	}
}

} // namespace Rivo
