/*
 * Holds small, independent screen behaviours: a toggle that scales, a press that closes an
 * animation, layout helpers, followers and a mask setting. They share no state with one another.
 * Several fetch a component of their own object in Start and use it later, and a missing component
 * makes them do nothing. The followers rewrite their position each frame, so a position set from
 * elsewhere lasts only until their next update.
 */
#include "shell/ScreenWidgets.h"

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/UILayout.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// Compared with squared lengths, so two scales count as equal when they are less than about
// 0.00001 apart.
constexpr float SAME = 1e-10f;
const Engine::Vector3 ONE{1, 1, 1};

std::string Text(Engine::Vector3 v)
{
	return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

void ToggleSize::Start()
{
	if (Engine::Toggle *toggle = GetGameObject().GetComponent<Engine::Toggle>())
		m_Toggle = *toggle;
}

// Each direction has its own clock, and the running direction resets the other one. Once the scale
// matches its goal neither branch runs, so a resting toggle costs only the comparison.
void ToggleSize::Update()
{
	const Engine::Toggle *toggle = m_Toggle.Get();
	if (!toggle)
		return;
	Engine::Transform &t = GetTransform();
	const Engine::Vector3 scale = t.LocalScale();
	// A negative duration counts as 0, and with 0 the scale jumps to its goal in a single update.
	const float span = std::max(duration, 0.0f);
	if (toggle->isOn() && (scale - size).SqrMagnitude() >= SAME)
	{
		lapseTimeSmall = 0;
		lerpToBig = true;
		if (lapseTimeBig < span)
		{
			lapseTimeBig += Engine::Time::deltaTime();
			const float share = span > 0 ? std::min(lapseTimeBig / span, 1.0f) : 1.0f;
			// Growth is measured from (1, 1, 1), not from the current scale. With size 1.2 and
			// duration 0.15, 0.075 s gives a share of 0.5 and a scale of 1.1.
			t.SetLocalScale(ONE + (size - ONE) * share);
		}
		// Ended by the squared distance as well, so a scale that never reaches x exactly still stops.
		if (t.LocalScale().x >= size.x || (t.LocalScale() - size).SqrMagnitude() < SAME || lapseTimeBig >= span)
		{
			lerpToBig = false;
			// Kept as the starting scale of the shrink, which interpolates from currentSize back
			// to (1, 1, 1).
			currentSize = size;
			t.SetLocalScale(size);
			Engine::Debug::LogWarning("Local Scale" + Text(size) + GetGameObject().name);
		}
	}
	else if (!toggle->isOn() && (scale - ONE).SqrMagnitude() >= SAME)
	{
		Engine::Debug::LogWarning("else if" + GetGameObject().name);
		lapseTimeBig = 0;
		if (lapseTimeSmall < span)
		{
			lapseTimeSmall += Engine::Time::deltaTime();
			const float share = span > 0 ? std::min(lapseTimeSmall / span, 1.0f) : 1.0f;
			t.SetLocalScale(currentSize + (ONE - currentSize) * share);
		}
		else
			t.SetLocalScale(ONE);
	}
}

void CloseAnimation::Update()
{
	const bool secondary = Engine::Input::GetMouseButtonDown(1);
	const bool primary = Engine::Input::GetMouseButtonDown(0) && !activated;
	if (!secondary && !primary)
		return;
	// A secondary press sets this as well, so a primary press after it is no longer answered.
	activated = true;
	if (Engine::Animator *animator = anim.Get())
		animator->Play(animationClipName, targetTime);
}

void ScrollbarFixedSize::setFixedHandleSize()
{
	if (Engine::Scrollbar *bar = GetGameObject().GetComponent<Engine::Scrollbar>())
		bar->SetSize(HANDLE_SIZE);
}

void RefreshVerticalLayout::Start()
{
	// The rebuild goes through the RectTransform and does not depend on this reference.
	if (Engine::VerticalLayoutGroup *group = GetGameObject().GetComponent<Engine::VerticalLayoutGroup>())
		verticalLayoutGroup = *group;
	RefreshLayout();
}

void RefreshVerticalLayout::RefreshLayout()
{
	// One rebuild of the subtree lays the group and every child rectangle out at once.
	if (Engine::RectTransform *rect = GetGameObject().GetComponent<Engine::RectTransform>())
		Engine::UILayout::ForceRebuild(*rect);
}

void FollowPointInCanvas::Update()
{
	// Following the pointer takes precedence: pointToFollow is not looked at while followMouse is
	// set.
	if (followMouse)
	{
		Engine::Vector3 offsetOfTips;
		if (const BattleManager *battle = BattleManager::singleton.Get())
			offsetOfTips = battle->tooltipOffset;
		const Engine::Vector2 pointer = Engine::Input::mousePosition();
		GetTransform().SetPosition({pointer.x + offsetOfTips.x, pointer.y + offsetOfTips.y, 0});
		return;
	}
	const Engine::RectTransform *target = pointToFollow.Get();
	const Engine::Camera *camera = Engine::Camera::main();
	if (!target || !camera)
		return;
	Engine::Vector3 world = camera->ScreenToWorldPoint(target->Position());
	// The conversion returns a depth that depends on the camera, so the element is put back on the
	// z = 0 plane.
	world.z = 0;
	GetTransform().SetPosition(world);
}

void FollowPointInWorld::Start()
{
	if (Engine::RectTransform *rect = GetGameObject().GetComponent<Engine::RectTransform>())
		rTransform = *rect;
}

void FollowPointInWorld::Update()
{
	const Engine::Camera *camera = Engine::Camera::main();
	const Engine::Transform *target = pointToFollow.Get();
	Engine::RectTransform *rect = rTransform.Get();
	// Without an enabled main camera the element stays where it was last placed.
	if (!camera || !camera->enabled() || !target || !rect)
		return;
	rect->SetPosition(camera->WorldToScreenPoint(target->Position()));
}

void ShopPanelsPosSnap::Start()
{
	initialOffset.clear();
	const Engine::Vector3 own = GetTransform().Position();
	// A missing child still gets an entry, which keeps both lists aligned by index. A holder at x
	// 10 with a child at 14 stores 4; when the holder moves to 12, LateUpdate puts the child at
	// 16.
	for (const auto &child : childObjects)
		initialOffset.push_back(child.Get() ? child.Get()->Position() - own : Engine::Vector3());
}

void ShopPanelsPosSnap::LateUpdate()
{
	const Engine::Vector3 own = GetTransform().Position();
	// Children added to the list after Start have no stored offset and are left alone.
	for (std::size_t i = 0; i < childObjects.size() && i < initialOffset.size(); ++i)
		if (Engine::Transform *child = childObjects[i].Get())
			child->SetPosition(own + initialOffset[i]);
}

void MaskInverter::Awake()
{
	// Written to the image's own material instance, so other images sharing the material keep
	// their stencil test.
	if (Engine::Image *image = GetGameObject().GetComponent<Engine::Image>())
		image->materialInstance().SetFloat("_StencilComp", NOT_EQUAL);
}

} // namespace Rivo
