#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

// Stands in for the game's boot scene until the window back end and the title scene exist:
// it shows that the engine runs, then ends the application.
class PlaceholderHook : public Engine::Component
{
public:
	float secondsToRun = 2.0f;

protected:
	void Start() override { Engine::Debug::Log("Rivo: engine running headless (no window back end yet)"); }
	void Update() override
	{
		if (Engine::Time::time() >= secondsToRun)
		{
			Engine::Debug::Log("Rivo: placeholder scene done after " + std::to_string(Engine::Time::frameCount()) +
				" frames");
			Engine::Application::Quit();
		}
	}
};

} // namespace

int main(int, char **)
{
	Engine::Application::SetProductName("Rivo");
	Engine::SceneManager::RegisterScene("Placeholder", [] {
		Engine::GameObject::Create("Placeholder").AddComponent<PlaceholderHook>();
	});
	Engine::HeadlessBackend backend(true);
	return Engine::Application::Run(backend, "Placeholder");
}
