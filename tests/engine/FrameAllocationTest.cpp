#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/demo/DemoScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every scalar allocation of this test executable (all scalar forms are replaced together,
// so sanitizers see matching pairs), so a test can show that a steady frame makes none.
namespace {
std::atomic<long> allocations{0};
}

void *operator new(std::size_t size)
{
	++allocations;
	if (void *p = std::malloc(size ? size : 1))
		return p;
	throw std::bad_alloc();
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
	++allocations;
	return std::malloc(size ? size : 1);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
	std::free(p);
}
void operator delete(void *p) noexcept
{
	std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
	std::free(p);
}

using namespace Engine;

namespace {

class Spinner : public Component
{
public:
	float angle = 0.0f;

protected:
	void Update() override
	{
		angle += 1.0f;
		GetTransform().SetLocalEulerAngles({0, 0, angle});
	}
};

Routine Pulse(Spinner &owner)
{
	for (;;)
	{
		co_await Wait(0.05f);
		owner.angle = 0.0f;
		co_await NextFrame();
	}
}

TEST(Frame, SteadyFramesAllocateNothing)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	GameObject &root = GameObject::Create("Root");
	for (int i = 0; i < 300; ++i)
	{
		Spinner &spinner = GameObject::Create("Spinner", root).AddComponent<Spinner>();
		if (i % 5 == 0)
			spinner.StartRoutine(Pulse(spinner));
	}
	app.Step(30); // buffers reach their working size
	const long before = allocations.load();
	app.Step(120);
	EXPECT_EQ(allocations.load() - before, 0);
}

// The presentation layer idles for free: animators, tweens, a canvas with its event system and
// layout, texts and a status line that does not change.
TEST(Frame, IdlePresentationFramesAllocateNothing)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	DemoScene::Register();
	SceneManager::LoadSceneNow(DemoScene::NAME);
	app.Step(70); // past the first tween leg: the tween list reaches its working size
	const long before = allocations.load();
	app.Step(240); // four more legs end and start in between
	EXPECT_EQ(allocations.load() - before, 0);
}

} // namespace
