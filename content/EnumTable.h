#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace Rivo
{

// Name table of a content enumeration whose values run from 0 to the count minus 1. Content files
// may give such a value by name (the spelling of the enumerator) or by number. Each enumeration
// specialises EnumNames with
//     static constexpr std::string_view typeName = "Rarity";
//     static constexpr std::array<std::string_view, N> names = {"common", ...};
template <class E> struct EnumNames;

template <class E> constexpr int EnumCount()
{
	return static_cast<int>(EnumNames<E>::names.size());
}

template <class E> constexpr std::string_view EnumTypeName()
{
	return EnumNames<E>::typeName;
}

// The enumerator's spelling, or "" for a number outside the table.
template <class E> constexpr std::string_view EnumName(E value)
{
	const auto n = static_cast<std::underlying_type_t<E>>(value);
	if (n < 0 || n >= EnumCount<E>())
		return {};
	return EnumNames<E>::names[static_cast<std::size_t>(n)];
}

template <class E> constexpr std::optional<E> EnumFromName(std::string_view name)
{
	for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
		if (EnumNames<E>::names[i] == name)
			return static_cast<E>(i);
	return std::nullopt;
}

template <class E> constexpr std::optional<E> EnumFromNumber(long long number)
{
	if (number < 0 || number >= EnumCount<E>())
		return std::nullopt;
	return static_cast<E>(number);
}

template <class E> constexpr bool IsValidEnum(E value)
{
	return !EnumName(value).empty();
}

} // namespace Rivo
