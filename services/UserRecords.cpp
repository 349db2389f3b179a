/*
 * Joins the account validation messages into one text for display.
 */
#include "services/UserRecords.h"

namespace QEB {

std::string QEBAccountErrorResponse::concatAllErrors() const
{
	const std::pair<const char *, const Messages *> labelled[] = {
		{"Email: ", &email},		 {"Username: ", &username},		  {"Password: ", &password},
		{"Newsletter: ", &newsletter}, {"New password: ", &newPassword},
	};
	std::string text;
	bool first = true;
	for (const auto &[label, messages] : labelled)
	{
		// Absent lists are skipped, while a present empty one still prints its label. Password
		// messages "short" and "weak" give "Password: short", then "weak" on its own line.
		if (!*messages)
			continue;
		if (!first)
			text += '\n';
		first = false;
		text += label;
		for (std::size_t i = 0; i < (*messages)->size(); ++i)
		{
			if (i > 0)
				text += '\n';
			text += (**messages)[i];
		}
	}
	return text;
}

} // namespace QEB
