#pragma once

#include "content/MapBattleGuide.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "run/MapGeneration.h"
#include "run/MapLayout.h"
#include "run/MapPath.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
class TextRenderer;
class Transform;
} // namespace Engine

namespace Rivo
{

class BattleHolder;
class Characters;
class MapPoint;
class MapRoad;

// The act map of the scene "Map Copy": it generates and draws the map of acts 1 to 4 from the
// run's seed (acts 5 and 6 use the fixed maps of the scene), keeps the node states in step with
// the run state after every node, scrolls the map and picks nodes with touch or pointer, opens
// and closes the map and shows the boss preview. Registered in the run state as mapMgn.
//
// Generation and drawing form one sequence of draws from the seed: nothing else may draw from the
// global generator between seeding (start-up) and the end of DrawMap.
class MapManager : public Engine::Component
{
public:
	// === Generation (MapManager.cpp)

	// The generation values from the authored fields and the run (act, all-boss flag).
	MapGenerationValues GenerationValues() const;
	void InitializeFlags2();
	// Builds the node records of acts 1 to 4 into plan.
	void GenerateMap();
	// The next endless boss battle: a copy of "Battles/" + 1..4 + "Bosses" without relic or gold.
	void AssignEndlessBattle();
	// The quick-battle mode's random act (a control bound in the scene).
	void LoadRandomScene();

	// === Drawing (MapDrawing.cpp)

	// Places, links and draws the nodes of plan (acts 1 to 4).
	void DrawMap();
	// The live road of a laid-out road record, under map, in its owner's road list.
	Engine::GameObject &CreateRoad(const MapRoadRecord &road);
	// The act's map sheet.
	void CreateBackground();

	// === Node state (MapNodes.cpp)

	// After a node: the chosen node becomes completed and opens its successors.
	void ColoringMap();
	// Locks and whitens every node listed in the run state's unlocked ids.
	void LockPoints();
	// Only the selected node (else the last completed) and what lies ahead of it look enabled.
	void DisableNodes(MapPoint *selectedNode);
	// The first node of every path is locked; nodes of other paths than the chosen one whiten.
	void BlockPaths();
	// The picture of a node type from one of the three picture sets; null (logged) for a type
	// without one.
	const Engine::Sprite *GetSpriteNode(const std::string &type, const std::vector<const Engine::Sprite *> &list) const;
	void CheckForRepeatableNodes();
	void DisableRepeatableNodes();
	// The drawn node with that id (the final boss for "END"), or null.
	MapPoint *FindNode(const std::string &id) const;
	// The node of path pathDigit (its digit as text) with that id, or null when the path is no
	// number or holds no such node.
	MapPoint *NodeOfPath(const std::string &pathDigit, const std::string &id) const;
	// Every node of every path, in path and position order (the final boss not included).
	std::vector<MapPoint *> AllNodes() const;

	// === Input and view (MapInput.cpp)

	// Opens or closes the map.
	void ShowMap();
	// Centres the map on mapPointToMove, unless that would take it to its low limit.
	void CenterPoint();
	void CenterMap();
	void DisableButton(bool state);
	void SetStandby(bool state);
	void EndlessAnimator(bool state);
	// The boss preview of a preselected boss group.
	void SetPreselectBoss(const std::vector<const Characters *> &group);
	void RevealBoss(bool state);
	void HoverLightNodes(const std::string &nodeType);
	void UnlightNodes();

	// Authored: generation.
	Engine::Vector2 startingPoints{1, 4};
	int minNodesPerLine = 11;
	int maxNodesPerLine = 14;
	std::vector<Engine::Vector2> range;          // per kind
	std::vector<Engine::Template> pointImages;   // per kind, named after the node type
	Engine::Template treasurePoint;
	std::vector<MapBattleGuide::BattleGuide> battleGuide; // empty: the content asset's
	std::vector<MapPath> finalPoints;   // the castle's fixed map
	std::vector<MapPath> endlessPoints; // the endless mode's fixed map
	Engine::Ref<Engine::GameObject> finalMap;
	Engine::Ref<Engine::GameObject> endlessMap;
	Engine::Ref<MapPoint> finalBossPoint;
	Engine::Ref<Engine::GameObject> finalBoss;
	Engine::Ref<MapPoint> finalBossMapPoint;
	std::shared_ptr<BattleHolder> endlessBattle;

	// Authored: drawing.
	Engine::Vector3 basePoint;
	Engine::Vector2 areaSize;
	Engine::Vector3 center;
	float minJointDistance = 0.7f;
	float maxJointDistance = 1.6f;
	Engine::Template road;
	Engine::Ref<Engine::GameObject> map;
	std::vector<Engine::Color> borderColor;       // per act
	std::vector<Engine::Color> inactiveNodesColor; // per act
	Engine::Ref<Engine::SpriteRenderer> mapSheet;
	std::vector<const Engine::Sprite *> mapSprites; // per act
	std::vector<Engine::Color> sheetColor;          // per act
	Engine::Vector3 guide;
	Engine::Ref<Engine::GameObject> mapManager; // the object that carries the map
	Engine::Ref<Engine::Transform> mobilePivot;
	bool ignoreMapAutosize = false;
	Engine::Vector2 mapLimit{-14, 6}; // lowest and highest y of the map; enlarged at start-up
	float limitsByPercentage = 0.73f;

	// Authored: node pictures by type (GetSpriteNode) and the pulse.
	std::vector<const Engine::Sprite *> normalNodes;
	std::vector<const Engine::Sprite *> activeNodes;
	std::vector<const Engine::Sprite *> completedNodes;
	Engine::Vector3 finalSize{1.6f, 1.6f, 1.6f};

	// Authored: input, view and preview.
	float speedMultiplier = 0.04f;
	Engine::Vector3 centeredPosition;
	Engine::Ref<Engine::SpriteRenderer> bossImg;
	std::vector<const Engine::Sprite *> bossImages; // six, in the order of the boss names
	Engine::Ref<Engine::GameObject> scroll;
	Engine::Ref<Engine::TextRenderer> bossName;
	Engine::Ref<Engine::Animator> endlessAnimator;

	// Taken from the battle at start-up.
	Engine::Ref<Engine::Camera> cameraUI;
	Engine::Ref<Engine::GameObject> canvas; // the map canvas
	Engine::Ref<Engine::GameObject> exit;

	// State.
	std::vector<MapPath> mapPoints; // the paths of the current map, in path order
	MapPlan plan;                   // the generated records behind the drawn map
	MapGenerator generator{MapGenerationValues{}};
	Engine::Vector2 lastTouchPosition;
	Engine::Ref<MapPoint> lastShadedPoint;
	bool breakForTutorial = false;
	Engine::Ref<MapPoint> mapPointToMove;
	// The layer mask of the drawing's placement tests.
	std::uint32_t nodeLayerMask = 0;
	std::vector<const Characters *> previewBoss; // the group the boss preview shows

protected:
	void Start() override;
	// The map's scrolling and node picking.
	void Update() override;

private:
	MapLayoutValues LayoutValues() const;
	// The live node of a laid-out record: the kind's template at its position, tinted for the act.
	MapPoint &PlaceNode(const MapNodeRecord &record, Engine::Vector3 position, MapPath &path);
	// Ids kept in the run state that name no node of this map are dropped, one line each.
	void ForgetUnknownIds();
	void PlaceView();
	void Scroll(float deltaY);
	void ReportValues(const std::vector<std::string> &problems) const;
	int Act() const;
};

} // namespace Rivo
