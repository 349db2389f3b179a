/*
 * Registers the boot hooks and can run the content check ahead of them on a worker thread.
 * BeginContentCheck leaves a future in a function-local static, AwaitContentCheck blocks on it
 * without taking the result, and the "content" hook consumes it, or checks on the spot when no
 * check was begun.
 */
#include "app/StartUp.h"

#include "content/ContentValidator.h"
#include "content/registerContentTypes.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "services/QEBDispatcher.h"
#include "services/QebWebGL.h"

#include <future>
#include <string>
#include <vector>

namespace Rivo::App {

namespace {

// The services library knows nothing of the engine, so the frame's owner drains its queue here.
class ServicesPump : public Engine::Component
{
protected:
	void Update() override
	{
		if (QEB::QEBDispatcher *dispatcher = QEB::QEBDispatcher::GetInstance())
			dispatcher->Update();
	}
};

std::future<std::vector<ContentProblem>> &ContentCheck()
{
	static std::future<std::vector<ContentProblem>> check;
	return check;
}

} // namespace

void BeginContentCheck()
{
	// Registered before the worker starts, so that this call does not run beside the check.
	RegisterContentTypes();
	ContentCheck() = std::async(std::launch::async, &ContentValidator::Validate);
}

void AwaitContentCheck()
{
	// Waiting on a future without a shared state is undefined, so a run that began no check passes
	// straight through.
	if (ContentCheck().valid())
		ContentCheck().wait();
}

void AddStartUpHooks()
{
	Engine::Application::AddStartupHook("services", [] {
		QEB::QEBDispatcher::Initialize();
		QEB::QebWebGL::Initialize();
		Engine::GameObject &pump = Engine::GameObject::Create("QEB Dispatcher");
		pump.AddComponent<ServicesPump>();
		Engine::SceneManager::DontDestroyOnLoad(pump);
	});
	Engine::Application::AddStartupHook("content", [] {
		RegisterContentTypes();
		std::future<std::vector<ContentProblem>> &ahead = ContentCheck();
		// get() empties the future: its result can be applied once, and valid() is false from then
		// on.
		const int problems =
			ahead.valid() ? ContentValidator::ApplyAtStart(ahead.get()) : ContentValidator::CheckAtStart();
		if (problems > 0)
			Engine::Debug::LogWarning("Rivo: " + std::to_string(problems) +
				" content problem(s) found at start; the assets that would break a rule are left out");
	});
}

} // namespace Rivo::App
