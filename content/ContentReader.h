#pragma once

#include "content/EnumTable.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Rivo
{

class ContentReader;

// A plain record nested in a content asset reads itself with `bool Read(ContentReader &)`;
// returning false leaves that record out of its list (the rest of the asset still loads).
template <class T>
concept ContentRecord = requires(T &record, ContentReader &reader)
{
	{
		record.Read(reader)
		} -> std::same_as<bool>;
};

template <class E>
concept ContentEnum = std::is_enum_v<E> && requires
{
	EnumNames<E>::names;
};

// Reads the fields of one content record from its JSON object, key by key. A missing key leaves
// the field at its default; a value of the wrong kind is reported, naming the field, and also
// leaves the default. Finish() reports each key that no Read asked for, so a misspelt field does
// not pass silently.
//
// Values: whole numbers (a text holding one is accepted), numbers, true/false, texts, enumeration
// values by name or number, resource paths for references (confined to the resource root), lists
// of any of these, and nested records (JSON objects).
class ContentReader
{
public:
	// prefix names this object inside its asset in reports ("effects[2]"); empty at the top.
	// parent is the reader of the enclosing object, for a nested record.
	ContentReader(const nlohmann::json &json, Engine::AssetReport &report, std::string prefix = {},
	              ContentReader *parent = nullptr);

	// Reads the key into out when present. False when the key was present but its value was bad
	// (already reported).
	template <class T> bool Read(std::string_view key, T &out);
	bool Has(std::string_view key) const;
	// Marks a key as read without reading it (its value is not usable once another field failed).
	void Skip(std::string_view key);

	// Reports a problem of a field of this object (the key, without the prefix).
	void Bad(std::string_view key, std::string_view reason);
	// Whether this reader (or a reader nested in it) has reported a problem.
	bool HasFailed() const { return failed; }
	// Leaves the whole asset out, not only this record, for a fault that would make the asset act
	// wrongly without it (an effect line of unknown kind: a damage card without its damage line
	// is worse than no card). Why says what the asset would lack; the asset's load reports it once.
	void LeaveOutAsset(std::string why);
	// The reason the asset is left out, empty when it is not.
	const std::string &LeftOutBecause() const;
	// Reports every key not read, except the asset's "type". Call once, after the last Read.
	void Finish();

	Engine::AssetReport &Report() { return report; }
	// The report name of a key of this object.
	std::string FieldName(std::string_view key) const;

	// Single values; each reports under field and returns false when the value is unusable.
	bool Parse(const nlohmann::json &value, bool &out, const std::string &field);
	bool Parse(const nlohmann::json &value, std::int32_t &out, const std::string &field);
	bool Parse(const nlohmann::json &value, float &out, const std::string &field);
	bool Parse(const nlohmann::json &value, std::string &out, const std::string &field);
	template <ContentEnum E> bool Parse(const nlohmann::json &value, E &out, const std::string &field);
	template <class T>
	bool Parse(const nlohmann::json &value, Engine::AssetRef<T> &out, const std::string &field);
	template <class T> bool Parse(const nlohmann::json &value, std::vector<T> &out, const std::string &field);
	template <ContentRecord T> bool Parse(const nlohmann::json &value, T &out, const std::string &field);

private:
	bool ParsePath(const nlohmann::json &value, std::string &out, const std::string &field);
	void ReportAt(const std::string &field, std::string_view reason);

	const nlohmann::json &json;
	Engine::AssetReport &report;
	std::string prefix;
	ContentReader *parent;
	std::string leftOutBecause; // kept by the top reader
	std::set<std::string, std::less<>> used;
	bool failed = false;
};

// The asset name of a resource path: its last part ("Attack" for "Attributes/CardTypes/Attack").
std::string_view AssetNameOf(std::string_view path);

// A bounded quote of a value or text for a report: however large the bad value, a report shows
// only its first characters.
std::string Excerpt(const nlohmann::json &value);
std::string ExcerptText(std::string_view text);

// Loads an asset that reads itself with `bool Read(ContentReader &)`: the shared body of every
// content asset's Load.
template <ContentRecord T>
bool LoadContentAsset(T &asset, const nlohmann::json &json, Engine::AssetReport &report)
{
	ContentReader reader(json, report);
	const bool kept = asset.Read(reader);
	reader.Finish();
	if (!reader.LeftOutBecause().empty())
	{
		report.Bad("", "left out: " + reader.LeftOutBecause());
		return false;
	}
	return kept;
}

template <class T> bool ContentReader::Read(std::string_view key, T &out)
{
	if (!json.is_object())
		return true;
	const auto found = json.find(key);
	if (found == json.end())
		return true;
	used.emplace(key);
	return Parse(*found, out, FieldName(key));
}

template <ContentEnum E>
bool ContentReader::Parse(const nlohmann::json &value, E &out, const std::string &field)
{
	if (value.is_string())
	{
		const std::string &name = value.get_ref<const std::string &>();
		if (const auto parsed = EnumFromName<E>(name))
		{
			out = *parsed;
			return true;
		}
		ReportAt(field, "unknown " + std::string(EnumTypeName<E>()) + " \"" + ExcerptText(name) + "\"");
		return false;
	}
	if (value.is_number_integer())
	{
		if (const auto parsed = EnumFromNumber<E>(value.get<long long>()))
		{
			out = *parsed;
			return true;
		}
		ReportAt(field, std::string(EnumTypeName<E>()) + " has no value " + Excerpt(value));
		return false;
	}
	ReportAt(field, "expected a " + std::string(EnumTypeName<E>()) + " name or number, got " + Excerpt(value));
	return false;
}

template <class T>
bool ContentReader::Parse(const nlohmann::json &value, Engine::AssetRef<T> &out, const std::string &field)
{
	std::string path;
	if (!ParsePath(value, path, field))
		return false;
	out = Engine::AssetRef<T>(std::move(path));
	return true;
}

template <class T>
bool ContentReader::Parse(const nlohmann::json &value, std::vector<T> &out, const std::string &field)
{
	if (!value.is_array())
	{
		ReportAt(field, "expected a list, got " + Excerpt(value));
		return false;
	}
	out.clear();
	out.reserve(value.size());
	for (std::size_t i = 0; i < value.size(); ++i)
	{
		T element{};
		// A bad element is reported and left out; the rest of the list stays.
		if (Parse(value[i], element, field + "[" + std::to_string(i) + "]"))
			out.push_back(std::move(element));
	}
	return true;
}

template <ContentRecord T>
bool ContentReader::Parse(const nlohmann::json &value, T &out, const std::string &field)
{
	if (!value.is_object())
	{
		ReportAt(field, "expected an object, got " + Excerpt(value));
		return false;
	}
	ContentReader nested(value, report, field, this);
	const bool kept = out.Read(nested);
	nested.Finish();
	if (nested.failed)
		failed = true;
	return kept;
}

} // namespace Rivo
