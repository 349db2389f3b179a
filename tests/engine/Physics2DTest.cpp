#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Physics2D.h"
#include "engine/Shape2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// A card-like object: a box collider with a sprite renderer of the given sorting.
GameObject &Card(const std::string &name, Vector2 position, int order, std::string layer = "Default")
{
	GameObject &card = GameObject::Create(name);
	card.GetTransform().SetPosition(Vector3(position.x, position.y, 0));
	card.AddComponent<SpriteRenderer>([&](SpriteRenderer &r) {
		r.sortingOrder = order;
		r.sortingLayerName = layer;
	});
	card.AddComponent<BoxCollider2D>([](BoxCollider2D &c) { c.size = {2, 3}; });
	return card;
}

std::string NameAt(Vector2 point, std::uint32_t mask = Physics2D::DEFAULT_RAYCAST_LAYERS)
{
	Collider2D *hit = Physics2D::OverlapPoint(point, mask);
	return hit ? hit->GetGameObject().name : "none";
}

class Physics2DTest : public ::testing::Test
{
protected:
	void SetUp() override { SortingLayer::SetLayers({"Background", "Default", "Cards"}); }
	void TearDown() override { SortingLayer::SetLayers({}); }
	HeadlessApp app;
};

} // namespace

TEST_F(Physics2DTest, OverlappingCollidersAnswerTopmostFirst)
{
	Card("low", {0, 0}, 5);
	Card("high", {0.5f, 0}, 10);
	Card("back layer", {0, 0.5f}, 99, "Background");
	EXPECT_EQ(NameAt({0.2f, 0.2f}), "high");
	const auto all = Physics2D::OverlapPointAll({0.2f, 0.2f});
	ASSERT_EQ(all.size(), 3u);
	EXPECT_EQ(Physics2D::OverlapPointCount({0.2f, 0.2f}), 3u);
	EXPECT_EQ(Physics2D::OverlapPointCount({0.2f, 0.2f}, 1u << 8), 0u);
	EXPECT_EQ(all[1]->GetGameObject().name, "low");
	EXPECT_EQ(all[2]->GetGameObject().name, "back layer");

	// The same order: the newer one is on top; a later order change counts at once.
	Card("newer", {0, 0}, 10);
	EXPECT_EQ(NameAt({0.2f, 0.2f}), "newer");
	GameObject::Find("low")->GetComponent<SpriteRenderer>()->sortingOrder = 11;
	EXPECT_EQ(NameAt({0.2f, 0.2f}), "low");
	GameObject::Find("low")->GetComponent<SpriteRenderer>()->sortingLayerName = "Cards";
	GameObject::Find("low")->GetComponent<SpriteRenderer>()->sortingOrder = -50;
	EXPECT_EQ(NameAt({0.2f, 0.2f}), "low");
}

TEST_F(Physics2DTest, DrawOrderComesFromTheNearestRendererAbove)
{
	// A collider on a child takes its parent's renderer; one with no renderer at all is lowest.
	GameObject &card = Card("card", {0, 0}, 3);
	GameObject &child = GameObject::Create("child", card);
	child.AddComponent<CircleCollider2D>([](CircleCollider2D &c) { c.radius = 0.5f; });
	GameObject &bare = GameObject::Create("bare");
	bare.AddComponent<CircleCollider2D>([](CircleCollider2D &c) { c.radius = 0.5f; });
	const auto all = Physics2D::OverlapPointAll({0, 0});
	ASSERT_EQ(all.size(), 3u);
	EXPECT_EQ(all[0]->GetGameObject().name, "child"); // newer than the card, same draw order
	EXPECT_EQ(all[1]->GetGameObject().name, "card");
	EXPECT_EQ(all[2]->GetGameObject().name, "bare");
}

TEST_F(Physics2DTest, RotatedCardIsHitInsideAndMissedOutsideItsCorners)
{
	GameObject &hand = GameObject::Create("hand");
	hand.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
	GameObject &card = Card("card", {0, 0}, 0);
	card.GetTransform().SetParent(&hand.GetTransform(), false);
	card.GetTransform().SetLocalPosition({4, 0, 0});
	card.GetTransform().SetLocalEulerAngles({0, 0, 30});
	// In the world: centre (2, 0), 1 x 1.5, turned 30 degrees.
	const Vector2 center(2, 0);
	auto at = [&](Vector2 local) { return center + Vector2::Rotate(local, 30); };
	EXPECT_EQ(NameAt(at({0.45f, 0.7f})), "card");
	EXPECT_EQ(NameAt(at({-0.45f, -0.7f})), "card");
	EXPECT_EQ(NameAt(at({0.55f, 0.7f})), "none");
	EXPECT_EQ(NameAt(at({0.45f, 0.8f})), "none");
	// Where the unturned card's corner would be.
	EXPECT_EQ(NameAt(center + Vector2(0.48f, 0.73f)), "none");
	const Vector2 closest = card.GetComponent<Collider2D>()->ClosestPoint(at({3, 0}));
	EXPECT_NEAR((closest - at({0.5f, 0})).Magnitude(), 0, 1e-4f);
}

TEST_F(Physics2DTest, QueriesSeeMovesHidingDestroysAndMasks)
{
	GameObject &card = Card("card", {0, 0}, 0);
	card.GetTransform().SetPosition({10, 0, 0});
	EXPECT_EQ(NameAt({10, 0}), "card"); // moved earlier in the same call
	card.SetLayer(8);
	EXPECT_EQ(NameAt({10, 0}, 1u << 8), "card");
	EXPECT_EQ(NameAt({10, 0}, 1u << 9), "none");
	card.SetActive(false);
	EXPECT_EQ(NameAt({10, 0}), "none");
	card.SetActive(true);
	card.GetComponent<BoxCollider2D>()->SetEnabled(false);
	EXPECT_EQ(NameAt({10, 0}), "none");
	card.GetComponent<BoxCollider2D>()->SetEnabled(true);
	GameObject &made = Card("made", {10, 0}, 5);
	EXPECT_EQ(NameAt({10, 0}), "made");
	Destroy(made);
	EXPECT_EQ(NameAt({10, 0}), "card"); // dead from the call on, though still in memory
	card.SetLayer(2);
	EXPECT_EQ(NameAt({10, 0}), "none"); // "Ignore Raycast" is left out by default
}

// Each query after a change asked first with the shape as it was, so a kept shape would answer.
TEST_F(Physics2DTest, QueriesFollowChangesMadeAfterAnEarlierQuery)
{
	GameObject &holder = GameObject::Create("holder");
	GameObject &card = Card("card", {0, 0}, 0);
	card.GetTransform().SetParent(&holder.GetTransform(), false);
	BoxCollider2D &box = *card.GetComponent<BoxCollider2D>();
	const struct
	{
		const char *change;
		std::function<void()> apply;
		Vector2 now, before;
	} cases[] = {
		{"parent moved", [&] { holder.GetTransform().SetPosition({20, 0, 0}); }, {20, 0}, {0, 0}},
		{"parent scaled", [&] { holder.GetTransform().SetLocalScale({0.25f, 0.25f, 1}); }, {20, 0}, {20.8f, 0}},
		{"size changed", [&] { box.size = {8, 2}; }, {20.9f, 0}, {20, 0.3f}},
		{"offset changed", [&] { box.offset = {2, 0}; }, {21.3f, 0}, {19.2f, 0}},
		{"re-parented", [&] { card.GetTransform().SetParent(nullptr, false); }, {2, 0}, {21.3f, 0}},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(NameAt(c.before), "card") << "before: " << c.change;
		c.apply();
		EXPECT_EQ(NameAt(c.now), "card") << c.change;
		EXPECT_EQ(NameAt(c.before), "none") << c.change;
	}
}

// A new point tests a collider that has not moved since a query read its shape against that
// shape. Each case asks at one point (the shape is read there), changes the card or a transform
// above it, maybe asks the first point again, then asks at a point not asked before.
TEST_F(Physics2DTest, NewPointsAnswerAsTheShapeIsNow)
{
	struct Case
	{
		const char *change;
		std::function<void(GameObject &card, GameObject &holder, GameObject &top)> apply;
		bool askedBetween; // the first point asked again after the change
		Vector2 fresh;     // from the card's first place
		const char *expected;
	};
	const Case cases[] = {
		{"unchanged, inside", [](GameObject &, GameObject &, GameObject &) {}, false, {0.5f, 1}, "card"},
		{"unchanged, outside", [](GameObject &, GameObject &, GameObject &) {}, false, {1.5f, 0}, "none"},
		{"moved onto it",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetTransform().SetLocalPosition({4, 0, 0}); }, false,
		 {4, 0}, "card"},
		{"moved off it",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetTransform().SetLocalPosition({4, 0, 0}); }, false,
		 {0.5f, 1}, "none"},
		{"moved off it, the first point asked since",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetTransform().SetLocalPosition({4, 0, 0}); }, true,
		 {0.5f, 1}, "none"},
		{"holder moved",
		 [](GameObject &, GameObject &holder, GameObject &) { holder.GetTransform().SetLocalPosition({0, 6, 0}); },
		 false, {0, 6}, "card"},
		{"top moved",
		 [](GameObject &, GameObject &, GameObject &top) { top.GetTransform().SetLocalPosition({0, 6, 0}); }, true,
		 {0.5f, 1}, "none"},
		{"turned",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetTransform().SetLocalEulerAngles({0, 0, 90}); },
		 false, {1.3f, 0}, "card"},
		{"holder scaled",
		 [](GameObject &, GameObject &holder, GameObject &) { holder.GetTransform().SetLocalScale({2, 2, 1}); }, true,
		 {1.8f, 0}, "card"},
		{"made a root",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetTransform().SetParent(nullptr, false); }, false,
		 {0.5f, 1}, "none"},
		{"size changed",
		 [](GameObject &card, GameObject &, GameObject &) { card.GetComponent<BoxCollider2D>()->size = {0.5f, 0.5f}; },
		 false, {0.5f, 1}, "none"},
		{"transform replaced, then moved",
		 [](GameObject &card, GameObject &, GameObject &) {
			 card.AddComponent<RectTransform>();
			 card.GetTransform().SetLocalPosition({4, 0, 0});
		 },
		 false, {4, 0}, "card"},
	};
	float x = 0;
	for (const Case &c : cases)
	{
		x += 100;
		const Vector2 at(x, -300);
		GameObject &top = GameObject::Create("top");
		top.GetTransform().SetPosition(Vector3(at.x, at.y, 0));
		GameObject &holder = GameObject::Create("holder", top);
		GameObject &card = Card("card", {0, 0}, 0);
		card.GetTransform().SetParent(&holder.GetTransform(), false);
		EXPECT_EQ(NameAt(at), "card") << c.change;
		c.apply(card, holder, top);
		if (c.askedBetween)
			NameAt(at);
		EXPECT_EQ(NameAt(at + c.fresh), c.expected) << c.change;
		EXPECT_EQ(NameAt(at + c.fresh), c.expected) << c.change << ", asked again";
		Destroy(card);
		Destroy(top);
	}
}

// Point queries keep what lies under a point while nothing moves: each case asks the same point
// twice (the second answer comes from what was kept), changes one input of the answer, and asks
// again. A change far up the tree, to a shape value, to the set of colliders, to a filter or to
// the draw order must each show at once.
TEST_F(Physics2DTest, AnswersKeptForARestingPointFollowEveryChange)
{
	const std::uint32_t layer8 = 1u << 8;
	struct Case
	{
		const char *change;
		std::function<std::function<void()>(Vector2 at)> arrange; // builds at the point, returns the change
		std::uint32_t mask;
		std::string before, after;
	};
	const Case cases[] = {
		{"grandparent moved",
		 [](Vector2 at) {
			 GameObject &top = GameObject::Create("top");
			 GameObject &middle = GameObject::Create("middle", top);
			 GameObject &card = Card("card", at, 0);
			 card.GetTransform().SetParent(&middle.GetTransform());
			 return [&top] { top.GetTransform().SetPosition({0, 50, 0}); };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "card", "none"},
		{"collider enabled on top",
		 [](Vector2 at) {
			 Card("low", at, 0);
			 GameObject &high = Card("high", at, 5);
			 BoxCollider2D *box = high.GetComponent<BoxCollider2D>();
			 box->SetEnabled(false);
			 return [box] { box->SetEnabled(true); };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "low", "high"},
		{"object hidden",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at, 0);
			 return [&card] { card.SetActive(false); };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "card", "none"},
		{"top one destroyed",
		 [](Vector2 at) {
			 Card("low", at, 0);
			 GameObject &high = Card("high", at, 5);
			 return [&high] { Destroy(high); };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "high", "low"},
		{"lower one drawn higher",
		 [](Vector2 at) {
			 GameObject &low = Card("low", at, 0);
			 Card("high", at, 5);
			 return [&low] { low.GetComponent<SpriteRenderer>()->sortingOrder = 9; };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "high", "low"},
		{"layer changed into the mask",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at, 0);
			 card.SetLayer(9);
			 return [&card] { card.SetLayer(8); };
		 },
		 layer8, "none", "card"},
		{"size grown over the point",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at + Vector2(3, 0), 0);
			 BoxCollider2D *box = card.GetComponent<BoxCollider2D>();
			 return [box] { box->size = {8, 3}; };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "none", "card"},
		{"offset moved off the point",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at, 0);
			 BoxCollider2D *box = card.GetComponent<BoxCollider2D>();
			 return [box] { box->offset = {0, 5}; };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "card", "none"},
		{"radius grown over the point",
		 [](Vector2 at) {
			 GameObject &ball = GameObject::Create("ball");
			 ball.GetTransform().SetPosition(Vector3(at.x + 2, at.y, 0));
			 CircleCollider2D &circle = ball.AddComponent<CircleCollider2D>();
			 return [&circle] { circle.radius = 2.5f; };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "none", "ball"},
		{"transform replaced, then moved",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at, 0);
			 return [&card] {
				 card.AddComponent<RectTransform>();
				 card.GetTransform().SetPosition({0, 50, 0});
			 };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "card", "none"},
		{"a collider made since, moved onto the point",
		 [](Vector2 at) {
			 GameObject &card = Card("card", at + Vector2(20, 0), 0);
			 return [&card, at] { card.GetTransform().SetPosition(Vector3(at.x, at.y, 0)); };
		 },
		 Physics2D::DEFAULT_RAYCAST_LAYERS, "none", "card"},
	};
	float x = 100;
	for (const Case &c : cases)
	{
		x += 100;
		const Vector2 at(x, 0);
		const std::function<void()> change = c.arrange(at);
		EXPECT_EQ(NameAt(at, c.mask), c.before) << c.change;
		EXPECT_EQ(NameAt(at, c.mask), c.before) << c.change << ", asked again";
		change();
		EXPECT_EQ(NameAt(at, c.mask), c.after) << c.change;
		const auto all = Physics2D::OverlapPointAll(at, c.mask);
		EXPECT_EQ(all.empty() ? "none" : all.front()->GetGameObject().name, c.after) << c.change;
		EXPECT_EQ(Physics2D::OverlapPointCount(at, c.mask), all.size()) << c.change;
	}

	// Triggers are left out at once when queries stop taking them, and taken again.
	GameObject &trigger = Card("trigger", {0, 80}, 0);
	trigger.GetComponent<BoxCollider2D>()->isTrigger = true;
	EXPECT_EQ(NameAt({0, 80}), "trigger");
	Physics2D::queriesHitTriggers = false;
	EXPECT_EQ(NameAt({0, 80}), "none");
	Physics2D::queriesHitTriggers = true;
	EXPECT_EQ(NameAt({0, 80}), "trigger");
}

// Colliders of a layer no query asked for are left untested while they move: each step moves
// the card and asks again, with the combatants' mask or the cards'.
TEST_F(Physics2DTest, CollidersLeftUntestedWhileTheirLayerIsNotAskedForAnswerOnceItIs)
{
	const Vector2 at(700, 0);
	const std::uint32_t combatants = 1u << 8, cards = 1u << 9;
	GameObject &combatant = Card("combatant", at, 0);
	combatant.SetLayer(8);
	GameObject &card = Card("card", at + Vector2(20, 0), 5);
	card.SetLayer(9);
	// Made after the card, so the layers interleave in the order of making.
	GameObject &late = Card("late", at + Vector2(40, 0), 7);
	late.SetLayer(8);
	const auto moveCard = [&](Vector2 to) { card.GetTransform().SetPosition(Vector3(to.x, to.y, 0)); };
	struct Step
	{
		const char *what;
		std::function<void()> change;
		std::uint32_t mask;
		const char *expected;
	};
	const Step steps[] = {
		{"first asked", [] {}, combatants, "combatant"},
		{"card away", [] {}, cards, "none"},
		{"card moved onto the point", [&] { moveCard(at); }, combatants, "combatant"},
		{"cards asked for after the move", [] {}, cards, "card"},
		{"card moved away", [&] { moveCard(at + Vector2(20, 0)); }, combatants, "combatant"},
		{"its old answer is not kept", [] {}, cards, "none"},
		{"card moved back", [&] { moveCard(at); }, combatants, "combatant"},
		{"moved again while untested", [&] { moveCard(at + Vector2(0.1f, 0)); }, combatants, "combatant"},
		{"every move is seen", [] {}, cards, "card"},
		{"card nudged", [&] { moveCard(at); }, combatants, "combatant"},
		{"its layer changed into the mask", [&] { card.SetLayer(8); }, combatants, "card"},
		{"a later combatant moved onto the point", [&] { late.GetTransform().SetPosition(Vector3(at.x, at.y, 0)); },
		 combatants, "late"},
		{"its layer changed to the cards'", [&] { late.SetLayer(9); }, combatants, "card"},
		{"cards asked for", [] {}, cards, "late"},
	};
	for (const Step &step : steps)
	{
		step.change();
		EXPECT_EQ(NameAt(at, step.mask), step.expected) << step.what;
		const auto all = Physics2D::OverlapPointAll(at, step.mask);
		EXPECT_EQ(all.empty() ? "none" : all.front()->GetGameObject().name, step.expected) << step.what;
		EXPECT_EQ(Physics2D::OverlapPointCount(at, step.mask), all.size()) << step.what;
	}
}

// A card moving between queries at a resting point is judged without its own matrix where it
// is surely far; every answer must be the one its shape gives. The expected answer comes from a
// twin: a bare transform pair given the same values, whose matrix is read directly (reading the
// card's would spare the card the judgement under test). Steps move the card, turn it in and
// out of the plane, scale it thin, move or turn its parent, ask the same point again, or switch
// to a second point; many land near the edge, where the judgement must leave it to the shape.
TEST_F(Physics2DTest, MovingCardsAnswerAsTheirShapesDo)
{
	const std::uint32_t cards = 1u << 9;
	GameObject &holder = GameObject::Create("holder");
	GameObject &card = Card("card", {0, 0}, 0);
	card.SetLayer(9);
	card.GetTransform().SetParent(&holder.GetTransform(), false);
	BoxCollider2D &box = *card.GetComponent<BoxCollider2D>();
	box.offset = {0.4f, -0.3f};
	GameObject &twinHolder = GameObject::Create("twin holder");
	GameObject &twin = GameObject::Create("twin", twinHolder);
	const Vector2 points[2] = {{3, 1}, {-2, 4}};

	// Judged far away twice, then moved onto the point: the move must be heard though the card's
	// matrix was never made again.
	const Vector2 first = points[0];
	for (const Vector2 to : {first + Vector2(20, 0), first + Vector2(20, 5), first})
	{
		card.GetTransform().SetLocalPosition(Vector3(to.x, to.y, 0));
		EXPECT_EQ(NameAt(first, cards), to == first ? "card" : "none") << to.x << ", " << to.y;
	}

	std::uint32_t seed = 12345;
	const auto next = [&] {
		seed = seed * 1664525u + 1013904223u;
		return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24); // [0, 1)
	};
	const auto within = [&](float low, float high) { return low + (high - low) * next(); };
	const auto both = [&](const std::function<void(Transform &)> &set) {
		set(card.GetTransform());
		set(twin.GetTransform());
	};
	const auto bothHolders = [&](const std::function<void(Transform &)> &set) {
		set(holder.GetTransform());
		set(twinHolder.GetTransform());
	};
	std::size_t point = 0;
	int hits = 0, misses = 0;
	for (int step = 0; step < 3000; ++step)
	{
		const float kind = next();
		if (kind < 0.45f)
		{
			// Near the point (often over an edge) or far from it, in the holder's space.
			const float spread = next() < 0.7f ? 1.5f : 25.0f;
			const Vector3 from = twinHolder.GetTransform().InverseTransformPoint(Vector3(points[point].x, points[point].y, 0));
			const Vector3 to(from.x + within(-spread, spread), from.y + within(-spread, spread), within(-1, 1));
			both([&](Transform &t) { t.SetLocalPosition(to); });
		}
		else if (kind < 0.6f)
		{
			const float angle = within(0, 360);
			both([&](Transform &t) { t.SetLocalEulerAngles({0, 0, angle}); });
		}
		else if (kind < 0.65f)
		{
			// Out of the plane, or back into it.
			const Vector3 angles(next() < 0.5f ? within(-80, 80) : 0, within(-80, 80), within(0, 360));
			both([&](Transform &t) { t.SetLocalEulerAngles(angles); });
		}
		else if (kind < 0.75f)
		{
			// Thin, flipped, grown or shrunk.
			const Vector3 scale(within(-2, 2), next() < 0.2f ? within(-0.01f, 0.01f) : within(-2, 2), 1);
			both([&](Transform &t) { t.SetLocalScale(scale); });
		}
		else if (kind < 0.8f)
		{
			const Vector3 at(within(-3, 3), within(-3, 3), 0);
			const float angle = within(0, 360);
			const Vector3 scale(within(0.3f, 2), within(0.3f, 2), 1);
			bothHolders([&](Transform &t) {
				t.SetLocalPosition(at);
				t.SetLocalEulerAngles({0, 0, angle});
				t.SetLocalScale(scale);
			});
		}
		else if (kind < 0.85f)
			point = 1 - point;
		// Otherwise the same point is asked again with nothing changed.

		const Vector2 at = points[point];
		const Shape2D shape = Shape2D::Box(Affine2D::FromMatrix(twin.GetTransform().LocalToWorldMatrix()), box.size, box.offset);
		const std::string expected = shape.Contains(at) ? "card" : "none";
		(expected == "card" ? hits : misses) += 1;
		ASSERT_EQ(NameAt(at, cards), expected) << "step " << step;
		ASSERT_EQ(NameAt(at, cards), expected) << "step " << step << ", asked again";
	}
	// Both answers came up often.
	EXPECT_GT(hits, 300);
	EXPECT_GT(misses, 300);
}

TEST_F(Physics2DTest, RaycastsFindTheNearestHit)
{
	Card("near", {5, 0}, 0);
	Card("far", {9, 0}, 9);
	const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
	ASSERT_TRUE(hit);
	EXPECT_EQ(hit.collider->GetGameObject().name, "near");
	EXPECT_FLOAT_EQ(hit.distance, 4);
	EXPECT_EQ(hit.point, Vector2(4, 0));
	EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));
	const auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
	ASSERT_EQ(all.size(), 2u);
	EXPECT_EQ(all[1].collider->GetGameObject().name, "far");
	EXPECT_FLOAT_EQ(all[1].distance, 8);

	// From inside: distance 0; a zero direction is a point query (topmost first).
	const RaycastHit2D inside = Physics2D::Raycast({5, 0.5f}, {0, 1}, 10);
	EXPECT_EQ(inside.distance, 0);
	EXPECT_EQ(inside.point, Vector2(5, 0.5f));
	Card("over", {5.5f, 0}, 3);
	const RaycastHit2D point = Physics2D::Raycast({5.2f, 0}, {0, 0}, 1000);
	ASSERT_TRUE(point);
	EXPECT_EQ(point.collider->GetGameObject().name, "over");
	EXPECT_EQ(Physics2D::RaycastAll({5.2f, 0}, {0, 0}).size(), 2u);

	const auto circle = Physics2D::OverlapCircleAll({7.2f, 0}, 0.9f);
	ASSERT_EQ(circle.size(), 2u);
	EXPECT_EQ(circle[0]->GetGameObject().name, "far");
	EXPECT_EQ(circle[1]->GetGameObject().name, "over");
}

// Point queries and the main camera keep per-world answers: a world made after another (often at
// the same address) answers from its own objects, never from the last world's.
TEST(Camera, WorldsMadeOneAfterAnotherAnswerFromTheirOwnObjects)
{
	for (int round = 0; round < 3; ++round)
	{
		auto app = std::make_unique<HeadlessApp>();
		EXPECT_EQ(Camera::main(), nullptr) << round;
		EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << round;
		GameObject &object = GameObject::Create("Main Camera");
		object.tag = "MainCamera";
		Camera &camera = object.AddComponent<Camera>();
		GameObject &card = Card("card " + std::to_string(round), {0, 0}, 0);
		EXPECT_EQ(Camera::main(), &camera) << round;
		ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << round;
		EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject().name, card.name) << round;
	}
}

TEST(Camera, ConvertsBetweenScreenAndWorld)
{
	HeadlessApp app;
	Screen::SetResolution(800, 600, false);
	EXPECT_EQ(Camera::main(), nullptr);
	GameObject &object = GameObject::Create("Main Camera");
	object.tag = "MainCamera";
	object.GetTransform().SetPosition({10, 20, -10});
	Camera &camera = object.AddComponent<Camera>([](Camera &c) { c.orthographicSize = 3; });
	EXPECT_EQ(Camera::main(), &camera);
	// 600 pixels show 6 units: 100 pixels per unit, centred on (10, 20).
	const Vector3 world = camera.ScreenToWorldPoint({500, 400, 10});
	EXPECT_NEAR(world.x, 11, 1e-5);
	EXPECT_NEAR(world.y, 21, 1e-5);
	EXPECT_NEAR(world.z, 0, 1e-5);
	const Vector3 screen = camera.WorldToScreenPoint({9, 19.5f, 0});
	EXPECT_NEAR(screen.x, 300, 1e-3);
	EXPECT_NEAR(screen.y, 250, 1e-3);
	// A camera on the right half of the screen.
	camera.viewportRect = Rect(0.5f, 0, 0.5f, 1);
	EXPECT_NEAR(camera.ScreenToWorldPoint({600, 300, 0}).x, 10, 1e-5);
	EXPECT_NEAR(camera.aspect(), 400.0f / 600.0f, 1e-6);
	// A turned camera turns the view.
	camera.viewportRect = Rect(0, 0, 1, 1);
	object.GetTransform().SetEulerAngles({0, 0, 90});
	const Vector3 turned = camera.ScreenToWorldPoint({500, 300, 0});
	EXPECT_NEAR(turned.x, 10, 1e-4);
	EXPECT_NEAR(turned.y, 21, 1e-4);
	object.SetActive(false);
	EXPECT_EQ(Camera::main(), nullptr);
}

namespace {

// Asks for the main camera while its own object is being hidden.
class MainCameraProbe : public Component
{
public:
	std::string seenOnDisable;

protected:
	void OnDisable() override
	{
		const Camera *main = Camera::main();
		seenOnDisable = main ? main->GetGameObject().name : "none";
	}
};

} // namespace

// The main camera is kept between calls: each step changes one thing and asks again.
TEST(Camera, MainFollowsTagsCamerasAndActivityChangedAfterAnEarlierCall)
{
	HeadlessApp app;
	const auto mainName = [] {
		const Camera *main = Camera::main();
		return main ? main->GetGameObject().name : std::string("none");
	};
	EXPECT_EQ(mainName(), "none");
	GameObject &a = GameObject::Create("A");
	a.tag = "MainCamera";
	MainCameraProbe &probe = a.AddComponent<MainCameraProbe>();
	a.AddComponent<Camera>();
	GameObject &b = GameObject::Create("B");
	b.tag = "MainCamera";
	const struct
	{
		const char *change;
		std::function<void()> apply;
		const char *main;
	} steps[] = {
		{"first camera", [] {}, "A"},
		{"second camera enabled", [&] { b.AddComponent<Camera>(); }, "A"},
		{"first one untagged", [&] { a.tag = "Untagged"; }, "B"},
		{"tagged again", [&] { a.tag = std::string("MainCamera"); }, "A"},
		{"first one hidden", [&] { a.SetActive(false); }, "B"},
		{"shown again: enabled after the second", [&] { a.SetActive(true); }, "B"},
		{"second one disabled", [&] { b.GetComponent<Camera>()->SetEnabled(false); }, "A"},
		{"second one's tag copied from an untagged object", [&] { b.tag = GameObject::Create("C").tag; }, "A"},
		{"first one destroyed", [&] { Destroy(a); }, "none"},
		{"second one enabled", [&] { b.GetComponent<Camera>()->SetEnabled(true); }, "none"},
		{"second one tagged", [&] { b.tag = "MainCamera"; }, "B"},
	};
	for (const auto &step : steps)
	{
		step.apply();
		EXPECT_EQ(mainName(), step.main) << step.change;
		EXPECT_EQ(mainName(), step.main) << step.change << ", asked again";
		if (std::string(step.change) == "first one hidden")
		{
			EXPECT_EQ(probe.seenOnDisable, "B") << "asked before the camera's own OnDisable";
		}
	}
}

// The conversions keep what they work out from the camera and the screen: each case asks first,
// changes one input, and asks again, against the answer the changed camera must give.
TEST(Camera, ConversionsFollowChangesMadeAfterAnEarlierOne)
{
	HeadlessApp app;
	Screen::SetResolution(800, 600, false);
	GameObject &rig = GameObject::Create("Rig");
	GameObject &object = GameObject::Create("Main Camera", rig);
	Camera &camera = object.AddComponent<Camera>([](Camera &c) { c.orthographicSize = 3; });
	const Vector3 corner(700, 500, 0); // 300 and 200 pixels right of and above the centre
	const struct
	{
		const char *change;
		std::function<void()> apply;
		Vector2 world; // where the corner pixel lands afterwards
		float aspect;
	} cases[] = {
		{"camera moved", [&] { object.GetTransform().SetLocalPosition({10, 20, -10}); }, {13, 22}, 800.0f / 600},
		{"rig moved", [&] { rig.GetTransform().SetPosition({1, 0, 0}); }, {14, 22}, 800.0f / 600},
		{"size changed", [&] { camera.orthographicSize = 6; }, {17, 24}, 800.0f / 600},
		{"screen resized", [&] { Screen::SetResolution(1600, 600, false); }, {11 - 100 * 0.02f, 24}, 1600.0f / 600},
		{"viewport halved", [&] { camera.viewportRect = Rect(0, 0, 0.5f, 1); }, {17, 24}, 800.0f / 600},
		{"rig turned", [&] { rig.GetTransform().SetEulerAngles({0, 0, 90}); }, {1 - 20 - 4, 10 + 6}, 800.0f / 600},
	};
	for (const auto &c : cases)
	{
		camera.ScreenToWorldPoint(corner);
		camera.aspect();
		c.apply();
		const Vector3 world = camera.ScreenToWorldPoint(corner);
		EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.change;
		EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.change;
		EXPECT_NEAR(camera.aspect(), c.aspect, 1e-5) << c.change;
		const Vector3 back = camera.WorldToScreenPoint(world);
		EXPECT_NEAR(back.x, corner.x, 1e-2) << c.change;
		EXPECT_NEAR(back.y, corner.y, 1e-2) << c.change;
	}
}
