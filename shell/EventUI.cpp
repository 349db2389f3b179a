/*
 * Runs the choice on the event panel: AddButton makes each option and binds its press to
 * SetButton, which passes the option's number to the battle and then closes, keeps or refills the
 * panel by the eventFinish it finds there. While exitButton is set, a press closes the treasure
 * instead of choosing. The options list holds the buttons CleanOptions has to destroy.
 */
#include "shell/EventUI.h"

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "shell/EventOptions.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

namespace Rivo
{

void EventUI::SetButton(Engine::Button &button)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		return;
	// Tested before the option look-up, so an exit press needs neither an EventOptions number nor
	// a selected event.
	if (exitButton)
	{
		GetGameObject().SetActive(false);
		bm->CloseTreasure();
		exitButton = false;
		CleanOptions();
		return;
	}
	const EventOptions *number = button.GetGameObject().GetComponent<EventOptions>();
	if (!number || !bm->selectedEvent)
		return;
	bm->ActivateEventOption(number->eventOptionNumber);
	// The choice ends as the branch the option took asks.
	switch (bm->eventFinish)
	{
	case BattleManager::EventFinish::battle:
		CleanOptions();
		GetGameObject().SetActive(false);
		break;
	case BattleManager::EventFinish::stay:
		break;
	case BattleManager::EventFinish::exit:
	{
		// Cleared before CreateExitButton, because clearing afterwards would also destroy any
		// button that call adds to options.
		CleanOptions();
		const EventHolder::EventOption &o = bm->eventFinishOption;
		UIManager *hud = bm->userInterface.Get();
		LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
		bm->CreateExitButton(LocalizationUtility::Localize(lookup, o.specificResKey, o.specificResolution),
		                     LocalizationUtility::Localize(lookup, o.negativeResKey, o.negativeResolution));
		break;
	}
	}
}

void EventUI::CleanOptions()
{
	for (auto it = options.rbegin(); it != options.rend(); ++it)
		if (Engine::GameObject *option = it->Get())
			Engine::Destroy(*option);
	options.clear();
}

Engine::GameObject &EventUI::AddButton(const std::string &text)
{
	Engine::GameObject &made = buttonTemplate.IsSet() ? Engine::Instantiate(buttonTemplate, buttonParent.Get())
	                                                   : Engine::GameObject::Create("Option", buttonParent.Get());
	made.SetActive(true);
	if (Engine::Text *label = made.GetComponentInChildren<Engine::Text>())
		label->SetText(text);
	Engine::Button *button = made.GetComponent<Engine::Button>();
	if (!button)
		button = &made.AddComponent<Engine::Button>();
	// The handler keeps references, so a press that arrives after the panel or the button is gone
	// does nothing.
	const Engine::Ref<EventUI> panel(*this);
	const Engine::Ref<Engine::Button> bound(*button);
	button->onClick.Subscribe(
	    [panel, bound]
	    {
		    EventUI *ui = panel.Get();
		    Engine::Button *b = bound.Get();
		    if (ui && b)
			    ui->SetButton(*b);
	    });
	// A component added here starts with eventOptionNumber 0, so the caller must set the number or
	// the press picks option 0.
	if (!made.GetComponent<EventOptions>())
		made.AddComponent<EventOptions>();
	options.emplace_back(made);
	return made;
}

} // namespace Rivo
