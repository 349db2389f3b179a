#pragma once

#include "combat/EffectKinds.h"
#include "content/AttributeType.h"

#include <span>
#include <string_view>

namespace Rivo
{

// What each of the AttributeType values does as an effect line, in one table: the handler of every
// kind that acts as a line, and the kinds that are inert as lines by design (they act as statuses
// or as scripted-event tags, so a line of theirs only shows its display).
class EffectKindTable
{
public:
	enum class Role
	{
		handled, // the row's handler acts
		inert,   // nothing to do as a line
	};

	struct Row
	{
		AttributeType kind;
		EffectKinds::Handler handler; // null unless the role is handled
		Role role;
		std::string_view family;
	};

	// Every kind once, grouped by family.
	static std::span<const Row> Rows();
	// The row of a kind; null for a number outside the enumeration.
	static const Row *Find(AttributeType kind);
	// Puts the handlers of the table into the interpreter's dispatch.
	static void Register(KindDispatch<EffectContext>::Table &table);
};

} // namespace Rivo
