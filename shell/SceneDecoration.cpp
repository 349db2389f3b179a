/*
 * Moves and animates scenery, and connects animation events to effects and cinematics. The wind,
 * follow and parallax components work each frame from their public fields and do nothing for a
 * reference that is empty. CinematicController shows an animation after a delay, and OnStopMessage
 * reports completed passes back to it through onAnimationEnded. ParalaxHolder hands out offsets
 * and targets, which each ParalaxObject then turns into its own x position.
 */
#include "shell/SceneDecoration.h"

#include "battle/BattleManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"

#include <algorithm>

namespace Rivo
{

// The value is written again each frame, so a change to windSpeed takes effect at the next Update.
void WindController::Update()
{
	for (Engine::Material *material : materials)
		if (material)
			material->SetFloat("_WindSpeed", windSpeed);
}

void WindStrenght::Update()
{
	for (Engine::Material *material : materials)
		if (material)
		{
			material->SetFloat("_WindStrenght", windStrenght);
			material->SetFloat("_WindSpeed", windSpeed);
		}
}

void objectToFollow::Update()
{
	if (const Engine::Transform *followed = followObject.Get())
		GetTransform().SetPosition(followed->Position());
}

void FollowCameraLimit::Start()
{
	if (Engine::Camera *camera = Engine::Camera::main())
		cam = camera->GetTransform();
}

void FollowCameraLimit::LateUpdate()
{
	const Engine::Transform *camera = cam.Get();
	if (!camera)
		return;
	Engine::Transform &t = GetTransform();
	const Engine::Transform *parent = t.Parent();
	// The limits apply in the parent's space, so the camera's world position is converted first;
	// without a parent both spaces are the same.
	Engine::Vector3 local = parent ? parent->InverseTransformPoint(camera->Position()) : camera->Position();
	// The limits must not be negative, since std::clamp needs a lower bound that is not above the
	// upper one.
	local.x = std::clamp(local.x, -limits.x, limits.x);
	local.y = std::clamp(local.y, -limits.y, limits.y);
	local.z = 0;
	// Covers three times the frame time as a share of the remaining way: a frame of 0.02 s moves 6
	// percent. The cap at 1 keeps a frame longer than a third of a second from overshooting.
	const float share = std::min(Engine::Time::deltaTime() * 3, 1.0f);
	t.SetLocalPosition(t.LocalPosition() + (local - t.LocalPosition()) * share);
}

void AnimationEventList::TriggerEvent(int i)
{
	if (i >= 0 && static_cast<std::size_t>(i) < events.size())
		events[static_cast<std::size_t>(i)].Invoke();
}

void VFXCharacterEvent::PlayParticle(int i)
{
	if (i >= 0 && static_cast<std::size_t>(i) < Particles.size())
		Particles[static_cast<std::size_t>(i)].Invoke();
}

void VFXCharacterEvent::Enrage()
{
	if (BattleManager *battle = BattleManager::singleton.Get())
		battle->ActivateEnrageDayTime();
}

void CinematicController::Awake()
{
	singleton = *this;
	Engine::SetActive(parentObj, false);
}

void CinematicController::PlayAnimation(int i, float delay)
{
	StartRoutine(Play(i, delay));
}

// Objects carrying OnStopMessage are switched off before the wait, so an earlier animation does
// not stay up during the delay. An index outside the list still shows parentObj, with no animation
// switched on.
Engine::Routine CinematicController::Play(int i, float delay)
{
	for (OnStopMessage *stop : GetGameObject().GetComponentsInChildren<OnStopMessage>())
		stop->GetGameObject().SetActive(false);
	co_await Engine::Wait(delay);
	if (i >= 0 && static_cast<std::size_t>(i) < animations.size())
		Engine::SetActive(animations[static_cast<std::size_t>(i)], true);
	Engine::SetActive(parentObj, true);
}

void OnStopMessage::Start()
{
	Engine::SkeletonAnimation *skeleton = GetGameObject().GetComponent<Engine::SkeletonAnimation>();
	if (!skeleton)
		return;
	// The handler holds a reference instead of a plain pointer and checks it on each completion,
	// so it does nothing once the object is gone. The cinematic is looked up at that moment too.
	const Engine::Ref<Engine::GameObject> self(GetGameObject());
	skeleton->onComplete.Subscribe(
	    [self](std::string_view)
	    {
		    if (const Engine::GameObject *object = self.Get())
			    if (CinematicController *cinematic = object->GetComponentInParent<CinematicController>())
				    cinematic->onAnimationEnded.Invoke();
	    });
}

namespace Utilities
{

void ParalaxHolder::Awake()
{
	Distribute();
}

// updateAllObjects works as a one-shot request: setting it spreads the offsets once more, then it
// clears itself.
void ParalaxHolder::Update()
{
	if (!updateAllObjects)
		return;
	Distribute();
	updateAllObjects = false;
}

void ParalaxHolder::SetAmount(ParalaxObject &obj, float amount) const
{
	obj.offset = offsetMultiplier * amount;
}

void ParalaxHolder::Distribute()
{
	std::vector<ParalaxObject *> objects = GetGameObject().GetComponentsInChildren<ParalaxObject>();
	if (objects.empty())
		return;
	if (reverseOrder)
		std::reverse(objects.begin(), objects.end());
	// With maxOffset 1 and four objects the step is 0.25, giving amounts 0.25, 0.5, 0.75 and 1.
	// SetAmount scales them by offsetMultiplier, so at 0.1 the offsets run from 0.025 to 0.1.
	const float step = maxOffset / static_cast<float>(objects.size());
	for (std::size_t k = 0; k < objects.size(); ++k)
	{
		ParalaxObject &object = *objects[k];
		object.target = target;
		object.multiplyOffset = multiplyOffset;
		// The curve is read at hundredths of its time, as authored.
		const float amount = useCurve ? paralaxCurve.Evaluate(0.01f * static_cast<float>(k))
		                              : step * static_cast<float>(k + 1);
		SetAmount(object, amount);
	}
}

void ParalaxObject::Start()
{
	mTransform = GetTransform();
}

void ParalaxObject::Update()
{
	const Engine::Transform *followed = target.Get();
	Engine::Transform *own = mTransform.Get();
	if (!followed || !own)
		return;
	const float tx = followed->Position().x;
	// An offset of 0 would divide by zero below, so it is replaced for good by 0.1.
	if (offset == 0)
		offset = 0.1f;
	Engine::Vector3 position = own->Position();
	// With the target at x 5 and an offset of 0.1, multiplying gives -0.5 and dividing gives -50.
	// A larger offset therefore means more movement in one mode and less in the other.
	position.x = multiplyOffset ? -tx * offset : -tx / offset;
	own->SetPosition(position);
}

} // namespace Utilities

} // namespace Rivo
