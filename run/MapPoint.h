#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class SpriteRenderer;
} // namespace Engine

namespace Rivo
{

class MapManager;

// One node of the act map, drawn or laid out in a fixed map. It shows its state (locked,
// available, current, completed, disabled) through the picture of its type and the parts of its
// template, derives that state after every visited node and rebuilds it for a continued run from
// the run state's node lists, enters its node when pressed and colours the roads it opens.
//
// Template parts, by position: the marks holder is the node's second child, the hover light its
// third; under the marks holder, child 3 is the mark of character 1, 4 of character 2, 5 the
// disabled overlay, 6 the highlight, 7 the available marker and 8 the border.
class MapPoint : public Engine::Component
{
public:
	static constexpr const char *FINAL_COLOR = "#C83636";
	static constexpr int MARK_CHARACTER_1 = 3;
	static constexpr int MARK_CHARACTER_2 = 4;
	static constexpr int DISABLED_OVERLAY = 5;
	static constexpr int HIGHLIGHT = 6;
	static constexpr int AVAILABLE_MARKER = 7;
	static constexpr int BORDER = 8;

	// A tap on this node while the map accepts a choice enters it; a node offered for a replay
	// enters its battle again; anything else does nothing.
	void OnPress();
	// After a node, or on a new map: the current node becomes completed and opens its successors.
	void ColoringMap(MapManager &mapMgn);
	// Available when listed in the run state's unlocked ids (or already unlocked).
	void ActivePoint(MapManager &mapMgn);
	// A continued run: this node's state from the seed-built map and the run state's lists.
	void RebuildMap();
	// Disabled look; loses its available marker unless it is the selected node.
	void DisableNode(const MapPoint *selectedNode);
	// Enabled look for this node and everything it leads to.
	void EnableNode();
	void SetMark();
	// Pointer over the node (true) or gone (false).
	void Modifymask(bool state);
	void PaintNode();
	void UnpaintNode();
	// The legend's highlight of every node of one type.
	void Hoverlight(bool state);
	// A completed enemy or elite node may be entered again (the replay event).
	void EvaluateReactivation();
	bool IsActive() const { return isUnlocked; }
	// "#RRGGBB" to a colour; opaque black for a text of another form.
	static Engine::Color HexToColor(std::string_view hex);
	// One road of this completed node turns towards the final colour until the node it opens
	// (entry k of the run state's unlocked ids) is highlighted half way.
	Engine::Routine MaskingRoad(Engine::Ref<MapManager> mapMgn, int k);

	// "ID" + one digit + "0": a path's first node.
	static bool IsFirstNodeId(std::string_view id);
	Engine::GameObject *Part(int index) const;

	// Fields, in their declared order.
	std::string mapId;
	std::string battleId;
	bool isUnlocked = false;
	std::string type;
	std::vector<Engine::Ref<MapPoint>> unlocks;
	Engine::Ref<Engine::GameObject> bloodMark;
	Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
	Engine::Template point;
	std::vector<Engine::Ref<MapPoint>> joinedPoints;
	std::vector<Engine::Ref<Engine::GameObject>> associatedPath;
	Engine::Ref<Engine::GameObject> hoverLight;
	bool init = false;
	Engine::Ref<Engine::GameObject> canvas;
	int nodePosition = 0;
	bool complete = false;
	bool hasTriggered = false;
	Engine::Vector3 originalScale;
	bool reactivable = false;
	Engine::Color originalColor;
	Engine::Color finalColor;
	Engine::Ref<MapManager> mapManager;
	Engine::Vector3 initialSize{1.3f, 1.3f, 1.3f};
	Engine::Vector3 finalSize;
	float speed = 1;
	bool maskingPending = false;
	Engine::Vector3 originalPosition;
	float colorChangingSpeed = 0.5f;

protected:
	void Start() override;
	void Update() override;

private:
	void ShowPart(int index, bool shown) const;
	void SetPicture(int set);
	void StartRoadColouring();
	bool HasScale() const;
};

} // namespace Rivo
