#include "engine/World.h"

#include "engine/AsciiCase.h"
#include "engine/TreeEpoch.h"

#include "engine/BuildScope.h"
#include "engine/Component.h"
#include "engine/EngineAssets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {

// The reports are made out of line: a handler that builds strings in place makes every hook and
// system call save and restore all its registers.
[[gnu::cold, gnu::noinline]] void ReportHookException(const Component &component, const char *hookName,
	const std::exception *e)
{
	if (e)
		Debug::LogError("Exception in " + component.TypeName() + "." + hookName + ": " + e->what());
	else
		Debug::LogError("Exception in " + component.TypeName() + "." + hookName);
}

[[gnu::cold, gnu::noinline]] void ReportSystemException(const std::exception &e)
{
	Debug::LogError(std::string("Exception in an engine system: ") + e.what());
}

[[gnu::always_inline]] inline void CallSystem(void (*call)(void *), void *context)
{
	try
	{
		call(context);
	}
	catch (const std::exception &e)
	{
		ReportSystemException(e);
	}
}

// The walk of a phase's systems from `from` on; anyRemoved: one before it was.
template <class Systems>
[[gnu::noinline]] void WalkSystems(Systems &list, std::size_t from, bool anyRemoved)
{
	for (std::size_t i = from; i < list.size(); ++i)
	{
		const auto &system = list[i];
		if (system.removed || !system.call)
		{
			anyRemoved = true;
			continue;
		}
		CallSystem(system.call, system.context);
		anyRemoved = anyRemoved || list[i].removed;
	}
	if (anyRemoved)
		std::erase_if(list, [](const auto &s) { return s.removed || !s.call; });
}

} // namespace

// The hook is named at compile time, so the call is a plain virtual call.
template <void (Component::*Hook)()>
void World::CallHook(Component &component, const char *hookName)
{
	try
	{
		(component.*Hook)();
	}
	catch (const std::exception &e)
	{
		ReportHookException(component, hookName, &e);
	}
	catch (...)
	{
		ReportHookException(component, hookName, nullptr);
	}
}

bool World::Entry::Live() const
{
	return Object::IsHandleLive(index, generation);
}

World::World(int framesPerSecond) : routines(clock)
{
	clock.framesPerSecond = framesPerSecond > 0 ? framesPerSecond : 60;
	EngineAssets::Register();
	previous = current;
	current = this;
	Time::current = &clock;
}

World::~World()
{
	DestroyEverything();
	// Services go after the objects, whose OnDestroy may still use them.
	// One that is going is no longer found, as while it was being made.
	while (!services.empty())
	{
		std::unique_ptr<WorldService> going = std::move(services.back().second);
		serviceByIndex[services.back().first] = nullptr;
		services.pop_back();
		going.reset();
	}
	current = previous;
	Time::current = current ? &current->clock : nullptr;
}

void World::NoWorld()
{
	throw std::logic_error("no engine world is running");
}

// One frame. Each phase walks what its list held when it began, so whatever is created, enabled or
// shown during a phase takes part in that phase from the next frame on.
void World::Step()
{
	// Most phases have no system (a bit test), most others one that stays (called here, no walk).
	const auto runSystems = [this](Phase which) __attribute__((always_inline)) {
		const std::uint32_t bit = 1u << static_cast<int>(which);
		if (phasesWithOneSystem & bit)
		{
			const LoneSystem lone = loneSystems[static_cast<int>(which)];
			CallSystem(lone.call, lone.context);
			if (phasesWithOneSystem & bit)
				return;
			// It added systems (which run now) or one was removed.
			RunSystemsAfterLone(which);
		}
		else if (phasesWithSystems & bit)
			RunSystems(which);
	};
	inFrame = true;

	phase = Phase::Clock;
	clock.Advance();
	RunDelayedDestroys();
	runSystems(Phase::Clock);

	phase = Phase::Scenes;
	if (!sceneRequests.empty())
		RunSceneRequests();
	runSystems(Phase::Scenes);

	phase = Phase::Input;
	runSystems(Phase::Input);
	phase = Phase::UIEvents;
	runSystems(Phase::UIEvents);

	// An empty list has nothing to start (its walk would only note that it looked).
	phase = Phase::Start;
	if (!hookLists[START_LIST].empty())
		RunStart();
	runSystems(Phase::Start);

	phase = Phase::Update;
	RunUpdate(false);
	runSystems(Phase::Update);

	// Systems first: an operation they complete resumes its routines in this same phase.
	phase = Phase::Routines;
	runSystems(Phase::Routines);
	routines.RunDue();

	phase = Phase::Animation;
	runSystems(Phase::Animation);
	phase = Phase::Tweens;
	runSystems(Phase::Tweens);

	phase = Phase::LateUpdate;
	RunUpdate(true);
	runSystems(Phase::LateUpdate);

	phase = Phase::Destroy;
	if (!destroyQueue.empty() || anyFinalized)
		FlushDestroys();
	runSystems(Phase::Destroy);

	phase = Phase::UILayout;
	runSystems(Phase::UILayout);
	phase = Phase::Draw;
	runSystems(Phase::Draw);

	phase = Phase::Clock;
	inFrame = false;
}

void World::RunSystems(Phase which)
{
	auto &list = systems[static_cast<int>(which)];
	WalkSystems(list, 0, false);
	SystemsChanged(which);
}

void World::RunSystemsAfterLone(Phase which)
{
	auto &list = systems[static_cast<int>(which)];
	WalkSystems(list, 1, list.front().removed);
	SystemsChanged(which);
}

void World::SystemsChanged(Phase which)
{
	const int at = static_cast<int>(which);
	const std::vector<System> &list = systems[at];
	const std::uint32_t bit = 1u << at;
	phasesWithSystems = list.empty() ? phasesWithSystems & ~bit : phasesWithSystems | bit;
	if (list.size() == 1 && !list.front().removed && list.front().call)
	{
		loneSystems[at] = {list.front().call, list.front().context};
		phasesWithOneSystem |= bit;
	}
	else
		phasesWithOneSystem &= ~bit;
}

int World::AddSystem(Phase which, std::function<void()> run)
{
	if (!run)
		return AddSystem(which, nullptr, nullptr, nullptr);
	auto owned = std::make_unique<std::function<void()>>(std::move(run));
	void *context = owned.get();
	return AddSystem(which, [](void *f) { (*static_cast<std::function<void()> *>(f))(); }, context, std::move(owned));
}

int World::AddSystem(Phase which, void (*call)(void *), void *context, std::unique_ptr<std::function<void()>> owned)
{
	System system;
	system.id = ++lastSystemId;
	system.call = call;
	system.context = context;
	system.owned = std::move(owned);
	systems[static_cast<int>(which)].push_back(std::move(system));
	SystemsChanged(which);
	return lastSystemId;
}

// Marked only: a walk under way may be calling it; the walk of its phase erases it.
void World::RemoveSystem(int id)
{
	for (std::size_t at = 0; at < systems.size(); ++at)
		for (System &system : systems[at])
			if (system.id == id)
			{
				system.removed = true;
				phasesWithOneSystem &= ~(1u << at);
			}
}

void World::NotifyFocus(bool hasFocus)
{
	Notify(&Component::OnApplicationFocus, hasFocus, "OnApplicationFocus");
	focusChanged.Invoke(hasFocus);
}

void World::NotifyPause(bool paused)
{
	Notify(&Component::OnApplicationPause, paused, "OnApplicationPause");
	pauseChanged.Invoke(paused);
}

void World::Notify(void (Component::*hook)(bool), bool value, const char *hookName)
{
	// In creation order of the components.
	std::vector<Entry> targets;
	for (const auto &object : objects)
		for (const auto &component : object->components)
			if (!component->isTransform && component->IsAlive() && Eligible(*component))
				targets.push_back(EntryOf(*component));
	std::sort(targets.begin(), targets.end(), [](const Entry &a, const Entry &b) { return a.order < b.order; });
	for (const Entry &e : targets)
	{
		if (!e.Live() || !Eligible(*e.component))
			continue;
		try
		{
			(e.component->*hook)(value);
		}
		catch (const std::exception &ex)
		{
			Debug::LogError("Exception in " + e.component->TypeName() + "." + hookName + ": " + ex.what());
		}
	}
}

// ---------------------------------------------------------------- objects

GameObject &World::CreateObject(std::string name, Transform *parent, bool rectTransform)
{
	if (parent && parent->GetGameObject().finalized)
		parent = nullptr;
	std::unique_ptr<GameObject> owned(new GameObject());
	GameObject &object = *owned;
	object.name = std::move(name);
	object.creationIndex = ++lastCreationIndex;

	std::unique_ptr<Transform> transform = rectTransform ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
	object.kindsAdded |= transform->kinds;
	transform->gameObject = &object;
	transform->objectActive = &object.isActiveInHierarchy;
	transform->isTransform = true;
	transform->awoken = true;
	transform->started = true;
	transform->creationIndex = ++lastCreationIndex;
	object.transform = transform.get();
	// Most objects get one to three components besides the transform: room for them at once
	// saves the vector's regrowth on each.
	object.components.reserve(4);
	object.components.push_back(std::move(transform));
	if (parent)
		TreeEpoch::MovedAt(*parent);
	else
		TreeEpoch::MovedAt(*object.transform);

	if (parent)
	{
		GameObject &parentObject = parent->GetGameObject();
		object.transform->parent = parent;
		// Room for a few children at the first: most parents get more than one.
		if (parent->children.capacity() == 0)
			parent->children.reserve(4);
		parent->children.push_back(object.transform);
		object.sceneHandle = parentObject.sceneHandle;
		object.isActiveInHierarchy = parentObject.isActiveInHierarchy;
	}
	else
		object.sceneHandle = SceneForNewRoot();
	objects.push_back(std::move(owned));
	TreeEpoch::ShapeMovedAt(*object.transform);

	// A child made under a dying parent dies with it.
	if (parent && !parent->GetGameObject().IsAlive())
		Kill(object);
	return object;
}

int World::SceneForNewRoot()
{
	if (buildingScene != 0)
		return buildingScene;
	if (activeScene != 0)
		return activeScene;
	// Nothing is loaded: start an untitled scene, as a fresh engine would have.
	scenes.push_back({++lastSceneHandle, "Untitled"});
	activeScene = lastSceneHandle;
	return activeScene;
}

World::Entry World::EntryOf(Component &component)
{
	return {&component, component.HandleIndex(), component.HandleGeneration(), component.creationIndex, component.idle};
}

void World::RegisterComponent(Component &component)
{
	component.creationIndex = ++lastCreationIndex;
	if (!component.GetGameObject().IsAlive())
		Kill(component);
}

// Called wherever a component may have become active and enabled (RefreshEnabled sees every such
// change) and when it starts. Start, Update and LateUpdate of Component are empty: a component
// that keeps all three has nothing to run in those phases, and whether it counts as started is
// seen by no one.
void World::Enlist(Component &component)
{
	if (!component.started)
	{
		if (component.hasStart || component.hasUpdate || component.hasLateUpdate)
			Enlist(component, START_LIST);
		return;
	}
	if (component.hasUpdate)
		Enlist(component, UPDATE_LIST);
	if (component.hasLateUpdate)
		Enlist(component, LATE_UPDATE_LIST);
}

void World::Enlist(Component &component, HookList list)
{
	if (component.listed[list])
		return;
	component.listed[list] = true;
	BeforeListChange(list);
	std::vector<Entry> &entries = hookLists[list];
	const Entry entry = EntryOf(component);
	if (entries.empty() || entries.back().order < entry.order)
		entries.push_back(entry);
	else
		entries.insert(std::upper_bound(entries.begin(), entries.end(), entry,
						   [](const Entry &a, const Entry &b) { return a.order < b.order; }),
			entry);
}

void World::MarkIdle(Component &component)
{
	const auto mark = [&component](std::vector<Entry> &entries) {
		const auto at = std::lower_bound(entries.begin(), entries.end(), component.creationIndex,
			[](const Entry &e, std::uint64_t order) { return e.order < order; });
		if (at != entries.end() && at->order == component.creationIndex)
			at->idle = component.idle;
	};
	for (HookList list : {UPDATE_LIST, LATE_UPDATE_LIST})
		if (component.listed[list])
			mark(hookLists[list]);
	// A walk that reads its list in place was marked with it; one over a copy needs the copy marked.
	if (walkedEntries == &snapshot)
		mark(snapshot);
}

template <class Passes>
void World::BeginWalk(HookList list, Passes passes)
{
	walked = list;
	walkedEntries = &hookLists[list];
	std::vector<Entry> &entries = hookLists[list];
	if (listCheckedAt[list] == walkInputs)
		return;
	listCheckedAt[list] = walkInputs;
	// Read in place, and moved only once an earlier one has left: most sifts keep every entry.
	Entry *const data = entries.data();
	const std::size_t count = entries.size();
	std::size_t kept = 0;
	for (std::size_t i = 0; i < count; ++i)
	{
		const Entry &e = data[i];
		if (!e.Live())
			continue;
		if (!passes(*e.component))
		{
			e.component->listed[list] = false;
			continue;
		}
		if (kept != i)
			data[kept] = e;
		++kept;
	}
	if (kept != count)
		entries.resize(kept);
}

void World::AfterAttach(Component &component)
{
	if (!component.IsAlive())
		return;
	if (buildDepth > 0)
	{
		component.awaitingEnable = true;
		pendingAwake.push_back(EntryOf(component));
		return;
	}
	RunAwake(component);
	RefreshEnabled(component);
}

void World::RunAwake(Component &component)
{
	if (component.awoken || !component.IsAlive())
		return;
	++walkInputs;
	component.awoken = true;
	CallHook<&Component::Awake>(component, "Awake");
}

void World::EndBuild()
{
	if (--buildDepth > 0)
		return;
	// Awake for everything built, in creation order (hidden objects included).
	// Hooks run below may build again (a nested pass): each depth has its own buffers.
	const ScratchLease<BuildScratch> lease(buildScratch, buildPassDepth);
	BuildScratch &scratch = lease.set;
	std::vector<Entry> &built = scratch.built;
	built.swap(pendingAwake);
	for (const Entry &e : built)
		if (e.Live())
			RunAwake(*e.component);

	// Then OnEnable down each built tree: parents before children, in sibling order, trees in the
	// order the built objects first reach their roots. Only the branches that hold something built
	// are walked (a template made under a big canvas does not walk the whole canvas): the objects on
	// the way from each built object up to its root get this pass's mark.
	if (++lastBuildMark == 0)
	{
		for (const auto &object : objects)
			object->buildMark = 0;
		lastBuildMark = 1;
	}
	const std::uint32_t mark = lastBuildMark;
	std::vector<GameObject *> &roots = scratch.roots;
	for (const Entry &e : built)
	{
		if (!e.Live())
			continue;
		Transform *t = &e.component->GetGameObject().GetTransform();
		while (t->GetGameObject().buildMark != mark)
		{
			t->GetGameObject().buildMark = mark;
			Transform *parent = t->Parent();
			if (!parent || !parent->GetGameObject().IsAlive())
			{
				roots.push_back(&t->GetGameObject());
				break;
			}
			t = parent;
		}
	}
	std::vector<GameObject *> &order = scratch.order;
	std::vector<Transform *> &stack = scratch.stack;
	for (GameObject *root : roots)
	{
		stack.push_back(&root->GetTransform());
		while (!stack.empty())
		{
			Transform *t = stack.back();
			stack.pop_back();
			order.push_back(&t->GetGameObject());
			for (auto it = t->children.rbegin(); it != t->children.rend(); ++it)
				if ((*it)->GetGameObject().buildMark == mark)
					stack.push_back(*it);
		}
	}
	for (const Entry &e : built)
		if (e.Live())
			e.component->awaitingEnable = true;
	for (GameObject *object : order)
	{
		if (!object->IsAlive())
			continue;
		for (std::size_t i = 0; i < object->components.size(); ++i)
		{
			Component &component = *object->components[i];
			if (!component.awaitingEnable)
				continue;
			component.awaitingEnable = false;
			RefreshEnabled(component);
		}
	}
}

void World::RefreshEnabled(Component &component)
{
	++walkInputs;
	if (component.isTransform || component.finalized || !component.IsAlive() || !component.awoken ||
		component.awaitingEnable)
		return;
	const bool want = component.isEnabled && component.gameObject->isActiveInHierarchy;
	if (want)
		Enlist(component);
	if (want == component.hookEnabled)
		return;
	component.hookEnabled = want;
	if (want)
		CallHook<&Component::OnEnable>(component, "OnEnable");
	else
		CallHook<&Component::OnDisable>(component, "OnDisable");
}

// Recomputes activeInHierarchy below object, then sends OnEnable/OnDisable to every object whose
// value changed, parents before children.
void World::ActivityChanged(GameObject &object)
{
	// The hooks called below may show or hide more (a nested call): each depth has its own buffers.
	const ScratchLease<ActivityScratch> lease(activityScratch, activityDepth);
	ActivityScratch &scratch = lease.set;
	std::vector<GameObject *> &changed = scratch.changed;
	std::vector<Transform *> &stack = scratch.stack;
	stack.push_back(&object.GetTransform());
	while (!stack.empty())
	{
		Transform *t = stack.back();
		stack.pop_back();
		GameObject &o = t->GetGameObject();
		const Transform *parent = t->Parent();
		const bool active = o.isActiveSelf && (!parent || parent->GetGameObject().isActiveInHierarchy);
		if (active == o.isActiveInHierarchy && &o != &object)
			continue; // nothing changes below an unchanged object
		if (active != o.isActiveInHierarchy)
		{
			o.isActiveInHierarchy = active;
			changed.push_back(&o);
		}
		for (auto it = t->children.rbegin(); it != t->children.rend(); ++it)
			stack.push_back(*it);
	}
	// A transform has no hooks: its object's activity is all a walk reads of it, counted once here.
	if (!changed.empty())
		++walkInputs;
	for (GameObject *o : changed)
		for (std::size_t i = 0; i < o->components.size(); ++i)
			if (Component &component = *o->components[i]; !component.isTransform)
				RefreshEnabled(component);
	// Only the object itself can be the top of what was shown (nothing below an unchanged one changes).
	if (!changed.empty() && changed.front() == &object && object.isActiveInHierarchy && object.IsAlive())
		object.GetTransform().OnTransformChanged(Transform::Change::shown);
}

void World::SceneChanged(GameObject &object, int handle)
{
	// Nothing runs in the walk that could walk again: the kill walk's spare stack serves.
	std::vector<Transform *> stack = std::move(spareWalkStack);
	stack.clear();
	stack.push_back(&object.GetTransform());
	while (!stack.empty())
	{
		Transform *t = stack.back();
		stack.pop_back();
		t->GetGameObject().sceneHandle = handle;
		for (Transform *child : t->children)
			stack.push_back(child);
	}
	spareWalkStack = std::move(stack);
}

// ---------------------------------------------------------------- destruction

void World::Kill(GameObject &object)
{
	if (!object.IsAlive())
		return;
	++walkInputs;
	// The walk's stack is kept between calls (a routine stopped here may destroy more, so a nested
	// call takes a fresh one).
	std::vector<Transform *> stack = std::move(spareWalkStack);
	stack.clear();
	stack.push_back(&object.GetTransform());
	// What lies below each of the killed is gone too: each takes the stamp its ancestors get.
	TreeEpoch::ShapeMovedAt(object.GetTransform());
	const std::uint64_t shape = TreeEpoch::ShapeNow();
	bool holdsCanvas = false;
	while (!stack.empty())
	{
		Transform *t = stack.back();
		stack.pop_back();
		GameObject &o = t->GetGameObject();
		holdsCanvas = holdsCanvas || o.MayHaveKind(ComponentKind::Canvas);
		o.Kill();
		o.shapeEpoch = shape;
		for (auto &component : o.components)
		{
			component->Kill();
			routines.StopAll(*component);
		}
		for (Transform *child : t->children)
			stack.push_back(child);
	}
	spareWalkStack = std::move(stack);
	// A canvas's tree lies below its canvas: the killed are in one when a canvas is at or above the
	// root (MovedAt) or anywhere below it.
	if (holdsCanvas)
		TreeEpoch::Moved();
	else
		TreeEpoch::MovedAt(object.GetTransform());
	destroyQueue.push_back({&object, nullptr});
}

void World::Kill(Component &component)
{
	if (!component.IsAlive())
		return;
	++walkInputs;
	component.Kill();
	// Canvas trees keep only these kinds of component (and the objects, killed whole).
	constexpr auto KEPT = static_cast<std::uint16_t>(ComponentKind::Graphic) | static_cast<std::uint16_t>(ComponentKind::Canvas)
		| static_cast<std::uint16_t>(ComponentKind::CanvasGroup) | static_cast<std::uint16_t>(ComponentKind::Mask)
		| static_cast<std::uint16_t>(ComponentKind::RectMask2D) | static_cast<std::uint16_t>(ComponentKind::RectTransform);
	if (component.kinds & KEPT)
		TreeEpoch::MovedAt(component.GetTransform());
	TreeEpoch::ShapeMovedAt(component.GetTransform());
	routines.StopAll(component);
	destroyQueue.push_back({nullptr, &component});
}

void World::ScheduleDestroy(GameObject *object, Component *component, float delaySeconds)
{
	if (delaySeconds <= 0.0f)
	{
		if (object)
			Kill(*object);
		else
			Kill(*component);
		return;
	}
	const Object &target = object ? static_cast<const Object &>(*object) : *component;
	DelayedDestroy d;
	d.object = object;
	d.component = component;
	d.index = target.HandleIndex();
	d.generation = target.HandleGeneration();
	d.dueUs = clock.timeUs + static_cast<std::int64_t>(static_cast<double>(delaySeconds) * 1e6 + 0.5);
	delayedDestroys.push_back(d);
	delayedDueUs = std::min(delayedDueUs, d.dueUs);
}

void World::RunDelayedDestroys()
{
	// Nothing is due before the earliest (the ones gone meanwhile are dropped by FreeFinalized).
	if (clock.timeUs < delayedDueUs)
		return;
	// Kill may add entries; walk by index over the ones present now.
	const std::size_t count = delayedDestroys.size();
	for (std::size_t i = 0; i < count; ++i)
	{
		const DelayedDestroy d = delayedDestroys[i];
		if (!Object::IsHandleLive(d.index, d.generation) || d.dueUs > clock.timeUs)
			continue;
		if (d.object)
			Kill(*d.object);
		else
			Kill(*d.component);
	}
	std::erase_if(delayedDestroys, [this](const DelayedDestroy &d) {
		return !Object::IsHandleLive(d.index, d.generation) || d.dueUs <= clock.timeUs;
	});
	delayedDueUs = INT64_MAX;
	for (const DelayedDestroy &d : delayedDestroys)
		delayedDueUs = std::min(delayedDueUs, d.dueUs);
}

// OnDisable then OnDestroy for each component, children first.
void World::Finalize(GameObject &object)
{
	if (object.finalized)
		return;
	object.finalized = true;
	for (std::size_t i = 0; i < object.transform->children.size(); ++i)
		Finalize(object.transform->children[i]->GetGameObject());
	for (std::size_t i = 0; i < object.components.size(); ++i)
	{
		Component &component = *object.components[i];
		if (!component.finalized && component.hookEnabled)
		{
			component.hookEnabled = false;
			CallHook<&Component::OnDisable>(component, "OnDisable");
		}
	}
	for (std::size_t i = 0; i < object.components.size(); ++i)
		Finalize(*object.components[i]);
	// Children made by those hooks go too.
	for (std::size_t i = 0; i < object.transform->children.size(); ++i)
		Finalize(object.transform->children[i]->GetGameObject());
	finalizedObjects.push_back(&object);
	anyFinalized = true;
}

void World::Finalize(Component &component)
{
	if (component.finalized)
		return;
	if (component.hookEnabled)
	{
		component.hookEnabled = false;
		CallHook<&Component::OnDisable>(component, "OnDisable");
	}
	component.finalized = true;
	if (component.awoken && !component.isTransform)
		CallHook<&Component::OnDestroy>(component, "OnDestroy");
	routines.StopAll(component);
	if (!component.gameObject->finalized)
		objectsLosingComponents.push_back(component.gameObject);
	anyFinalized = true;
}

void World::FlushDestroys()
{
	// Hooks may destroy more; the queue is walked until it is empty.
	for (std::size_t i = 0; i < destroyQueue.size(); ++i)
	{
		const QueuedDestroy q = destroyQueue[i];
		if (q.object)
			Finalize(*q.object);
		else
			Finalize(*q.component);
	}
	destroyQueue.clear();
	FreeFinalized();
}

void World::FreeFinalized()
{
	if (!anyFinalized)
		return;
	anyFinalized = false;

	// Unlink finalized subtrees from their parents, and lone finalized components from their objects.
	// Only what was finalized since the last call is looked at, not every object of the world.
	// Taken out of the lists, which a destructor below may fill again (a nested pass), and handed
	// back empty at the end when nothing came meanwhile: their room serves the next frames.
	std::vector<GameObject *> goneObjects;
	goneObjects.swap(finalizedObjects);
	std::vector<GameObject *> thinned;
	thinned.swap(objectsLosingComponents);
	struct GiveBack
	{
		std::vector<GameObject *> &taken;
		std::vector<GameObject *> &list;
		~GiveBack()
		{
			taken.clear();
			if (list.empty())
				list.swap(taken);
		}
	} giveGone{goneObjects, finalizedObjects}, giveThinned{thinned, objectsLosingComponents};
	// Every finalized object is listed once in goneObjects, so when it holds as many as the world
	// does, everything goes (the world's end): no parent stays to unlink from, no object keeps a
	// component, and the objects go in one pass without a look at each.
	const bool everything = goneObjects.size() == objects.size();
	if (!everything)
		for (GameObject *object : goneObjects)
		{
			Transform *parent = object->transform->parent;
			if (parent && !parent->GetGameObject().finalized)
				std::erase(parent->children, object->transform);
		}
	// Only the dead go, and a canvas's kept tree never holds them: the kill that made them dead
	// moved its epoch when they were in one, and a tree worked out since passed over them.
	TreeEpoch::MovedOutsideCanvases();
	std::erase_if(destroyQueue, [](const QueuedDestroy &q) {
		return q.object ? q.object->finalized : q.component->finalized;
	});
	std::erase_if(delayedDestroys, [](const DelayedDestroy &d) { return !Object::IsHandleLive(d.index, d.generation); });
	const auto dead = [](const Entry &e) { return !e.Live() && e.component->finalized; };
	if (walked != HOOK_LIST_COUNT)
		BeforeListChange(walked); // destroyed at once from a hook
	for (std::vector<Entry> &entries : hookLists)
		std::erase_if(entries, dead);
	std::erase_if(pendingAwake, dead);
	if (everything)
	{
		// In creation order, as erase_if would.
		objects.clear();
		return;
	}
	for (GameObject *object : thinned)
		if (!object->finalized)
			std::erase_if(object->components, [](const std::unique_ptr<Component> &c) { return c->finalized; });
	if (!goneObjects.empty())
	{
		// The world's list is in creation order, so the walk starts at the earliest object that
		// goes (found by its creation number) rather than at the world's first: most objects that
		// go in a frame were made late, and the walk would read every object before them.
		std::uint64_t earliest = UINT64_MAX;
		for (const GameObject *object : goneObjects)
			earliest = std::min(earliest, object->creationIndex);
		const auto first = std::lower_bound(objects.begin(), objects.end(), earliest,
			[](const std::unique_ptr<GameObject> &o, std::uint64_t index) { return o->creationIndex < index; });
		objects.erase(std::remove_if(first, objects.end(), [](const std::unique_ptr<GameObject> &o) { return o->finalized; }),
			objects.end());
	}
}

void World::DestroyEverything()
{
	sceneRequests.clear();
	finalizedObjects.reserve(objects.size()); // all of them, in one allocation
	// The kill walk goes down the trees, where each object and component it reaches is a cache
	// miss it waits for; read ahead in list order, the memory arrives many lines at a time.
	for (const auto &object : objects)
		__builtin_prefetch(object.get());
	for (const auto &object : objects)
	{
		__builtin_prefetch(object->transform);
		__builtin_prefetch(object->components.data());
	}
	for (const auto &object : objects)
		for (const auto &component : object->components)
			__builtin_prefetch(component.get());
	// (A dead object is passed over before its transform is looked at: Kill would do nothing.)
	for (const auto &object : objects)
		if (object->IsAlive() && !object->transform->parent)
			Kill(*object);
	FlushDestroys();
	// Anything a last OnDestroy made.
	while (!objects.empty())
	{
		for (const auto &object : objects)
			if (object->IsAlive() && !object->transform->parent)
				Kill(*object);
		FlushDestroys();
	}
}

// ---------------------------------------------------------------- phases

bool World::Eligible(const Component &component) const
{
	return component.awoken && !component.awaitingEnable && component.isEnabled &&
		component.gameObject->isActiveInHierarchy;
}

void World::RunStart()
{
	BeginWalk(START_LIST, [this](const Component &c) { return !c.started && Eligible(c); });
	if (hookLists[START_LIST].empty())
	{
		walked = HOOK_LIST_COUNT;
		return;
	}
	for (std::size_t i = 0; i < walkedEntries->size(); ++i)
	{
		const Entry e = (*walkedEntries)[i];
		if (!e.Live() || e.component->started || !Eligible(*e.component))
			continue;
		++walkInputs;
		e.component->started = true;
		Enlist(*e.component);
		CallHook<&Component::Start>(*e.component, "Start");
	}
	walked = HOOK_LIST_COUNT;
	// Those enabled by these Starts stay for the next frame.
	std::erase_if(hookLists[START_LIST], [](const Entry &e) {
		if (!e.Live())
			return true;
		if (!e.component->started)
			return false;
		e.component->listed[START_LIST] = false;
		return true;
	});
}

void World::RunUpdate(bool late)
{
	BeginWalk(late ? LATE_UPDATE_LIST : UPDATE_LIST, [this](const Component &c) { return c.started && Eligible(c); });
	// One loop per hook, so the call in it is a bare virtual call.
	const auto walk = [this]<void (Component::*Hook)()>(const char *hookName) {
		// Every entry of a freshly sifted list passes; only once the walk's inputs have moved (a hook
		// enabled, hid, destroyed... something) must each be looked at again before its call. Any
		// change to the list moves them too (BeforeListChange), so until they move the list is
		// read in place with nothing looked at but the idle word.
		const std::uint64_t walkBeganAt = walkInputs;
		const Entry *base = walkedEntries->data();
		const Entry *at = base;
		const Entry *end = base + walkedEntries->size();
		for (; at != end; ++at)
		{
			if (at->idle)
				continue;
			CallHook<Hook>(*at->component, hookName);
			if (walkInputs != walkBeganAt) [[unlikely]]
			{
				++at;
				break;
			}
		}
		// A hook that changed the list first copied it: the copy holds the same entries at the
		// same places, so the walk goes on over it from the same place.
		for (; at != end; ++at)
		{
			if (const Entry *now = walkedEntries->data(); now != base)
			{
				at = now + (at - base);
				end = now + (end - base);
				base = now;
			}
			if (at->idle || !at->Live() || !Eligible(*at->component))
				continue;
			CallHook<Hook>(*at->component, hookName);
		}
	};
	if (late)
		walk.template operator()<&Component::LateUpdate>("LateUpdate");
	else
		walk.template operator()<&Component::Update>("Update");
	walked = HOOK_LIST_COUNT;
}

// ---------------------------------------------------------------- scenes

AsyncOperation World::RequestLoad(std::string registeredName, LoadSceneMode mode, std::function<void()> builder)
{
	AsyncOperation operation = AsyncOperation::Pending();
	sceneRequests.push_back({false, std::move(registeredName), mode, std::move(builder), operation});
	return operation;
}

AsyncOperation World::RequestUnload(std::string_view name)
{
	AsyncOperation operation = AsyncOperation::Pending();
	sceneRequests.push_back({true, std::string(name), LoadSceneMode::Single, nullptr, operation});
	return operation;
}

// Requests made during this phase (by a builder or a sceneLoaded handler) wait for the next frame.
void World::RunSceneRequests()
{
	if (sceneRequests.empty())
		return;
	std::vector<SceneRequest> requests;
	requests.swap(sceneRequests);
	for (SceneRequest &request : requests)
	{
		if (request.unload)
		{
			if (const Scene scene = FindScene(request.name); scene.IsValid())
				UnloadNow(scene.Handle());
		}
		else
			LoadNow(request.name, request.mode, request.builder);
		request.operation.Complete();
	}
}

Scene World::LoadNow(const std::string &registeredName, LoadSceneMode mode, const std::function<void()> &builder)
{
	if (mode == LoadSceneMode::Single)
		while (!scenes.empty())
			UnloadNow(scenes.front().handle);

	const int handle = ++lastSceneHandle;
	scenes.push_back({handle, registeredName});
	if (mode == LoadSceneMode::Single || activeScene == 0)
		activeScene = handle;

	const int outer = buildingScene;
	buildingScene = handle;
	{
		BuildScope scope;
		try
		{
			if (builder)
				builder();
		}
		catch (const std::exception &e)
		{
			Debug::LogError("Exception while building scene " + registeredName + ": " + e.what());
		}
	}
	buildingScene = outer;
	sceneLoaded.Invoke(Scene(handle), mode);
	return Scene(handle);
}

void World::UnloadNow(int handle)
{
	const auto it = std::find_if(scenes.begin(), scenes.end(), [handle](const SceneData &s) { return s.handle == handle; });
	if (it == scenes.end())
		return;
	for (GameObject *root : RootObjects(handle))
		Kill(*root);
	// Finalize this scene's objects now (other pending destroys keep their end-of-frame turn).
	for (const auto &object : objects)
		if (object->sceneHandle == handle && !object->transform->parent && !object->IsAlive())
			Finalize(*object);
	scenes.erase(std::find_if(scenes.begin(), scenes.end(), [handle](const SceneData &s) { return s.handle == handle; }));
	FreeFinalized();
	if (activeScene == handle)
		activeScene = scenes.empty() ? 0 : scenes.front().handle;
	sceneUnloaded.Invoke(Scene(handle));
}

bool World::SetActiveScene(Scene scene)
{
	if (scene.Handle() == PERSISTENT_SCENE || !IsSceneValid(scene.Handle()))
		return false;
	activeScene = scene.Handle();
	return true;
}

Scene World::FindScene(std::string_view name) const
{
	const std::string wanted = AsciiLower(name);
	for (const SceneData &scene : scenes)
		if (AsciiLower(scene.name) == wanted)
			return Scene(scene.handle);
	return Scene();
}

std::vector<Scene> World::LoadedScenes() const
{
	std::vector<Scene> out;
	for (const SceneData &scene : scenes)
		out.push_back(Scene(scene.handle));
	return out;
}

void World::MoveToScene(GameObject &root, Scene scene)
{
	if (root.GetTransform().Parent())
	{
		Debug::LogError("MoveToScene needs a root object: " + root.name);
		return;
	}
	if (!IsSceneValid(scene.Handle()))
	{
		Debug::LogError("MoveToScene: the scene is not loaded");
		return;
	}
	SceneChanged(root, scene.Handle());
}

void World::DontDestroyOnLoad(GameObject &object)
{
	SceneChanged(object.GetTransform().Root().GetGameObject(), PERSISTENT_SCENE);
}

bool World::IsSceneValid(int handle) const
{
	if (handle == PERSISTENT_SCENE)
		return true;
	return std::any_of(scenes.begin(), scenes.end(), [handle](const SceneData &s) { return s.handle == handle; });
}

std::string World::SceneName(int handle) const
{
	if (handle == PERSISTENT_SCENE)
		return "DontDestroyOnLoad";
	for (const SceneData &scene : scenes)
		if (scene.handle == handle)
			return scene.name;
	return {};
}

std::vector<GameObject *> World::RootObjects(int handle) const
{
	std::vector<GameObject *> out;
	for (const auto &object : objects)
		if (object->sceneHandle == handle && !object->transform->parent && object->IsAlive())
			out.push_back(object.get());
	return out;
}

std::size_t World::ObjectCount() const
{
	return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [](const auto &o) { return o->IsAlive(); }));
}

std::size_t World::ComponentCount() const
{
	std::size_t count = 0;
	for (const auto &object : objects)
		for (const auto &component : object->components)
			count += !component->isTransform && component->IsAlive() ? 1 : 0;
	return count;
}

} // namespace Engine
