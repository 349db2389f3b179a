#include "scenes/SpeechBubbleLayout.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"
#include "shell/TextAnim.h"

#include <array>
#include <string>

namespace Rivo
{

namespace
{

using SceneParts::Element;
using SceneParts::SpriteAt;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

const Color INK = *Color::Parse("#2A1A12");

// The keys' character part, by character - 1.
constexpr std::array<const char *, 2> CHARACTER_KEYS = {"Acc", "Hun"};

Engine::Image &Picture(GameObject &object, const Engine::Sprite *sprite, bool sliced)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = sprite;
		    image.type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
		    image.preserveAspect = !sliced;
		    image.raycastTarget = false;
	    });
}

struct Bubble
{
	Engine::Animator *animator = nullptr;
	TextAnim *text = nullptr;
	GameObject *panel = nullptr;
};

// One bubble: the root carries the state machine and the typewriter; its "Panel" child (the
// parchment, its tail and the line) is what the states show and hide.
Bubble MakeBubble(GameObject &canvas, const char *name, Vector2 anchor, Vector2 position, Vector2 size,
                  Vector2 tailPosition, float tailScaleX)
{
	GameObject &root = Element(canvas, name, anchor, {0.5f, 0.5f}, position, size);
	GameObject &panel = Element(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
	GameObject &tail = Element(panel, "Tail", {0.5f, 0}, {0.5f, 1}, tailPosition, {56, 56});
	Picture(tail, SpriteAt("Sprites/UI/Speech Tail"), false);
	tail.GetTransform().SetLocalScale(Engine::Vector3(tailScaleX, 1, 1));
	GameObject &parchment = Element(panel, "Parchment", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
	Picture(parchment, SpriteAt("Sprites/UI/Speech Bubble Sliced"), true);
	GameObject &lineArea = Element(panel, "Line", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x - 56, size.y - 36});
	Engine::Text &line = lineArea.AddComponent<Engine::Text>(
	    [](Engine::Text &t)
	    {
		    t.settings.font = "body";
		    t.settings.fontSize = 30;
		    t.settings.alignment = Engine::TextAnchor::MiddleCenter;
		    t.color = INK;
		    t.raycastTarget = false;
	    });
	Bubble bubble;
	bubble.animator = &root.AddComponent<Engine::Animator>(
	    [](Engine::Animator &a)
	    { a.controller = Engine::Resources::Load<Engine::AnimatorController>(SpeechBubbleLayout::ANIMATOR); });
	bubble.text = &root.AddComponent<TextAnim>(
	    [&](TextAnim &typewriter)
	    {
		    typewriter.texto = line;
		    typewriter.anim = *bubble.animator;
		    typewriter.fontSize = 30;
	    });
	bubble.panel = &panel;
	root.SetActive(false);
	return bubble;
}

} // namespace

DialogueManager &SpeechBubbleLayout::Build(GameObject &canvas, LocalizationUtility &localization)
{
	// Over the player's head, its tail pointing down at the character.
	const Bubble player = MakeBubble(canvas, "Player Bubble", {0, 0}, {460, 830}, {560, 150}, {-150, 8}, 1);
	// The speaker's portrait at the top, its bubble beside it; the portrait shows only with its bubble.
	// Clear of the character panel and the map control at the top left, in both screen shapes.
	const Bubble speaker = MakeBubble(canvas, "Portrait Bubble", {0, 1}, {1150, -200}, {760, 150}, {-320, 60}, -1);
	GameObject &portraitFrame = Element(*speaker.panel, "Speaker Portrait", {0, 0.5f}, {0.5f, 0.5f}, {-95, 0}, {150, 150});
	Picture(portraitFrame, SpriteAt("Sprites/UI/Portrait Frame"), false);
	GameObject &portraitArea = Element(portraitFrame, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104});
	Engine::Image &portrait = Picture(portraitArea, nullptr, false);
	// Off until a speaker's picture is set: an image without one is a white square.
	portrait.SetEnabled(false);

	GameObject &object = GameObject::Create("Dialogue Manager", canvas);
	return object.AddComponent<DialogueManager>(
	    [&](DialogueManager &dm)
	    {
		    dm.playerAnimDialog = *player.animator;
		    dm.portraitAnimDialog = *speaker.animator;
		    dm.textPlayer = *player.text;
		    dm.textPortrait = *speaker.text;
		    dm.localization = localization;
		    // The keys are the same every battle: made once, copied for each manager.
		    static const std::vector<DialogueManager::Dialogue> lines = Lines();
		    dm.dialogues = lines;
		    dm.portrait = portrait;
		    dm.characterPortraits = {"Sprites/Icons/Cards/oni", "Sprites/Icons/Enemies/hood"};
	    });
}

std::vector<DialogueManager::Dialogue> SpeechBubbleLayout::Lines()
{
	std::vector<DialogueManager::Dialogue> lines;
	for (const char *character : CHARACTER_KEYS)
	{
		DialogueManager::Dialogue dialogue;
		for (int i = 1; i <= REST_LINES; ++i)
			dialogue.restDialogues.push_back({"L_Dlg_Rest_" + std::string(character) + "_" + std::to_string(i)});
		for (int act = 1; act <= ACTS_WITH_INTRODUCTIONS; ++act)
		{
			DialogueManager::ActDialogue introduction;
			for (int i = 1; i <= INTRODUCTION_LINES; ++i)
				introduction.dialogues.push_back("L_Dlg_Act" + std::to_string(act) + "_" + character + "_" +
				                                 std::to_string(i));
			dialogue.actDialogues.push_back(introduction);
		}
		lines.push_back(dialogue);
	}
	return lines;
}

} // namespace Rivo
