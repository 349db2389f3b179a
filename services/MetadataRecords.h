/*
 * Describes a game's tokens as a tree: QEBMetadata holds a contract and a list of collections, and
 * each collection holds its own list of tokens. Both lists are optional, so a reader tests tokens,
 * then each collection's data, before looping.
 */
#pragma once

#include "services/QEBHashSetConverter.h"
#include "services/QebJson.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

// Token collections of a game: a contract and, under it, named collections of tokens.
namespace QEB {

struct Contract
{
	Text address;
	Text name;
	Text type;
	Text slug;

	static auto Fields()
	{
		return std::make_tuple(Field("address", &Contract::address), Field("name", &Contract::name),
							   Field("type", &Contract::type), Field("slug", &Contract::slug));
	}
};

struct Token
{
	int32_t tokenId = 0;
	std::optional<TextMap> metadata; // member values as their JSON text; cannot be written
	bool owned = false;

	static auto Fields()
	{
		// The one member that needs a converter: its values can be of differing JSON kinds, and a
		// plain Field would skip their conversion to text.
		return std::make_tuple(Field("tokenId", &Token::tokenId),
							   ConvertedField<QEBHashSetConverter>("metadata", &Token::metadata),
							   Field("owned", &Token::owned));
	}
};

struct TokenCollection
{
	Text name;
	Text tag;
	std::optional<std::vector<Token>> data;

	static auto Fields()
	{
		return std::make_tuple(Field("name", &TokenCollection::name), Field("tag", &TokenCollection::tag),
							   Field("data", &TokenCollection::data));
	}
};

struct QEBMetadata
{
	std::optional<Contract> contract;
	std::optional<std::vector<TokenCollection>> tokens;

	static auto Fields()
	{
		return std::make_tuple(Field("contract", &QEBMetadata::contract), Field("tokens", &QEBMetadata::tokens));
	}
};

} // namespace QEB
