#pragma once

#include "services/QebJson.h"

#include <string>
#include <utility>

namespace QEB {

class QEBLibrary;

// Lists the users of one group-invite token; the facade has one only when it has such a token.
class Invite
{
public:
	Invite(std::string inviteToken, QEBLibrary *lib = nullptr) : libReference(lib), inviteToken(std::move(inviteToken))
	{
	}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }
	const std::string &getInviteToken() const { return inviteToken; }

private:
	QEBLibrary *libReference;
	std::string inviteToken;
};

} // namespace QEB
