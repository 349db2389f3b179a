#include "battle/CardMovement.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace Rivo
{

namespace
{

// As std::to_string gives it ("%f"), without the formatted print every dealt card paid for. A float
// times 1e6 is exact in a double (24 + 14 significant bits), so rounding that to a whole number the
// way printf rounds (to nearest, ties to even) gives printf's digits; to_chars does the rest.
void Append(std::string &text, float value)
{
	const double scaled = static_cast<double>(value) * 1e6;
	char digits[64];
	if (std::abs(scaled) < 1e15) // also false for NaN
	{
		const auto units = static_cast<std::uint64_t>(std::abs(std::nearbyint(scaled)));
		if (std::signbit(value))
			text += '-';
		const auto whole = std::to_chars(digits, digits + sizeof digits, units / 1000000);
		text.append(digits, whole.ptr);
		char fraction[7] = {'.', '0', '0', '0', '0', '0', '0'};
		for (std::uint64_t rest = units % 1000000, at = 6; rest != 0; rest /= 10, --at)
			fraction[at] = static_cast<char>('0' + rest % 10);
		text.append(fraction, sizeof fraction);
		return;
	}
	const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 6);
	text.append(digits, written.ec == std::errc() ? written.ptr : digits);
}

void AppendPosition(std::string &text, Engine::Vector3 v)
{
	text += '(';
	Append(text, v.x);
	text += ", ";
	Append(text, v.y);
	text += ", ";
	Append(text, v.z);
	text += ')';
}

} // namespace

std::string CardMovement::PositionText(Engine::Vector3 v)
{
	std::string text;
	AppendPosition(text, v);
	return text;
}

void CardMovement::DeckToHand(Engine::Vector3 finalPos)
{
	MoveCard(finalPos);
	ScaleCard(positiveScale);
	Post("Card_Deal_Play");
}

void CardMovement::DeckToHandadditional(Engine::Vector3 finalPos)
{
	MoveCard(finalPos);
	ScaleCard(addScale);
}

void CardMovement::HandToDiscard(Engine::Vector3, Engine::Vector3 finalPos)
{
	RotateCard();
	MoveCard(finalPos);
	ScaleCard(negativeScale);
}

void CardMovement::MoveCard(Engine::Vector3 finalPos)
{
	moveSoundHasTriggered = false;
	// Any position tween of this transform ends the one before it without its callback, so the
	// callback that runs belongs to the latest move. Capturing only this keeps the callback
	// within std::function's own storage (no allocation per move).
	arrival = finalPos;
	Engine::Tween::Move(GetTransform(), finalPos, movement.duration)
	    .SetEase(movement.ease)
	    .OnComplete(
	        [this]
	        {
		        // The tween has just written arrival as its end value; only the report is left.
		        if (!Engine::Debug::Heard(Engine::LogLevel::Info))
			        return;
		        std::string line;
		        line.reserve(96);
		        line += "Llegσ a la posiciσn final: ";
		        AppendPosition(line, arrival);
		        Engine::Debug::Log(line);
		        line.assign("Carta: ");
		        line += GetGameObject().name;
		        line += "Pos:";
		        AppendPosition(line, GetTransform().LocalPosition());
		        Engine::Debug::Log(line);
	        });
}

void CardMovement::MoveCardToPos(const Engine::Transform &position)
{
	MoveCard(position.Position());
}

void CardMovement::MoveCardToPresetPoint()
{
	Engine::Tween::Move(GetTransform(), movement.finalPosition, movement.duration).SetEase(movement.ease);
}

void CardMovement::MoveInstantly(Engine::Vector3 finalPos)
{
	if (!moveSoundHasTriggered)
	{
		Post("Card_Select_Play");
		moveSoundHasTriggered = true;
	}
	Engine::Tween::Move(GetTransform(), finalPos, 0);
}

void CardMovement::ScaleCard(const Movement &m)
{
	Engine::Tween::Scale(GetTransform(), m.finalPosition, m.duration).SetEase(movement.ease);
}

void CardMovement::Scale()
{
	ScaleCard(negativeScale);
}

void CardMovement::RotateCard()
{
	Engine::Tween::Rotate(GetTransform(), rotate.finalPosition, rotate.duration, Engine::RotateMode::FastBeyond360);
}

void CardMovement::Rotation(int)
{
	RotateCard();
}

void CardMovement::ScalePreview()
{
	if (!hoverSoundHasTriggered)
		Post("Card_Hover_Play");
	hoverSoundHasTriggered = true;
	const CardHook *hook = cardHook.Get();
	Engine::Transform &t = GetTransform();
	if (hook)
		Engine::Tween::Move(t, hook->highlight, previewScale.duration).SetEase(movement.ease);
	Engine::Tween::Rotate(t, Engine::Vector3(), previewScale.duration, Engine::RotateMode::Fast);
	Engine::Tween::Scale(t, previewScale.finalPosition, previewScale.duration).SetEase(movement.ease);
}

void CardMovement::Descale()
{
	hoverSoundHasTriggered = false;
	moveSoundHasTriggered = false;
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->attackSFXHasTriggered = false;
	const CardHook *hook = cardHook.Get();
	Engine::Transform &t = GetTransform();
	if (hook)
	{
		Engine::Tween::Move(t, hook->unhighlight, previewScale.duration).SetEase(movement.ease);
		Engine::Tween::Rotate(t, hook->lastRotation, previewScale.duration, Engine::RotateMode::Fast);
	}
	Engine::Tween::Scale(t, descale.finalPosition, descale.duration).SetEase(movement.ease);
	Post("Card_Return_Play");
}

void CardMovement::Path()
{
	Engine::Tween::Path(GetTransform(), path.waypoints, path.duration, path.type, path.mode, 10);
}

void CardMovement::Awake()
{
	// The view is on the same object; found here so moves made before the first frame see it.
	if (CardHook *hook = GetComponent<CardHook>())
		cardHook = *hook;
	movementTime = movement.duration;
}

void CardMovement::OnEnable()
{
	if (becameActive)
		return;
	becameActive = true;
	if (CardHook *hook = GetComponent<CardHook>())
		cardHook = *hook;
	movementTime = movement.duration;
	if (deck)
		Path();
}

void CardMovement::Post(const char *event)
{
	AudioManager::AM().PostEventAtLocation(event, GetGameObject());
}

} // namespace Rivo
