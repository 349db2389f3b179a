/*
 * Turns the held invite token into one GET, encoding it so its characters cannot alter the path.
 */
#include "services/Invite.h"

#include "services/QebOperation.h"

namespace QEB {

void Invite::GetUsers(std::function<void(std::optional<UserList>)> resp)
{
	QebOperation::ReadOnSuccess<UserList>(
		libReference,
		QebOperation::Get("/api/group-invite-users/" + QebOperation::Segment(inviteToken)).SucceedsOnlyOn(200),
		std::move(resp));
}

} // namespace QEB
