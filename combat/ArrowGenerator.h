#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine
{
class GameObject;
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Rivo
{

// The targeting arrow drawn from a held card to the pointer while the card is aimed. It lives on
// a screen-overlay canvas, so its positions are screen pixels: a cubic curve of node images from
// its own rectangle to the pointer, the head last, the nodes growing toward the head. The battle
// shows and hides its object; SetImage switches the look while it points at a target.
class ArrowGenerator : public Engine::Component
{
public:
	// true: the selected look (and the highlight sound, once until the next false); false: the
	// normal look.
	void SetImage(bool state);
	// Where the arrow ends now (screen pixels).
	Engine::Vector3 EndPoint() const
	{
		return controlPoints.size() == 4 ? controlPoints[3] : Engine::Vector3();
	}

	// Authored.
	Engine::Template arrowHeadTemplate; // its first child is the pointer
	Engine::Template arrowNodeTemplate;
	int arrowNodeNum = 0;
	float scaleFactor = 1;
	std::vector<Engine::Vector2> controlPointsFactors{{-0.3f, 0.8f}, {0.1f, 1.4f}};
	const Engine::Sprite *normalHead = nullptr;
	const Engine::Sprite *selectedHead = nullptr;
	const Engine::Sprite *normalNode = nullptr;
	const Engine::Sprite *selectedNode = nullptr;

	// Made when the arrow is created: the nodes, then the head; the head's pointer child.
	Engine::Ref<Engine::GameObject> arrowPointer;
	Engine::Ref<Engine::RectTransform> origin;
	std::vector<Engine::Ref<Engine::RectTransform>> arrowNodes;
	std::vector<Engine::Ref<Engine::Image>> arrowImages;
	std::vector<Engine::Vector3> controlPoints;
	int currentWidth = 0;
	int currentHeight = 0;
	bool highlightSFXplayed = false;
	Engine::Ref<Engine::Image> arrowHeadImg;

protected:
	void Awake() override;
	// After the battle's input has read the pointer of this frame.
	void LateUpdate() override;

private:
	// Where each node sits along the curve: its Bezier weights and its size toward the tail.
	// They depend only on the node's place and the count of nodes, so they are worked out again
	// only when the count changes.
	struct Spot
	{
		float weights[4];
		float shrink;
	};
	void PlaceSpots();
	Engine::Vector2 Pointer() const;
	float HeadHalfHeight() const;

	std::vector<Spot> spots;
};

} // namespace Rivo
