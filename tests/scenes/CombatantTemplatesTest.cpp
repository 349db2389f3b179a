#include "scenes/CombatantTemplates.h"

#include "content/Characters.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Rivo;

// Register is asked again for every enemy and floating number made, and skips its work while no
// resource changed since; whatever goes or comes after an earlier call is seen by the next one.
TEST(CombatantTemplates, RegisterSeesResourcesChangedAfterAnEarlierCall)
{
	RegisterContentTypes();
	CombatantTemplates::Register();
	ASSERT_NE(Engine::Resources::Load<Engine::Template>(CombatantTemplates::ENEMY), nullptr);

	Engine::Resources::Remove(CombatantTemplates::ENEMY);
	EXPECT_TRUE(CombatantTemplates::Enemy().IsSet()) << "a removed template is made again";

	const std::string definitionPath = "Enemies/Test/Late Comer";
	const std::string modelPath = "Models/Test/Late Comer";
	auto late = std::make_unique<Characters>();
	late->enemyName = "Late Comer";
	late->modelTemplate = modelPath;
	Engine::Resources::Add(definitionPath, std::move(late));
	CombatantTemplates::Register();
	const Engine::Template *model = Engine::Resources::Load<Engine::Template>(modelPath);
	EXPECT_NE(model, nullptr) << "an enemy added later gets its model";

	Engine::Resources::Remove(modelPath);
	Engine::Resources::Remove(definitionPath);
	CombatantTemplates::Register();
	EXPECT_EQ(Engine::Resources::Load<Engine::Template>(modelPath), nullptr);
}
