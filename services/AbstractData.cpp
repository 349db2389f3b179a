/*
 * Keeps each value as JSON text in one map. The counters go through the typed getValue and
 * setValue, which parse and serialize, while GetText and SetText handle the stored text directly.
 */
#include "services/AbstractData.h"

namespace QEB {

void AbstractData::removeValue(const std::string &name)
{
	entries.erase(name);
}

void AbstractData::incrementValue(const std::string &name, int32_t amount)
{
	// Wrap like the service's 32-bit counters rather than overflow.
	const auto sum = static_cast<uint32_t>(getValue<int32_t>(name)) + static_cast<uint32_t>(amount);
	setValue(name, static_cast<int32_t>(sum));
}

void AbstractData::decrementValue(const std::string &name, int32_t amount)
{
	// Unsigned arithmetic wraps here too. An absent name counts as 0, so taking 1 stores -1;
	// taking 1 from -2147483648 stores 2147483647.
	const auto difference = static_cast<uint32_t>(getValue<int32_t>(name)) - static_cast<uint32_t>(amount);
	setValue(name, static_cast<int32_t>(difference));
}

bool AbstractData::Contains(const std::string &name) const
{
	return entries.find(name) != entries.end();
}

Text AbstractData::GetText(const std::string &name) const
{
	const auto it = entries.find(name);
	return it == entries.end() ? Text() : it->second;
}

void AbstractData::SetText(const std::string &name, Text jsonText)
{
	entries[name] = std::move(jsonText);
}

AbstractData AbstractData::ReadJson(const QebJson::Json &json)
{
	AbstractData data;
	QebJson::Read(json, data.entries);
	return data;
}

QebJson::Json AbstractData::WriteJson() const
{
	return QebJson::Write(entries);
}

} // namespace QEB
