#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class RectTransform;
class Toggle;
class Transform;
class VerticalLayoutGroup;
} // namespace Engine

namespace Rivo
{

// A toggle that grows to size while on and shrinks back to (1, 1, 1) while off, each over duration.
class ToggleSize : public Engine::Component
{
public:
	Engine::Ref<Engine::Toggle> m_Toggle;
	Engine::Vector3 size{1.2f, 1.2f, 1.2f};
	float duration = 0.15f;
	float lapseTimeBig = 0;
	float lapseTimeSmall = 0;
	Engine::Vector3 currentSize{1, 1, 1};
	bool lerpToBig = false;

protected:
	void Start() override;
	void Update() override;
};

// Jumps an animation to its closing pose on a press: the primary button once, the secondary every time.
class CloseAnimation : public Engine::Component
{
public:
	Engine::Ref<Engine::Animator> anim;
	std::string animationClipName;
	float targetTime = 1;
	bool activated = false;

protected:
	void Update() override;
};

// Gives the scroll bar on its object a fixed handle length (the scene binds it).
class ScrollbarFixedSize : public Engine::Component
{
public:
	static constexpr float HANDLE_SIZE = 0.134f;
	void setFixedHandleSize();

	Engine::Ref<Engine::GameObject> scrollbar; // not read
};

// Lays a vertical list out again at once (when it starts, and when asked).
class RefreshVerticalLayout : public Engine::Component
{
public:
	void RefreshLayout();

	Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup;

protected:
	void Start() override;
};

// Keeps a canvas element on the pointer (with the battle's tooltip offset) or on another element.
class FollowPointInCanvas : public Engine::Component
{
public:
	Engine::Ref<Engine::RectTransform> pointToFollow;
	bool followMouse = false;
	Engine::Vector3 offset; // not read

protected:
	void Update() override;
};

// Keeps a canvas element over a point of the world, as the main camera shows it.
class FollowPointInWorld : public Engine::Component
{
public:
	Engine::Ref<Engine::Transform> pointToFollow;
	Engine::Ref<Engine::RectTransform> rTransform;

protected:
	void Start() override;
	void Update() override;
};

// Keeps the shop's panels where they were placed relative to their holder while it moves.
class ShopPanelsPosSnap : public Engine::Component
{
public:
	std::vector<Engine::Vector3> initialOffset;
	std::vector<Engine::Ref<Engine::Transform>> childObjects;

protected:
	void Start() override;
	void LateUpdate() override;
};

// Draws only where the enclosing masks do not: the image on its object gets its own material with the
// stencil test "not equal", made once.
class MaskInverter : public Engine::Component
{
public:
	static constexpr float NOT_EQUAL = 6;

protected:
	void Awake() override;
};

} // namespace Rivo
