#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerEventData.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

#include <cstdint>

namespace Engine {

class RectTransform;
class Scrollbar;

enum class MovementType
{
	Unrestricted, // the content may go anywhere
	Elastic,      // it may be pulled past its edges and springs back
	Clamped,      // it stops at its edges
};

// Shows a part of its content through its viewport: dragging or the wheel moves the content, with
// inertia after a drag. The normalized position is (0, 0) at the content's bottom-left edge and
// (1, 1) at its top-right; scroll bars follow it both ways.
class ScrollRect : public Component, public PointerHandler
{
public:
	Vector2 normalizedPosition() const;
	// Calls onValueChanged inside the call, once, only when the position changes.
	void Set(Vector2 normalized);
	// Never calls onValueChanged.
	void SetWithoutNotify(Vector2 normalized);
	float horizontalNormalizedPosition() const { return normalizedPosition().x; }
	float verticalNormalizedPosition() const { return normalizedPosition().y; }
	void SetHorizontalNormalizedPosition(float value) { Set({value, normalizedPosition().y}); }
	void SetVerticalNormalizedPosition(float value) { Set({normalizedPosition().x, value}); }
	void StopMovement() { velocity = {}; }

	unsigned PointerEvents() const override
	{
		return INITIALIZE_POTENTIAL_DRAG | BEGIN_DRAG | DRAG | END_DRAG | SCROLL;
	}
	void OnInitializePotentialDrag(PointerEventData &data) override;
	void OnBeginDrag(PointerEventData &data) override;
	void OnDrag(PointerEventData &data) override;
	void OnEndDrag(PointerEventData &data) override;
	void OnScroll(PointerEventData &data) override;

	Event<Vector2> onValueChanged;
	Vector2 velocity; // canvas units per second

	// Authored.
	Ref<RectTransform> content;
	Ref<RectTransform> viewport; // empty: the scroll rect's own rectangle
	bool horizontal = true;
	bool vertical = true;
	MovementType movementType = MovementType::Elastic;
	float elasticity = 0.1f;     // seconds to spring back
	bool inertia = true;
	float decelerationRate = 0.135f; // velocity kept per second
	float scrollSensitivity = 1.0f;
	Ref<Scrollbar> horizontalScrollbar;
	Ref<Scrollbar> verticalScrollbar;

protected:
	void OnEnable() override;
	void OnDisable() override;
	void LateUpdate() override;

private:
	RectTransform *View() const;
	// The content's and the viewport's rectangles in the viewport's space.
	bool Bounds(Rect &contentBounds, Rect &viewBounds) const;
	// The kept bounds are those of this view and content as they stand.
	bool KeptHolds(const RectTransform &view, const RectTransform &inner) const;
	// How far the content sits outside where it may be, along each axis.
	Vector2 Overshoot(Vector2 contentOffset) const;
	void MoveContent(Vector2 anchored);
	void SetNormalized(Vector2 normalized, bool notify);
	void Changed();
	void UpdateScrollbars();

	// Bounds is asked several times a frame of a view that mostly rests: kept until either
	// rectangle or either world matrix may have changed.
	struct KeptBounds
	{
		Ref<const RectTransform> view, content;
		std::uint32_t viewWorld = 0, contentWorld = 0;
		std::uint64_t rectEpoch = 0;
		Rect contentBounds, viewBounds;
		std::uint32_t stamp = 0; // moves whenever the bounds are worked out again
	};
	mutable KeptBounds kept;
	// Where LateUpdate last found it at rest (stamp 0: not at rest).
	struct Rest
	{
		std::uint32_t stamp = 0;
		MovementType movementType = MovementType::Elastic;
		bool horizontal = false, vertical = false;
		bool operator==(const Rest &) const = default;
	};
	Rest rest;
	bool dragging = false;
	Vector2 pointerStart;
	Vector2 contentStart;
	Vector2 lastNormalized{-1.0f, -1.0f};
	int horizontalSubscription = 0;
	int verticalSubscription = 0;
	bool updatingBars = false;
};

} // namespace Engine
