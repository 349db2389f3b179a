#pragma once

#include "services/QebWebResponse.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace QEB {

// A text that may be null: the service tells an empty text from a missing one.
using Text = std::optional<std::string>;
// A text-to-text map that keeps its insertion order (maps go out as objects in that order).
using TextMap = nlohmann::ordered_map<std::string, Text>;

// One member of a record: its key on the wire and the field it fills. A converter, when given, reads
// (and, if it can, writes) the member in place of the generic rules.
template <class Owner, class Member, class Converter = void>
struct QebField
{
	const char *key;
	Member Owner::*member;
};

template <class Owner, class Member>
constexpr QebField<Owner, Member> Field(const char *key, Member Owner::*member)
{
	return {key, member};
}

template <class Converter, class Owner, class Member>
constexpr QebField<Owner, Member, Converter> ConvertedField(const char *key, Member Owner::*member)
{
	return {key, member};
}

// A record type lists its members once, in declaration order, with a static Fields() table.
template <class T>
concept QebRecord = requires { T::Fields(); };

// Reading and writing of the service's JSON. Writing keeps declaration order and writes an empty
// value as null; reading matches keys without regard to case, ignores unknown members and leaves a
// field without a member at its default, so an absent member and a null one stay different.
class QebJson
{
public:
	using Json = nlohmann::ordered_json;

	// Any failure to read an answer: not JSON, wrong shape, or a converter's refusal.
	class ReadError : public std::runtime_error
	{
	public:
		using std::runtime_error::runtime_error;
	};
	// Writing a member whose converter cannot write.
	class NotImplemented : public std::logic_error
	{
	public:
		using std::logic_error::logic_error;
	};

	// Answers nested deeper than this are refused as unreadable rather than read: copying or writing
	// such a value recurses once per level.
	static constexpr std::size_t MAX_DEPTH = 512;

	static Json Parse(std::string_view text);
	// The answer's body; an undecodable body fails like a text that is not JSON.
	static Json Parse(const QebWebResponse &answer);
	// Compact text, UTF-8 kept as it is.
	static std::string Dump(const Json &json);
	// The member with exactly this key, else the first whose key matches without regard to case.
	static const Json *FindMember(const Json &object, std::string_view key);

	template <class T>
	static T Deserialize(std::string_view text)
	{
		T value{};
		Read(Parse(text), value);
		return value;
	}
	template <class T>
	static T Deserialize(const QebWebResponse &answer)
	{
		T value{};
		Read(Parse(answer), value);
		return value;
	}
	template <class T>
	static void Populate(std::string_view text, T &value)
	{
		Read(Parse(text), value);
	}
	template <class T>
	static void Populate(const QebWebResponse &answer, T &value)
	{
		Read(Parse(answer), value);
	}
	template <class T>
	static std::string Serialize(const T &value)
	{
		return Dump(Write(value));
	}

	template <class T>
	static void Read(const Json &json, T &out);
	template <class T>
	static Json Write(const T &value);

private:
	static void ReadScalar(const Json &json, bool &out);
	static void ReadScalar(const Json &json, int32_t &out);
	static void ReadScalar(const Json &json, int64_t &out);
	static void ReadScalar(const Json &json, double &out);
	static void ReadScalar(const Json &json, std::string &out);
	[[noreturn]] static void Fail(const std::string &expected, const Json &json);

	template <class T>
	struct IsOptional : std::false_type
	{
	};
	template <class T>
	struct IsOptional<std::optional<T>> : std::true_type
	{
	};
	template <class T>
	struct IsVector : std::false_type
	{
	};
	template <class T>
	struct IsVector<std::vector<T>> : std::true_type
	{
	};
	template <class T>
	struct IsMap : std::false_type
	{
	};
	template <class V>
	struct IsMap<nlohmann::ordered_map<std::string, V>> : std::true_type
	{
	};

	// Target is the record being read; Owner may be a base of it.
	template <class Target, class Owner, class Member, class Converter>
	static void ReadField(const Json &object, Target &owner, const QebField<Owner, Member, Converter> &field)
	{
		const Json *member = FindMember(object, field.key);
		if (!member)
			return;
		if constexpr (std::is_void_v<Converter>)
			Read(*member, owner.*(field.member));
		else
			owner.*(field.member) = Converter::ReadJson(*member);
	}

	template <class Target, class Owner, class Member, class Converter>
	static void WriteField(Json &object, const Target &owner, const QebField<Owner, Member, Converter> &field)
	{
		const Member &value = owner.*(field.member);
		if constexpr (std::is_void_v<Converter>)
			object[field.key] = Write(value);
		else if (!value)
			object[field.key] = nullptr; // an empty member never reaches its converter
		else if (Converter::CanWrite())
			object[field.key] = Converter::WriteJson(value);
		else
			object[field.key] = Write(value);
	}
};

template <class T>
void QebJson::Read(const Json &json, T &out)
{
	if constexpr (std::is_same_v<T, Json>)
		out = json;
	else if constexpr (IsOptional<T>::value)
	{
		if (json.is_null())
			out.reset();
		else
		{
			typename T::value_type value{};
			Read(json, value);
			out = std::move(value);
		}
	}
	else if constexpr (IsVector<T>::value)
	{
		if (!json.is_array())
			Fail("an array", json);
		T list;
		list.reserve(json.size());
		for (const Json &element : json)
		{
			typename T::value_type value{};
			Read(element, value);
			list.push_back(std::move(value));
		}
		out = std::move(list);
	}
	else if constexpr (IsMap<T>::value)
	{
		if (!json.is_object())
			Fail("an object", json);
		T map;
		for (const auto &[key, element] : json.items())
		{
			typename T::mapped_type value{};
			Read(element, value);
			map[key] = std::move(value);
		}
		out = std::move(map);
	}
	else if constexpr (QebRecord<T>)
	{
		if (!json.is_object())
			Fail("an object", json);
		std::apply([&](const auto &...field) { (ReadField(json, out, field), ...); }, T::Fields());
	}
	else if constexpr (requires { T::ReadJson(json); })
		out = T::ReadJson(json);
	else
	{
		// A null for a plain value keeps its default rather than failing the whole answer.
		if (json.is_null())
			return;
		ReadScalar(json, out);
	}
}

template <class T>
QebJson::Json QebJson::Write(const T &value)
{
	if constexpr (std::is_same_v<T, Json>)
		return value;
	else if constexpr (IsOptional<T>::value)
		return value ? Write(*value) : Json(nullptr);
	else if constexpr (IsVector<T>::value)
	{
		Json array = Json::array();
		for (const auto &element : value)
			array.push_back(Write(element));
		return array;
	}
	else if constexpr (IsMap<T>::value)
	{
		Json object = Json::object();
		for (const auto &[key, element] : value)
			object[key] = Write(element);
		return object;
	}
	else if constexpr (QebRecord<T>)
	{
		Json object = Json::object();
		std::apply([&](const auto &...field) { (WriteField(object, value, field), ...); }, T::Fields());
		return object;
	}
	else if constexpr (requires { value.WriteJson(); })
		return value.WriteJson();
	else
		return Json(value);
}

} // namespace QEB
