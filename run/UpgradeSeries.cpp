#include "run/UpgradeSeries.h"

#include "combat/CombatMath.h"
#include "content/CardBase.h"
#include "engine/Resources.h"

#include <cmath>

namespace Rivo
{

namespace
{

// Steps beyond the first are definitions made here, kept under their own root so that no
// folder of cards (reward pools, the upgrade folder) ever lists them.
constexpr const char *SERIES_ROOT = "Upgrade Series/";

} // namespace

float UpgradeSeries::LinearInterpolate(const std::vector<float> &values, int n)
{
	if (n <= 0)
		return 0;
	const float a = values.empty() ? 0.0f : values[0];
	const float c = values.size() > 2 ? values[2] : 0.0f;
	return a + (c - a) * 0.5f * static_cast<float>(n - 1);
}

std::string UpgradeSeries::StepName(const std::string &name, int n)
{
	return name.substr(0, name.find('+')) + " + " + std::to_string(n);
}

std::string UpgradeSeries::StepDescription(int value)
{
	return "Deal /$" + std::to_string(value) + "/ Damage per bleeding on target";
}

std::shared_ptr<CardBase> UpgradeSeries::Step(const CardBase &improved, int n)
{
	std::shared_ptr<CardBase> step = Engine::Resources::Clone(improved);
	step->resourcePath.clear();
	// The improved card is authored as the first step; every later one takes the curve's value.
	if (n != improved.actualUpgrade)
	{
		const int value = CombatMath::Trunc(LinearInterpolate(improved.initialValues, n));
		if (!step->effects.empty())
			step->effects.front().value = value;
		step->cardDesc = StepDescription(value);
	}
	step->actualUpgrade = n;
	step->cardName = StepName(improved.cardName, n);

	// The next step as a definition of its own, so the card's improved card reads as usual (the
	// zoom's preview, the rest's upgrade).
	auto next = std::make_unique<CardBase>(improved);
	const int nextValue = CombatMath::Trunc(LinearInterpolate(improved.initialValues, n + 1));
	if (!next->effects.empty())
		next->effects.front().value = nextValue;
	next->cardDesc = StepDescription(nextValue);
	next->actualUpgrade = n + 1;
	next->improvedCard = Engine::AssetRef<CardBase>();
	const std::string path = NextStepPath(improved, n + 1);
	next->resourcePath = path;
	Engine::Resources::Add(path, std::move(next));
	step->improvedCard = Engine::AssetRef<CardBase>(path);
	return step;
}

std::shared_ptr<CardBase> UpgradeSeries::Upgrade(const CardBase &card)
{
	const CardBase *improved = card.improvedCard.Get();
	if (!improved)
		return nullptr;
	if (!improved->unlimitedUpgrade)
		return Engine::Resources::Clone(*improved);
	// A base card's improved card is the first step; a step's improved card is the next one.
	return Step(*improved, improved->actualUpgrade);
}

std::string UpgradeSeries::NextStepPath(const CardBase &improved, int n)
{
	// Keyed by the series' name, the same for every step; a '/' would open a folder.
	std::string key = improved.cardName.substr(0, improved.cardName.find('+'));
	for (char &c : key)
		if (c == '/' || c == '\\')
			c = '_';
	if (key.empty())
		key = "_";
	return SERIES_ROOT + key + "/" + std::to_string(n);
}

} // namespace Rivo
