#pragma once

#include <string>

namespace Rivo
{

class LocalizationUtility;
class RelicHolder;
class RelicUI;

// The relic texts of the node screens. Each takes the key's text when the screen has a text lookup
// and the key is set, else the relic's own English text.
namespace NodeTexts
{

std::string RelicName(LocalizationUtility *lookup, const RelicHolder &relic);
// The chest's and the rewards' form: the passive text, then the active text after its label.
// Without a lookup, the passive text alone.
std::string RelicDescription(LocalizationUtility *lookup, const RelicHolder &relic);
// An event option's tooltip of the relic it gives.
std::string EventRelicInfo(LocalizationUtility *lookup, const RelicHolder &relic);
// An event option's tooltip of the relic it needs and the player lacks.
std::string RelicNeededInfo(LocalizationUtility *lookup, const RelicHolder &relic);
// Fills a relic view: the relic, its name and description (and their labels), its picture.
void ShowRelic(RelicUI &view, RelicHolder &relic, LocalizationUtility *lookup);

} // namespace NodeTexts

} // namespace Rivo
