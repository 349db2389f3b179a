#include "combat/ArrowGenerator.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Quaternion.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <cmath>

namespace Rivo
{

namespace
{

constexpr float OFF_SCREEN = -1000;
constexpr float NODE_SHRINK = 0.03f; // each node toward the tail is this much smaller
constexpr double SAME_POINT = 1e-15;

Engine::Vector3 Bezier(const std::vector<Engine::Vector3> &p, const float (&weights)[4])
{
	return p[0] * weights[0] + p[1] * weights[1] + p[2] * weights[2] + p[3] * weights[3];
}

Engine::Vector3 Along(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector2 factor)
{
	const Engine::Vector3 d = to - from;
	return from + Engine::Vector3(d.x * factor.x, d.y * factor.y, 0);
}

} // namespace

void ArrowGenerator::SetImage(bool state)
{
	if (state && !highlightSFXplayed)
	{
		AudioManager::AM().PostEventAtLocation("SFX_UI_Combat_Card_Arrow_Highlight_Play", GetGameObject());
		highlightSFXplayed = true;
	}
	if (!state)
		highlightSFXplayed = false;
	for (std::size_t i = 0; i < arrowImages.size(); ++i)
		if (Engine::Image *image = arrowImages[i].Get())
		{
			const bool head = i + 1 == arrowImages.size();
			image->sprite = head ? (state ? selectedHead : normalHead) : (state ? selectedNode : normalNode);
		}
}

void ArrowGenerator::Awake()
{
	if (Engine::RectTransform *own = GetGameObject().GetComponent<Engine::RectTransform>())
		origin = *own;
	Engine::Transform &self = GetTransform();
	auto add = [&](const Engine::Template &from)
	{
		Engine::GameObject &made =
		    from.IsSet() ? Engine::Instantiate(from, &self) : Engine::GameObject::Create("Arrow Node", &self);
		Engine::RectTransform *rect = made.GetComponent<Engine::RectTransform>();
		if (!rect)
			rect = &made.AddComponent<Engine::RectTransform>();
		arrowNodes.emplace_back(*rect);
		Engine::Image *image = made.GetComponent<Engine::Image>();
		arrowImages.emplace_back(image ? Engine::Ref<Engine::Image>(*image) : Engine::Ref<Engine::Image>());
		return &made;
	};
	for (int i = 0; i < arrowNodeNum; ++i)
		add(arrowNodeTemplate);
	Engine::GameObject *head = add(arrowHeadTemplate);
	if (Engine::Transform *pointer = head->GetTransform().GetChild(0))
		arrowPointer = pointer->GetGameObject();
	if (Engine::Image *image = head->GetComponent<Engine::Image>())
		arrowHeadImg = *image;
	for (const auto &node : arrowNodes)
		if (Engine::RectTransform *rect = node.Get())
			rect->SetPosition(Engine::Vector3(OFF_SCREEN, OFF_SCREEN, 0));
	controlPoints.assign(4, Engine::Vector3());
	currentWidth = Engine::Screen::width();
	currentHeight = Engine::Screen::height();
}

void ArrowGenerator::LateUpdate()
{
	const Engine::RectTransform *from = origin.Get();
	if (!from || controlPoints.size() != 4 || controlPointsFactors.size() < 2)
		return;
	// The curve: from the arrow's own rectangle to the pointer; outside the screen the end stays.
	controlPoints[0] = from->Position();
	const Engine::Vector2 pointer = Pointer();
	if (pointer.x > 0 && pointer.y > 0 && pointer.x < static_cast<float>(currentWidth) &&
	    pointer.y < static_cast<float>(currentHeight))
		controlPoints[3] = Engine::Vector3(pointer.x, pointer.y + HeadHalfHeight(), 0);
	controlPoints[1] = Along(controlPoints[0], controlPoints[3], controlPointsFactors[0]);
	controlPoints[2] = Along(controlPoints[0], controlPoints[3], controlPointsFactors[1]);

	// The nodes sit closer together toward the head, each turned along the curve.
	const int n = static_cast<int>(arrowNodes.size());
	if (spots.size() != arrowNodes.size())
		PlaceSpots();
	for (int i = 0; i < n; ++i)
	{
		Engine::RectTransform *node = arrowNodes[static_cast<std::size_t>(i)].Get();
		if (!node)
			continue;
		const Spot &spot = spots[static_cast<std::size_t>(i)];
		Engine::Vector3 at = Bezier(controlPoints, spot.weights);
		at.z = 0;
		node->SetPosition(at);
		if (i > 0)
			if (const Engine::RectTransform *previous = arrowNodes[static_cast<std::size_t>(i - 1)].Get())
			{
				const Engine::Vector3 d = at - previous->Position();
				if (static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y > SAME_POINT * SAME_POINT)
				{
					// The angle from the up vector, its sign from the cross product.
					const float degrees = std::atan2(-d.x, d.y) * 57.29578f;
					node->SetRotation(Engine::Quaternion::Euler(0, 0, degrees));
				}
			}
		const float scale = scaleFactor * spot.shrink;
		// The same every frame of an aim: set once (the move above has told the node it changed).
		if (const Engine::Vector3 wanted(scale, scale, 1); node->LocalScale() != wanted)
			node->SetLocalScale(wanted);
	}
	// The head moves onto its pointer child. A child rectangle is placed by the layout later in
	// the frame, so its place is read from its anchored position.
	if (n > 0)
		if (Engine::RectTransform *last = arrowNodes.back().Get())
			if (const Engine::Transform *child = last->GetChild(0))
			{
				const Engine::RectTransform *rect = Engine::RectTransform::Of(child);
				const Engine::Vector2 offset = rect ? rect->anchoredPosition() : child->LocalPosition().XY();
				last->SetPosition(last->TransformPoint(Engine::Vector3(offset.x, offset.y, 0)));
			}
	if (n > 1)
		if (Engine::RectTransform *first = arrowNodes[0].Get())
			if (const Engine::RectTransform *second = arrowNodes[1].Get())
				first->SetRotation(second->Rotation());
}

void ArrowGenerator::PlaceSpots()
{
	const int n = static_cast<int>(arrowNodes.size());
	spots.resize(arrowNodes.size());
	for (int i = 0; i < n; ++i)
	{
		Spot &spot = spots[static_cast<std::size_t>(i)];
		const float t = n > 1 ? std::log2(static_cast<float>(i) / static_cast<float>(n - 1) + 1) : 1.0f;
		const float u = 1 - t;
		spot.weights[0] = u * u * u;
		spot.weights[1] = 3 * u * u * t;
		spot.weights[2] = 3 * u * t * t;
		spot.weights[3] = t * t * t;
		spot.shrink = 1 - NODE_SHRINK * static_cast<float>(n - 1 - i);
	}
}

Engine::Vector2 ArrowGenerator::Pointer() const
{
	// The pointer the card input reads this frame (the mouse itself on the desktop branch).
	if (const BattleManager *bm = BattleManager::singleton.Get())
		return bm->pointerScreen;
	return Engine::Input::mousePosition();
}

float ArrowGenerator::HeadHalfHeight() const
{
	const Engine::Image *head = arrowHeadImg.Get();
	if (!head)
		return 0;
	const Engine::RectTransform *rect = head->GetGameObject().GetComponent<Engine::RectTransform>();
	if (!rect)
		return 0;
	// Its own height, however the head is turned.
	return 0.5f * rect->rect().height * std::fabs(rect->LossyScale().y);
}

} // namespace Rivo
