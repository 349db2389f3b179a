#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/FrameTime.h"
#include "engine/Phase.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/WorldService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;

// Everything that lives while the game runs: the objects and their components, the scenes, the
// clock, the routines and the systems of each frame phase. One world is current at a time (the
// application's, or a test's HeadlessApp); the static facades (SceneManager, Time, ...) use it.
// Main thread only.
class World
{
public:
	explicit World(int framesPerSecond = 60);
	~World();
	World(const World &) = delete;
	World &operator=(const World &) = delete;

	// The current world, or null.
	static World *Current() { return current; }
	// The current world; throws when there is none (a programming error the frame logs).
	static World &Require()
	{
		if (!current)
			NoWorld();
		return *current;
	}

	// Runs one frame: every phase in order.
	void Step();
	const FrameTime &Clock() const { return clock; }
	bool InFrame() const { return inFrame; }
	Phase CurrentPhase() const { return phase; }

	// Engine subsystems (input, UI, animation, tweens, drawing) register the work they do in a
	// phase. Systems of one phase run in the order they were added. Returns an id for RemoveSystem.
	int AddSystem(Phase phase, std::function<void()> run);
	// The same for a member function of an engine service: one direct call a frame.
	template <auto Method, class Owner>
	int AddSystem(Phase phase, Owner *owner)
	{
		return AddSystem(phase, [](void *o) { (static_cast<Owner *>(o)->*Method)(); }, owner, nullptr);
	}
	void RemoveSystem(int id);

	RoutineScheduler &Routines() { return routines; }

	// The world's instance of an engine service, made on first use (see WorldService).
	template <class T>
	T &Service();
	// The instance if it was made, else null.
	template <class T>
	T *FindService() const;

	void RequestQuit() { quitRequested = true; }
	bool QuitRequested() const { return quitRequested; }
	// Sends OnApplicationFocus / OnApplicationPause to active, enabled components, then the events.
	void NotifyFocus(bool hasFocus);
	void NotifyPause(bool paused);
	Event<bool> focusChanged;
	Event<bool> pauseChanged;

	// Scenes (used through SceneManager).
	AsyncOperation RequestLoad(std::string registeredName, LoadSceneMode mode, std::function<void()> builder);
	AsyncOperation RequestUnload(std::string_view name);
	// Builds a scene now, outside the frame's scene phase (the boot scene).
	Scene LoadNow(const std::string &registeredName, LoadSceneMode mode, const std::function<void()> &builder);
	Scene ActiveScene() const { return Scene(activeScene); }
	bool SetActiveScene(Scene scene);
	Scene FindScene(std::string_view name) const;
	Scene PersistentScene() const { return Scene(PERSISTENT_SCENE); }
	std::vector<Scene> LoadedScenes() const;
	void MoveToScene(GameObject &root, Scene scene);
	void DontDestroyOnLoad(GameObject &object);
	bool IsSceneValid(int handle) const;
	std::string SceneName(int handle) const;
	std::vector<GameObject *> RootObjects(int handle) const;
	Event<Scene, LoadSceneMode> sceneLoaded;
	Event<Scene> sceneUnloaded;

	// Counts of live objects and components, for tests and benchmarks.
	std::size_t ObjectCount() const;
	std::size_t ComponentCount() const;

private:
	friend class GameObject;
	friend class Component;
	friend class Transform;
	friend class BuildScope;
	friend void Destroy(GameObject *, float);
	friend void Destroy(Component *, float);
	friend void DestroyImmediate(GameObject &);
	friend void DestroyImmediate(Component &);

	struct Entry
	{
		Component *component = nullptr;
		std::uint32_t index = 0;
		std::uint32_t generation = 0;
		std::uint64_t order = 0; // the component's creation index
		bool idle = false;       // the component's own word, kept here so a walk skips it unread
		bool Live() const;
	};
	// Components that may run a frame hook, in creation order: every live, eligible component
	// the hook's walk would pick is in its list; one that no longer qualifies leaves when the walk
	// next looks at it and comes back when it may qualify again (Enlist).
	enum HookList
	{
		START_LIST,
		UPDATE_LIST,
		LATE_UPDATE_LIST,
		HOOK_LIST_COUNT,
	};
	struct SceneData
	{
		int handle = 0;
		std::string name;
	};
	struct SceneRequest
	{
		bool unload = false;
		std::string name;
		LoadSceneMode mode = LoadSceneMode::Single;
		std::function<void()> builder;
		AsyncOperation operation;
	};
	struct DelayedDestroy
	{
		GameObject *object = nullptr;
		Component *component = nullptr;
		std::uint32_t index = 0;
		std::uint32_t generation = 0;
		std::int64_t dueUs = 0;
	};
	struct QueuedDestroy
	{
		GameObject *object = nullptr;
		Component *component = nullptr;
	};
	// Kept by value in its phase's list: a frame reads each one. What a call needs is copied
	// out before the call, so a system may add systems (moving the list) while it runs.
	struct System
	{
		int id = 0;
		void (*call)(void *) = nullptr;
		void *context = nullptr;
		std::unique_ptr<std::function<void()>> owned; // a function system's callable, context of call
		bool removed = false; // erased after the phase's walk, never while it may be running
	};
	int AddSystem(Phase phase, void (*call)(void *), void *context, std::unique_ptr<std::function<void()>> owned);
	// The walks of a phase's systems that are not its lone system's plain call.
	[[gnu::noinline]] void RunSystems(Phase phase);
	[[gnu::noinline]] void RunSystemsAfterLone(Phase phase);
	// Works out the phase's bits (and its lone system) again after its list changed.
	void SystemsChanged(Phase phase);

	static constexpr int PERSISTENT_SCENE = 1;

	// Object model, used by GameObject, Component and Transform.
	// rectTransform: the object's transform is a RectTransform from the start.
	GameObject &CreateObject(std::string name, Transform *parent, bool rectTransform);
	void RegisterComponent(Component &component);
	void AfterAttach(Component &component);
	void RefreshEnabled(Component &component);
	void ActivityChanged(GameObject &object);
	void SceneChanged(GameObject &object, int handle);
	int SceneForNewRoot();
	void BeginBuild() { ++buildDepth; }
	void EndBuild();
	void RunAwake(Component &component);
	static Entry EntryOf(Component &component);
	// Puts a component that may now run Start, Update or LateUpdate in those lists.
	void Enlist(Component &component);
	void Enlist(Component &component, HookList list);
	// Copies the component's idle word into its entries in the lists and in the walk under way.
	void MarkIdle(Component &component);
	// Starts a walk of a list: the entries that pass stay, the others leave the list. The walk
	// reads the list in place until something changes it (see BeforeListChange).
	template <class Passes>
	void BeginWalk(HookList list, Passes passes);
	// The first change to the list under walk copies it as it stood into snapshot, and the walk
	// goes on over the copy: the walk sees exactly what its list held when it began. The copy
	// moves walkInputs, which tells the walk to look again at what it reads.
	void BeforeListChange(HookList list)
	{
		if (list == walked && walkedEntries != &snapshot)
		{
			++walkInputs;
			snapshot.assign(hookLists[list].begin(), hookLists[list].end());
			walkedEntries = &snapshot;
		}
	}

	// Destruction.
	void Kill(GameObject &object);
	void Kill(Component &component);
	void ScheduleDestroy(GameObject *object, Component *component, float delaySeconds);
	void Finalize(GameObject &object);
	void Finalize(Component &component);
	void FlushDestroys();
	void FreeFinalized();
	void DestroyEverything();

	// Frame phases.
	bool Eligible(const Component &component) const;
	void RunDelayedDestroys();
	void RunSceneRequests();
	void RunStart();
	void RunUpdate(bool late);
	template <void (Component::*Hook)()>
	void CallHook(Component &component, const char *hookName);
	void UnloadNow(int handle);
	void Notify(void (Component::*hook)(bool), bool value, const char *hookName);

	FrameTime clock;
	RoutineScheduler routines;
	bool inFrame = false;
	Phase phase = Phase::Clock;
	bool quitRequested = false;
	std::uint32_t phasesWithSystems = 0; // bit per phase whose system list is not empty
	// Bit per phase whose list is one system, live and callable: the frame calls it from
	// loneSystems without reading the list. Adding to or removing from the phase clears it.
	std::uint32_t phasesWithOneSystem = 0;
	struct LoneSystem
	{
		void (*call)(void *) = nullptr;
		void *context = nullptr;
	};
	std::array<LoneSystem, PHASE_COUNT> loneSystems{};

	std::vector<std::unique_ptr<GameObject>> objects; // creation order
	std::array<std::vector<Entry>, HOOK_LIST_COUNT> hookLists;
	// Moves whenever what a hook walk looks at may have changed (a component enabled or disabled,
	// an object shown or hidden, anything destroyed, awoken or started): while it stands still, a
	// list holds exactly what its last walk kept, and is not sifted again. (The walk tests each
	// entry before its call anyway; sifting only keeps the lists short.)
	std::uint64_t walkInputs = 1;
	std::array<std::uint64_t, HOOK_LIST_COUNT> listCheckedAt{};
	std::vector<Entry> pendingAwake;
	HookList walked = HOOK_LIST_COUNT; // the list a walk is under way over (none between walks)
	const std::vector<Entry> *walkedEntries = nullptr; // its list, or snapshot once copied
	std::vector<Entry> snapshot; // the walked list as it stood, once something changed it
	std::vector<QueuedDestroy> destroyQueue;
	std::vector<Transform *> spareWalkStack; // the stack of the kill and scene walks, kept between calls
	std::vector<DelayedDestroy> delayedDestroys;
	std::int64_t delayedDueUs = INT64_MAX; // the earliest dueUs of delayedDestroys (a bound: some may be gone)
	// Buffers of the build pass and of ActivityChanged, reused call after call, one set per depth
	// of nested calls.
	struct BuildScratch
	{
		std::vector<Entry> built;
		std::vector<GameObject *> roots;
		std::vector<GameObject *> order;
		std::vector<Transform *> stack;
		void Clear()
		{
			built.clear();
			roots.clear();
			order.clear();
			stack.clear();
		}
	};
	struct ActivityScratch
	{
		std::vector<GameObject *> changed;
		std::vector<Transform *> stack;
		void Clear()
		{
			changed.clear();
			stack.clear();
		}
	};
	// The set of the current depth for one call; emptied (its capacity kept) when the call ends.
	template <class S>
	struct ScratchLease
	{
		ScratchLease(std::vector<std::unique_ptr<S>> &sets, int &depth) : depth(depth), set(Take(sets, depth)) { ++depth; }
		~ScratchLease()
		{
			--depth;
			set.Clear();
		}
		ScratchLease(const ScratchLease &) = delete;
		ScratchLease &operator=(const ScratchLease &) = delete;
		static S &Take(std::vector<std::unique_ptr<S>> &sets, int depth)
		{
			if (static_cast<std::size_t>(depth) >= sets.size())
				sets.push_back(std::make_unique<S>());
			return *sets[static_cast<std::size_t>(depth)];
		}
		int &depth;
		S &set;
	};
	std::vector<std::unique_ptr<BuildScratch>> buildScratch;
	std::vector<std::unique_ptr<ActivityScratch>> activityScratch;
	int buildPassDepth = 0;
	int activityDepth = 0;
	std::uint64_t lastCreationIndex = 0;
	int buildDepth = 0;
	std::uint32_t lastBuildMark = 0; // marks the trees one build pass walks
	bool anyFinalized = false;
	std::vector<GameObject *> finalizedObjects;       // since the last FreeFinalized
	std::vector<GameObject *> objectsLosingComponents; // a component finalized on its own

	std::vector<SceneData> scenes; // loaded scenes in load order
	std::vector<SceneRequest> sceneRequests;
	int activeScene = 0;
	int buildingScene = 0;
	int lastSceneHandle = PERSISTENT_SCENE;

	std::array<std::vector<System>, PHASE_COUNT> systems;
	int lastSystemId = 0;

	World *previous = nullptr;
	static inline World *current = nullptr;
	[[noreturn]] static void NoWorld();
	template <class T>
	T &MakeService();

	// Services by a number per service class, so the look-ups of every input query cost no search.
	template <class T>
	static std::size_t ServiceIndex()
	{
		static const std::size_t index = serviceClasses++;
		return index;
	}
	static inline std::size_t serviceClasses = 0;
	std::vector<std::pair<std::size_t, std::unique_ptr<WorldService>>> services; // in the order made
	std::vector<WorldService *> serviceByIndex;
};

template <class T>
T &World::Service()
{
	static_assert(std::is_base_of_v<WorldService, T>, "a world service derives from WorldService");
	if (T *found = FindService<T>())
		return *found;
	return MakeService<T>();
}

template <class T>
[[gnu::noinline]] T &World::MakeService()
{
	auto made = std::make_unique<T>(*this);
	T &service = *made;
	const std::size_t index = ServiceIndex<T>();
	services.emplace_back(index, std::move(made));
	if (serviceByIndex.size() <= index)
		serviceByIndex.resize(index + 1, nullptr);
	serviceByIndex[index] = &service;
	return service;
}

template <class T>
T *World::FindService() const
{
	const std::size_t index = ServiceIndex<T>();
	return index < serviceByIndex.size() ? static_cast<T *>(serviceByIndex[index]) : nullptr;
}

} // namespace Engine
