#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Engine {

// One field of a plain record: its JSON key and the member it maps to.
template <class Record, class Member>
struct JsonField
{
	const char *key;
	Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> Field(const char *key, Member Record::*member)
{
	return {key, member};
}

// A plain record lists its fields once, in declaration order, and Json reads and writes it:
//
//     struct Profile
//     {
//         int level = 1;
//         std::vector<std::string> cards;
//         static auto JsonFields()
//         {
//             return std::make_tuple(Engine::Field("level", &Profile::level), Engine::Field("cards", &Profile::cards));
//         }
//     };
//
// Members may be bool, int, 64-bit ints, float, double, std::string, enums (as numbers),
// std::vector and std::map<std::string, ...> of those, std::optional, and other such records.
template <class T>
concept JsonRecord = requires { T::JsonFields(); };

// Records as JSON text. The writer puts a record on one line with keys in declaration order and
// numbers in culture-invariant form (floats shortest round-trip, whole numbers without decimals).
// The reader is tolerant: a missing key keeps the field's default, unknown keys are ignored,
// ints and floats are accepted for each other (a float for an int truncates), and a value of the
// wrong kind keeps the default.
class Json
{
public:
	using Value = nlohmann::ordered_json;

	template <class T>
	static std::string Write(const T &record)
	{
		return Dump(ToValue(record));
	}
	// False (and the record untouched) when the text is not a JSON object.
	template <class T>
	static bool Read(std::string_view text, T &record)
	{
		const std::optional<nlohmann::json> parsed = Parse(text);
		if (!parsed || !parsed->is_object())
			return false;
		FromValue(*parsed, record);
		return true;
	}

	// One line, no spaces; numbers as described above.
	static std::string Dump(const Value &value);
	static std::string Dump(const nlohmann::json &value);
	// Empty on malformed text (never throws).
	static std::optional<nlohmann::json> Parse(std::string_view text);

	template <class T>
	static Value ToValue(const T &value);
	template <class T>
	static void FromValue(const nlohmann::json &json, T &out);

private:
	// A float stored so that Dump prints its shortest form.
	static Value FloatValue(float value);
	static Value DoubleValue(double value);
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
	template <class T>
	struct IsMap<std::map<std::string, T>> : std::true_type
	{
	};
	template <class T>
	struct IsOptional : std::false_type
	{
	};
	template <class T>
	struct IsOptional<std::optional<T>> : std::true_type
	{
	};
};

template <class T>
Json::Value Json::ToValue(const T &value)
{
	if constexpr (JsonRecord<T>)
	{
		Value out = Value::object();
		std::apply([&](const auto &...field) { ((out[field.key] = ToValue(value.*(field.member))), ...); },
			T::JsonFields());
		return out;
	}
	else if constexpr (std::is_same_v<T, bool>)
		return value;
	else if constexpr (std::is_same_v<T, float>)
		return FloatValue(value);
	else if constexpr (std::is_same_v<T, double>)
		return DoubleValue(value);
	else if constexpr (std::is_enum_v<T>)
		return static_cast<std::int64_t>(value);
	else if constexpr (std::is_integral_v<T>)
		return value;
	else if constexpr (std::is_convertible_v<T, std::string_view>)
		return std::string(std::string_view(value));
	else if constexpr (IsVector<T>::value)
	{
		Value out = Value::array();
		for (const auto &item : value)
			out.push_back(ToValue(item));
		return out;
	}
	else if constexpr (IsMap<T>::value)
	{
		Value out = Value::object();
		for (const auto &[key, item] : value)
			out[key] = ToValue(item);
		return out;
	}
	else if constexpr (IsOptional<T>::value)
		return value ? ToValue(*value) : Value(nullptr);
	else
		static_assert(sizeof(T) == 0, "Json cannot write this type; give it JsonFields()");
}

template <class T>
void Json::FromValue(const nlohmann::json &json, T &out)
{
	if constexpr (JsonRecord<T>)
	{
		if (!json.is_object())
			return;
		std::apply(
			[&](const auto &...field) {
				(
					[&] {
						const auto it = json.find(field.key);
						if (it != json.end())
							FromValue(*it, out.*(field.member));
					}(),
					...);
			},
			T::JsonFields());
	}
	else if constexpr (std::is_same_v<T, bool>)
	{
		if (json.is_boolean())
			out = json.get<bool>();
	}
	else if constexpr (std::is_floating_point_v<T>)
	{
		if (json.is_number())
			out = json.get<T>();
	}
	else if constexpr (std::is_enum_v<T>)
	{
		if (json.is_number_integer())
			out = static_cast<T>(json.get<std::int64_t>());
	}
	else if constexpr (std::is_integral_v<T>)
	{
		if (json.is_number_integer())
			out = static_cast<T>(json.get<std::int64_t>());
		else if (json.is_number_float())
		{
			const double d = json.get<double>();
			if (d > -9.2e18 && d < 9.2e18)
				out = static_cast<T>(static_cast<std::int64_t>(d));
		}
	}
	else if constexpr (std::is_same_v<T, std::string>)
	{
		if (json.is_string())
			out = json.get<std::string>();
	}
	else if constexpr (IsVector<T>::value)
	{
		if (!json.is_array())
			return;
		out.clear();
		for (const auto &item : json)
		{
			typename T::value_type element{};
			FromValue(item, element);
			out.push_back(std::move(element));
		}
	}
	else if constexpr (IsMap<T>::value)
	{
		if (!json.is_object())
			return;
		out.clear();
		for (const auto &[key, item] : json.items())
		{
			typename T::mapped_type element{};
			FromValue(item, element);
			out.emplace(key, std::move(element));
		}
	}
	else if constexpr (IsOptional<T>::value)
	{
		if (json.is_null())
			out.reset();
		else
		{
			typename T::value_type element{};
			FromValue(json, element);
			out = std::move(element);
		}
	}
	else
		static_assert(sizeof(T) == 0, "Json cannot read this type; give it JsonFields()");
}

} // namespace Engine
