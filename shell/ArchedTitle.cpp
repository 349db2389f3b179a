/*
 * Replaces a label's flat text with one text object per letter, placed along an arc. Start picks
 * the label and runs the build once; NewArchedTitle runs it on demand. The build empties the
 * label, so its text must be set again before another run.
 */
#include "shell/ArchedTitle.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rivo
{

namespace
{

// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> Letters(const std::string &text)
{
	std::vector<std::string> letters;
	for (std::size_t i = 0; i < text.size();)
	{
		const unsigned char lead = static_cast<unsigned char>(text[i]);
		// The lead byte gives the length: 0xC3 starts a 2-byte letter. A stray byte counts as 1,
		// so the loop always advances, and substr stops at the end of a cut-off text.
		const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
		letters.push_back(text.substr(i, length));
		i += length;
	}
	return letters;
}

} // namespace

void ArchedTitle::Start()
{
	if (!source.Get())
		if (Engine::Text *own = GetGameObject().GetComponent<Engine::Text>())
			source = *own;
	NewArchedTitle();
}

void ArchedTitle::NewArchedTitle()
{
	if (Engine::Text *label = source.Get())
		CreateArchedTitle(*label);
}

float ArchedTitle::NameAngle(int letters)
{
	// Longer names spread wider: 5 letters take 16 degrees, 6 to 10 take 25, and 11 or more take
	// 50.
	return letters > 10 ? 50.0f : letters > 5 ? 25.0f : 16.0f;
}

void ArchedTitle::CreateArchedTitle(Engine::Text &label)
{
	cardName = label.text();
	label.SetText("");
	name = Letters(cardName);
	// Angles grow from right to left, so the last letter must come first.
	std::reverse(name.begin(), name.end());
	const int n = static_cast<int>(name.size());
	characterCount = n;
	if (n == 0)
		return;
	nameAngle = NameAngle(n);
	angleBetweenCharacters = nameAngle / static_cast<float>(n);
	const float a = angleBetweenCharacters;
	const float size = label.settings.fontSize;
	for (int b = 0; b < n; ++b)
	{
		// Centres the letters on 90 degrees, the top of the circle. Four letters have a step of 16
		// / 4 = 4, so they sit at 84, 88, 92 and 96 degrees. Subtracting the radius from the
		// height below puts the top of the arc at the label's middle.
		const float theta = (-0.5f * a * static_cast<float>(n - 1) + 90 + a * static_cast<float>(b)) *
		                    std::numbers::pi_v<float> / 180;
		Engine::GameObject &letter = Engine::GameObject::Create("Character" + std::to_string(b), label.GetGameObject());
		// Placed from the middle of the label, which is its origin for a centred label.
		letter.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
		                                                  {radius * std::cos(theta), radius * std::sin(theta) - radius},
		                                                  {size * 1.2f, size * 1.4f});
		letter.GetTransform().SetLocalScale(Engine::Vector3(1, 1, 1));
		const std::string shown = name[static_cast<std::size_t>(b)];
		letter.AddComponent<Engine::Text>(
		    [&](Engine::Text &text)
		    {
			    text.settings.font = label.settings.font;
			    text.settings.fontSize = label.settings.fontSize;
			    text.settings.fontStyle = label.settings.fontStyle;
			    text.settings.alignment = Engine::TextAnchor::MiddleCenter;
			    text.settings.wrap = false;
			    text.color = label.color;
			    text.raycastTarget = false;
			    text.SetText(shown);
		    });
	}
}

} // namespace Rivo
