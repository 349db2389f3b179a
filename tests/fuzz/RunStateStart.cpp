#include "RunStateStart.h"

#include "FuzzSupport.h"

#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"

namespace Rivo::Fuzzing
{

namespace
{
// Inputs per world; a world per input would spend the search on set-up.
constexpr int RUNS_PER_WORLD = 200;
} // namespace

void RunStateStart::Run(const std::function<void(const std::filesystem::path &)> &writeFiles)
{
	if (!app || ++runs % RUNS_PER_WORLD == 0)
	{
		app.reset();
		RegisterContentTypes();
		Engine::Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
		app = std::make_unique<Engine::HeadlessApp>(
		    Engine::HeadlessApp::Options{.dataFolder = ScratchFolder() / "data", .quietLog = true});
	}
	app->Log().Clear();
	// The previous input's run state goes, so the next access makes it afresh.
	for (const char *name : {"Session Manager", "AppStateObject"})
		while (Engine::GameObject *object = Engine::GameObject::Find(name))
			Engine::DestroyImmediate(*object);
	EmptyFolder(app->DataFolder());
	writeFiles(app->DataFolder());
	Engine::PlayerPrefs::Reload();
	SessionManager &run = SessionManager::singleton();
	run.GetDeck();
	run.GetExperience(0);
	run.GetExperience(1);
}

} // namespace Rivo::Fuzzing
