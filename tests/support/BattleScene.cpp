/*
 * Writes the save, then registers the content types and both scenes before booting the battle
 * scene by name and stepping one frame.
 */
#include "support/BattleScene.h"

#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "support/SaveFiles.h"

namespace Rivo::Testing
{

void BootBattleScene(Engine::HeadlessApp &app)
{
	SaveWithoutRun();
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	app.Boot(ForestScene1::NAME);
	app.Step();
}

} // namespace Rivo::Testing
