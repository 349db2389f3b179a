/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel, scroll bars and its
 * own inertia or spring. Bounds puts both rectangles into the viewport's space and keeps the
 * result; Overshoot, the normalized position and the bar sizes are all worked out from it. Input
 * handlers set the content's anchored position and then call Changed, which updates the bars and
 * tells listeners. While a drag is on, LateUpdate stands aside; afterwards it coasts or springs
 * back until the view is at rest, then returns early until something moves.
 */
#include "engine/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Time.h"

#include <cmath>

namespace Engine {

// In line: asked every frame of a view at rest.
inline RectTransform *ScrollRect::View() const
{
	if (RectTransform *view = viewport.Get())
		return view;
	return RectTransform::Of(&GetGameObject().GetTransform());
}

inline bool ScrollRect::KeptHolds(const RectTransform &view, const RectTransform &inner) const
{
	// Before the first calculation the kept references are empty and match no real rectangle, so
	// the bounds are worked out.
	return kept.view.Get() == &view && kept.content.Get() == &inner && kept.viewWorld == view.WorldVersion() &&
		kept.contentWorld == inner.WorldVersion() && kept.rectEpoch == RectTransform::RectEpoch();
}

bool ScrollRect::Bounds(Rect &contentBounds, Rect &viewBounds) const
{
	const RectTransform *view = View();
	const RectTransform *inner = content.Get();
	if (!view || !inner)
		return false;
	if (KeptHolds(*view, *inner))
	{
		contentBounds = kept.contentBounds;
		viewBounds = kept.viewBounds;
		return true;
	}
	// Read before the geometry: should working out the rectangles move one of these counters, the
	// kept bounds then count as stale instead of wrongly current.
	const std::uint32_t viewWorld = view->WorldVersion(), contentWorld = inner->WorldVersion();
	const std::uint64_t rectEpoch = RectTransform::RectEpoch();
	viewBounds = view->rect();
	Vector3 corners[4];
	inner->GetWorldCorners(corners);
	const Matrix4x4 toView = view->WorldToLocalMatrix();
	// The box around all four corners, so rotated or scaled content is measured by its full extent
	// along the viewport's axes.
	Vector2 min = toView.MultiplyPoint(corners[0]).XY(), max = min;
	for (const Vector3 &corner : corners)
	{
		const Vector2 p = toView.MultiplyPoint(corner).XY();
		min = {std::min(min.x, p.x), std::min(min.y, p.y)};
		max = {std::max(max.x, p.x), std::max(max.y, p.y)};
	}
	contentBounds = Rect::MinMax(min, max);
	// The stamp is read from the old record before the assignment replaces it, so it grows by one
	// with each recalculation.
	kept = {Ref<const RectTransform>(view), Ref<const RectTransform>(inner), viewWorld, contentWorld, rectEpoch,
		contentBounds, viewBounds, kept.stamp + 1};
	return true;
}

// Returns the correction to add after moving the content by delta, zero on an axis that is within
// range. With a view from 0 to 100, content from 10 to 310 gives -10 and content from -250 to 50
// gives 50.
Vector2 ScrollRect::Overshoot(Vector2 delta) const
{
	Rect contentBounds, viewBounds;
	if (!Bounds(contentBounds, viewBounds))
		return {};
	// Only the local copy of the box is shifted, so a move can be tried out before the content is
	// touched.
	contentBounds.x += delta.x;
	contentBounds.y += delta.y;
	Vector2 offset;
	const RectTransform *inner = content.Get();
	const Vector2 pivot = inner ? inner->pivot() : Vector2(0.5f, 0.5f);
	for (int axis = 0; axis < 2; ++axis)
	{
		const float cMin = axis == 0 ? contentBounds.xMin() : contentBounds.yMin();
		const float cMax = axis == 0 ? contentBounds.xMax() : contentBounds.yMax();
		const float vMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
		const float vMax = axis == 0 ? viewBounds.xMax() : viewBounds.yMax();
		float move = 0.0f;
		// Content 40 long in a view from 0 to 100 with pivot 1 gets a start of 60, which puts it
		// against the top or right edge.
		if (cMax - cMin < vMax - vMin)
		{
			// Smaller than the view: it rests where its pivot puts it.
			const float target = vMin + ((vMax - vMin) - (cMax - cMin)) * (axis == 0 ? pivot.x : pivot.y);
			move = target - cMin;
		}
		else if (cMin > vMin)
			move = vMin - cMin;
		else if (cMax < vMax)
			move = vMax - cMax;
		(axis == 0 ? offset.x : offset.y) = move;
	}
	return offset;
}

Vector2 ScrollRect::normalizedPosition() const
{
	Rect contentBounds, viewBounds;
	if (!Bounds(contentBounds, viewBounds))
		return {};
	// The hidden part before the view divided by all that is hidden: content from -50 to 250
	// behind a view from 0 to 100 gives 50 / 200 = 0.25. Content that fits has nothing hidden to
	// divide by, so it reads as one end or the other.
	auto along = [](float cMin, float cSize, float vMin, float vSize) {
		if (cSize <= vSize)
			return vMin > cMin ? 1.0f : 0.0f;
		return (vMin - cMin) / (cSize - vSize);
	};
	return {along(contentBounds.xMin(), contentBounds.width, viewBounds.xMin(), viewBounds.width),
		along(contentBounds.yMin(), contentBounds.height, viewBounds.yMin(), viewBounds.height)};
}

void ScrollRect::Set(Vector2 normalized)
{
	SetNormalized(normalized, true);
}

void ScrollRect::SetWithoutNotify(Vector2 normalized)
{
	SetNormalized(normalized, false);
}

void ScrollRect::SetNormalized(Vector2 normalized, bool notify)
{
	Rect contentBounds, viewBounds;
	RectTransform *inner = content.Get();
	if (!inner || !Bounds(contentBounds, viewBounds))
		return;
	Vector2 anchored = inner->anchoredPosition();
	const float hidden[2] = {contentBounds.width - viewBounds.width, contentBounds.height - viewBounds.height};
	const float current[2] = {viewBounds.xMin() - contentBounds.xMin(), viewBounds.yMin() - contentBounds.yMin()};
	// Distances from the content's start to the view's start. With 200 hidden and 50 already
	// passed, asking for 0.75 gives a target of 150, so the content moves by -100, against the
	// direction of the view.
	const float target[2] = {Mathf::Clamp01(normalized.x) * hidden[0], Mathf::Clamp01(normalized.y) * hidden[1]};
	if (horizontal && hidden[0] > 0)
		anchored.x -= target[0] - current[0];
	if (vertical && hidden[1] > 0)
		anchored.y -= target[1] - current[1];
	inner->SetAnchoredPosition(anchored);
	if (notify)
		Changed();
	else
	{
		// Remembered even on the silent path, or the next Changed would report this move to
		// listeners.
		lastNormalized = normalizedPosition();
		UpdateScrollbars();
	}
}

void ScrollRect::MoveContent(Vector2 anchored)
{
	RectTransform *inner = content.Get();
	if (!inner)
		return;
	const Vector2 old = inner->anchoredPosition();
	// Overshoot wants the step, not the position, because it shifts bounds measured with the
	// content still at its old place.
	if (movementType == MovementType::Clamped)
		anchored += Overshoot(anchored - old);
	// An axis that does not scroll stays, clamping included; a resting view moves nothing, so
	// its canvas keeps its layout.
	if (!horizontal)
		anchored.x = old.x;
	if (!vertical)
		anchored.y = old.y;
	if (anchored == old)
		return;
	inner->SetAnchoredPosition(anchored);
}

void ScrollRect::Changed()
{
	const Vector2 now = normalizedPosition();
	if (now == lastNormalized)
		return;
	// Stored before the listeners run, so a listener that sets the same position again ends at the
	// comparison above instead of recursing.
	lastNormalized = now;
	UpdateScrollbars();
	onValueChanged.Invoke(now);
}

void ScrollRect::UpdateScrollbars()
{
	Rect contentBounds, viewBounds;
	if (!Bounds(contentBounds, viewBounds))
		return;
	// While this is set, the bar subscriptions ignore value changes, so a bar that follows the
	// content cannot drive it in turn.
	updatingBars = true;
	const Vector2 now = normalizedPosition();
	if (Scrollbar *bar = horizontalScrollbar.Get())
	{
		// The handle covers the visible share: a view of 100 on content of 400 gives 0.25. Content
		// without width fills the bar.
		bar->SetSize(contentBounds.width > 0 ? Mathf::Clamp01(viewBounds.width / contentBounds.width) : 1.0f);
		bar->SetWithoutNotify(now.x);
	}
	if (Scrollbar *bar = verticalScrollbar.Get())
	{
		bar->SetSize(contentBounds.height > 0 ? Mathf::Clamp01(viewBounds.height / contentBounds.height) : 1.0f);
		bar->SetWithoutNotify(now.y);
	}
	updatingBars = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData &)
{
	// A press catches content that is still coasting.
	velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData &data)
{
	RectTransform *inner = content.Get();
	const RectTransform *view = View();
	if (!inner || !view)
		return;
	dragging = true;
	pointerStart = view->ScreenToLocal(data.position);
	contentStart = inner->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData &data)
{
	RectTransform *inner = content.Get();
	const RectTransform *view = View();
	if (!dragging || !inner || !view)
		return;
	const Vector2 before = inner->anchoredPosition();
	// Measured from where the drag began, not from the last event, so the damping below is not
	// applied on top of itself.
	Vector2 target = contentStart + (view->ScreenToLocal(data.position) - pointerStart);
	if (movementType == MovementType::Elastic)
	{
		// Past an edge the content follows the finger less and less.
		const Vector2 over = Overshoot(target - before);
		Rect contentBounds, viewBounds;
		Bounds(contentBounds, viewBounds);
		for (int axis = 0; axis < 2; ++axis)
		{
			const float o = axis == 0 ? over.x : over.y;
			if (o == 0.0f)
				continue;
			const float size = axis == 0 ? viewBounds.width : viewBounds.height;
			// The part of the pull that stays visible. In a view of 100, pulling 100 past the edge
			// gives 1 - 1 / 1.55, so about 35 units show. It approaches the view's size but never
			// reaches it.
			const float rubber = (1.0f - 1.0f / (std::fabs(o) * 0.55f / std::max(size, 1.0f) + 1.0f)) * size * (o > 0 ? 1.0f : -1.0f);
			(axis == 0 ? target.x : target.y) += o + -rubber;
		}
	}
	MoveContent(target);
	const float dt = Time::deltaTime();
	// Taken from where the content really went, so pushing against a clamped edge builds up no
	// speed. A frame without time keeps the previous velocity.
	if (dt > 0.0f)
		velocity = (inner->anchoredPosition() - before) / dt;
	Changed();
}

void ScrollRect::OnEndDrag(PointerEventData &)
{
	dragging = false;
	if (!inertia)
		velocity = {};
}

void ScrollRect::OnScroll(PointerEventData &data)
{
	RectTransform *inner = content.Get();
	if (!inner)
		return;
	Vector2 delta = data.scrollDelta;
	// With a positive sensitivity, a positive wheel y lowers the content and so shows what lies
	// above.
	delta.y *= -1.0f;
	if (vertical && !horizontal)
	{
		// A view that scrolls one way takes the stronger wheel axis, so a sideways wheel still
		// moves a vertical list.
		if (std::fabs(delta.x) > std::fabs(delta.y))
			delta.y = delta.x;
		delta.x = 0;
	}
	if (horizontal && !vertical)
	{
		if (std::fabs(delta.y) > std::fabs(delta.x))
			delta.x = delta.y;
		delta.y = 0;
	}
	Vector2 target = inner->anchoredPosition() + delta * scrollSensitivity;
	// The wheel stops at the edge in Elastic mode too, unlike a drag, which may pull past it.
	if (movementType != MovementType::Unrestricted)
		target += Overshoot(target - inner->anchoredPosition());
	inner->SetAnchoredPosition(target);
	Changed();
}

void ScrollRect::OnEnable()
{
	// Scroll bars moved by the player move the content.
	if (Scrollbar *bar = horizontalScrollbar.Get())
		horizontalSubscription = bar->onValueChanged.Subscribe([this](float value) {
			// Set takes both axes, so the other one is passed back as it stands.
			if (!updatingBars)
				Set({value, normalizedPosition().y});
		});
	if (Scrollbar *bar = verticalScrollbar.Get())
		verticalSubscription = bar->onValueChanged.Subscribe([this](float value) {
			if (!updatingBars)
				Set({normalizedPosition().x, value});
		});
	UpdateScrollbars();
}

void ScrollRect::OnDisable()
{
	if (Scrollbar *bar = horizontalScrollbar.Get())
		bar->onValueChanged.Unsubscribe(horizontalSubscription);
	if (Scrollbar *bar = verticalScrollbar.Get())
		bar->onValueChanged.Unsubscribe(verticalSubscription);
	horizontalSubscription = verticalSubscription = 0;
	// Drag and speed are dropped, so the view does not carry on moving when it is enabled again.
	dragging = false;
	velocity = {};
}

void ScrollRect::LateUpdate()
{
	RectTransform *inner = content.Get();
	if (!inner || dragging)
		return;
	// Still at rest where it last came to rest: nothing moves it, and the rectangles and matrices
	// (and the content's pivot) are those the overshoot was worked out from.
	const Rest now{kept.stamp, movementType, horizontal, vertical};
	if (velocity == Vector2() && rest == now)
	{
		// Asked every frame of a view at rest: Bounds would keep its rectangles and stamp.
		if (const RectTransform *view = View(); !view || KeptHolds(*view, *inner))
			return;
		Rect contentBounds, viewBounds;
		if (!Bounds(contentBounds, viewBounds) || kept.stamp == rest.stamp)
			return;
	}
	const float dt = Time::deltaTime();
	Vector2 over = movementType == MovementType::Unrestricted ? Vector2() : Overshoot({});
	if (!horizontal)
		over.x = 0;
	if (!vertical)
		over.y = 0;
	if (velocity == Vector2() && over == Vector2())
	{
		// Takes the stamp afresh: Overshoot may have recalculated the bounds since now was filled
		// in.
		rest = {kept.stamp, movementType, horizontal, vertical};
		return;
	}
	rest = {};
	Vector2 position = inner->anchoredPosition();
	for (int axis = 0; axis < 2; ++axis)
	{
		float &v = axis == 0 ? velocity.x : velocity.y;
		float &p = axis == 0 ? position.x : position.y;
		const float o = axis == 0 ? over.x : over.y;
		if (movementType == MovementType::Elastic && o != 0.0f)
		{
			// Spring back over about elasticity seconds.
			const float step = elasticity > 0.0f ? std::min(dt / elasticity, 1.0f) : 1.0f;
			// With elasticity 0.1 and a frame of 0.02 seconds, step is 0.2, so an overshoot of 50
			// shrinks by 10. An elasticity of zero goes back in one frame.
			p += o * step;
			v = 0.0f;
			// Each step takes only a share of what is left, so the last half unit is closed at
			// once; otherwise the view would take far longer to come to rest.
			if (std::fabs(o * (1.0f - step)) < 0.5f)
				p += o * (1.0f - step);
		}
		else if (inertia)
		{
			// The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
			// 135 after one second, however many frames that took.
			v *= std::pow(decelerationRate, dt);
			// Decay alone approaches zero slowly, and the rest check needs a velocity of exactly
			// zero.
			if (std::fabs(v) < 1.0f)
				v = 0.0f;
			p += v * dt;
		}
		else
			v = 0.0f;
	}
	MoveContent(position);
	Changed();
}

} // namespace Engine
