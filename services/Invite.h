#pragma once

#include "services/QebJson.h"
#include "services/UserRecords.h"

#include <functional>
#include <optional>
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

	// The token's users on 200, else null (once, on the main thread).
	void GetUsers(std::function<void(std::optional<UserList>)> resp);

private:
	QEBLibrary *libReference;
	std::string inviteToken;
};

} // namespace QEB
