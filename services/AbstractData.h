#pragma once

#include "services/QebJson.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace QEB {

// Free-form user data of achievements, challenges and items: a map from name to the JSON text of one
// value. On the wire it is an object whose member values are strings holding those texts, so the
// integer 3 under "wins" travels as "wins":"3".
class AbstractData
{
public:
	using Map = TextMap;

	// The value under the name read as a T; T's default (0, null) when the name is absent or holds
	// null. A stored text that is not JSON of a T throws QebJson::ReadError.
	template <class T>
	T getValue(const std::string &name) const;
	template <class T>
	void setValue(const std::string &name, const T &value);
	void removeValue(const std::string &name);
	void incrementValue(const std::string &name, int32_t amount = 1);
	void decrementValue(const std::string &name, int32_t amount = 1);

	// The map itself: the raw JSON texts by name, in insertion order.
	bool Contains(const std::string &name) const;
	// The stored JSON text, null when the name is absent or its value is null.
	Text GetText(const std::string &name) const;
	void SetText(const std::string &name, Text jsonText);
	std::size_t Size() const { return entries.size(); }
	bool Empty() const { return entries.empty(); }
	void Clear() { entries.clear(); }
	const Map &Entries() const { return entries; }
	Map::const_iterator begin() const { return entries.begin(); }
	Map::const_iterator end() const { return entries.end(); }

	bool operator==(const AbstractData &other) const { return entries == other.entries; }

	static AbstractData ReadJson(const QebJson::Json &json);
	QebJson::Json WriteJson() const;

private:
	Map entries;
};

template <class T>
T AbstractData::getValue(const std::string &name) const
{
	const Text text = GetText(name);
	T value{};
	if (text)
		QebJson::Read(QebJson::Parse(*text), value);
	return value;
}

template <class T>
void AbstractData::setValue(const std::string &name, const T &value)
{
	SetText(name, QebJson::Serialize(value));
}

} // namespace QEB
