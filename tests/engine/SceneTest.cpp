/*
 * Drives scene loading, replacing and unloading one frame at a time in a headless app. The fixture
 * registers two scenes whose builders put recorders on their objects, and those recorders write
 * into one shared log, so a test can compare the order of hooks as well as the outcome. Work asked
 * for through LoadScene, LoadSceneAsync or UnloadSceneAsync is carried out by a later app.Step(),
 * while LoadSceneNow has the scene ready when it returns.
 */
#include "HookRecorder.h"

#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::AddRecorder;
using EngineTest::HookLog;

namespace {

using Strings = std::vector<std::string>;

class SceneTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Registered anew for each test, because the builder captures this fixture and must not
		// outlive its log.
		SceneManager::RegisterScene("Scene Alpha", [this] {
			GameObject &root = GameObject::Create("AlphaRoot");
			AddRecorder(root, log, "alpha");
			AddRecorder(GameObject::Create("AlphaChild", root), log, "alphaChild");
		});
		SceneManager::RegisterScene("Scene Beta", [this] { AddRecorder(GameObject::Create("BetaRoot"), log, "beta"); });
	}

	// Declared before app and so destroyed after it: a hook that runs while the app is torn down
	// still has a log to write to.
	HookLog log;
	HeadlessApp app;
};

TEST_F(SceneTest, SceneLoadedFiresAfterAwakeAndOnEnableAndBeforeStart)
{
	SceneManager::sceneLoaded().Subscribe([&](Scene scene, LoadSceneMode mode) {
		log.lines.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
	});
	SceneManager::LoadScene("scene alpha"); // any case; the event carries the registered spelling
	EXPECT_TRUE(log.lines.empty());
	app.Step();
	// Hooks run in passes over the whole scene, parent before child: both Awakes come before the
	// first OnEnable. The event falls between OnEnable and Start, and the first Update follows in
	// the same frame.
	EXPECT_EQ(log.lines, (Strings{"alpha.Awake", "alphaChild.Awake", "alpha.OnEnable", "alphaChild.OnEnable",
							 "loaded Scene Alpha single", "alpha.Start", "alphaChild.Start", "alpha.Update",
							 "alphaChild.Update", "alpha.LateUpdate", "alphaChild.LateUpdate"}));
	EXPECT_TRUE(SceneManager::IsSceneLoaded("SCENE ALPHA"));
	EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene Alpha");
	EXPECT_EQ(GameObject::Find("AlphaChild")->GetScene().Name(), "Scene Alpha");
}

TEST_F(SceneTest, AsyncLoadIsDoneOnALaterFrame)
{
	app.Step();
	AsyncOperation op = SceneManager::LoadSceneAsync("Scene Beta", LoadSceneMode::Additive);
	EXPECT_FALSE(op.isDone());
	EXPECT_EQ(op.progress(), 0.0f);
	EXPECT_FALSE(SceneManager::IsSceneLoaded("Scene Beta"));
	bool called = false;
	op.OnCompleted([&] { called = true; });
	app.Step();
	EXPECT_TRUE(op.isDone());
	EXPECT_EQ(op.progress(), 1.0f);
	EXPECT_TRUE(called);
	EXPECT_TRUE(SceneManager::IsSceneLoaded("Scene Beta"));
}

TEST_F(SceneTest, SingleLoadReplacesEverySceneButThePersistentOne)
{
	SceneManager::LoadSceneNow("Scene Alpha");
	SceneManager::LoadSceneNow("Scene Beta", LoadSceneMode::Additive);
	GameObject &kept = GameObject::Create("Kept");
	DontDestroyOnLoad(kept);
	// A Ref turns false once its object is destroyed; a plain pointer could not be tested after
	// the load below.
	Ref<GameObject> alphaRoot = GameObject::Find("AlphaRoot");
	EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene Alpha"); // additive does not take over
	// Drops the lines of the first loads, whose beta.Awake came before alpha was destroyed and
	// would spoil the order check below.
	log.lines.clear();

	SceneManager::LoadScene("Scene Beta");
	app.Step();
	EXPECT_FALSE(alphaRoot);
	EXPECT_TRUE(log.Has("alphaChild.OnDestroy"));
	EXPECT_LT(log.IndexOf("alpha.OnDestroy"), log.IndexOf("beta.Awake"));
	// Kept survives outside the counted scenes: only the new Beta is listed.
	EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
	EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene Beta");
	EXPECT_EQ(GameObject::Find("Kept"), &kept);

	// Scene data is fresh on every load.
	EXPECT_EQ(GameObject::FindAll<EngineTest::RecorderHook>().size(), 1u);
}

TEST_F(SceneTest, UnloadingTwiceIsHarmlessAndTheEarliestSceneBecomesActive)
{
	SceneManager::LoadSceneNow("Scene Alpha");
	SceneManager::LoadSceneNow("Scene Beta", LoadSceneMode::Additive);
	EXPECT_TRUE(SceneManager::SetActiveScene("scene beta"));
	const Scene beta = SceneManager::GetActiveScene();
	// Two requests are pending for the same scene in one frame, and the third comes when it is
	// already gone. All three must complete, yet beta is destroyed once and no error is logged.
	AsyncOperation first = SceneManager::UnloadSceneAsync("Scene Beta");
	AsyncOperation second = SceneManager::UnloadSceneAsync("Scene Beta");
	app.Step();
	AsyncOperation third = SceneManager::UnloadSceneAsync("Scene Beta");
	app.Step();
	EXPECT_TRUE(first.isDone() && second.isDone() && third.isDone());
	EXPECT_FALSE(beta.IsValid());
	EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene Alpha");
	EXPECT_EQ(log.Only("OnDestroy"), (Strings{"beta.OnDestroy"}));
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 0u);
}

TEST_F(SceneTest, UnregisteredNameLogsOneErrorAndDoesNothing)
{
	SceneManager::LoadSceneNow("Scene Alpha");
	AsyncOperation op = SceneManager::LoadSceneAsync("No Such Scene");
	// A refused load is done at once, so code waiting on it does not hang.
	EXPECT_TRUE(op.isDone());
	app.Step();
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);
	EXPECT_TRUE(app.Log().Contains("No Such Scene"));
	EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Scene Alpha");
}

TEST_F(SceneTest, ObjectsJoinTheirRootsSceneAndMoveWithIt)
{
	SceneManager::LoadSceneNow("Scene Alpha");
	SceneManager::LoadSceneNow("Scene Beta", LoadSceneMode::Additive);
	GameObject &loose = GameObject::Create("Loose"); // the active scene
	EXPECT_EQ(loose.GetScene().Name(), "Scene Alpha");
	GameObject &child = GameObject::Create("Child", *GameObject::Find("BetaRoot"));
	EXPECT_EQ(child.GetScene().Name(), "Scene Beta");
	// A new parent in another scene takes the child along, from Beta to Alpha here.
	child.GetTransform().SetParent(&loose.GetTransform());
	EXPECT_EQ(child.GetScene().Name(), "Scene Alpha");
	SceneManager::MoveToScene(loose, "Scene Beta");
	EXPECT_EQ(child.GetScene().Name(), "Scene Beta");

	Ref<GameObject> childRef = child;
	// The child goes with Beta because its root, loose, was moved there.
	SceneManager::UnloadSceneAsync("Scene Beta");
	app.Step();
	EXPECT_FALSE(childRef);
}

TEST_F(SceneTest, RequestsMadeDuringTheScenePhaseWaitForTheNextFrame)
{
	SceneManager::sceneLoaded().Subscribe([&](Scene scene, LoadSceneMode) {
		// Without this test Beta's own loaded event would ask for Beta again, frame after frame.
		if (scene.Name() == "Scene Alpha")
			SceneManager::LoadScene("Scene Beta", LoadSceneMode::Additive);
	});
	SceneManager::LoadScene("Scene Alpha");
	app.Step();
	EXPECT_FALSE(SceneManager::IsSceneLoaded("Scene Beta"));
	app.Step();
	EXPECT_TRUE(SceneManager::IsSceneLoaded("Scene Beta"));
}

} // namespace
