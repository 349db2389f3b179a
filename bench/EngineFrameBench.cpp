#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Routine.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

class Ticker : public Component
{
public:
	int ticks = 0;

protected:
	void Update() override { ++ticks; }
};

Routine Loop(int &count)
{
	for (;;)
	{
		co_await Wait(0.1f);
		++count;
	}
}

// One frame of the headless engine with a scene-sized tree: objects with an Update each and a
// routine on every tenth. A battle needs thousands of these per second of wall time.
void BM_HeadlessFrame(benchmark::State &state)
{
	HeadlessApp::Options options;
	options.quietLog = true;
	HeadlessApp app(options);
	int resumed = 0;
	const int objects = static_cast<int>(state.range(0));
	GameObject &root = GameObject::Create("Root");
	for (int i = 0; i < objects; ++i)
	{
		GameObject &object = GameObject::Create("Object", root);
		Ticker &ticker = object.AddComponent<Ticker>();
		if (i % 10 == 0)
			ticker.StartRoutine(Loop(resumed));
	}
	app.Step();
	for (auto _ : state)
		app.Step();
	state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(500);
