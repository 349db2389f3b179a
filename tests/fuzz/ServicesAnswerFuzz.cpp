// A services answer body as it comes off the wire: decoded to text, then read by the converters
// into one of the records the client reads, and the record written back as a request would be.
// The first byte picks the record.
#include "FuzzSupport.h"

#include "services/AchievementRecords.h"
#include "services/DataResponse.h"
#include "services/GameItemRecords.h"
#include "services/KeyStoreRecords.h"
#include "services/MarketRecords.h"
#include "services/MessageRecords.h"
#include "services/MetadataRecords.h"
#include "services/QEBHttpWebRequest.h"
#include "services/QebJson.h"
#include "services/SocialRecords.h"
#include "services/UserRecords.h"

#include <functional>
#include <vector>

namespace
{

using QEB::QebJson;

template <class T>
void ReadAndWrite(const std::string &text)
{
	try
	{
		const T value = QebJson::Deserialize<T>(text);
		QebJson::Serialize(value);
	}
	catch (const QebJson::ReadError &)
	{
		// The client's answer to an unreadable body: a failed request, not a crash.
	}
	catch (const QebJson::NotImplemented &)
	{
		// A member whose converter reads only; the client never writes such a record.
	}
}

const std::vector<void (*)(const std::string &)> READERS = {
    &ReadAndWrite<QEB::UserResponse>,
    &ReadAndWrite<QEB::UserStats>,
    &ReadAndWrite<QEB::UserList>,
    &ReadAndWrite<QEB::QEBAccountResponse>,
    &ReadAndWrite<QEB::FriendsList>,
    &ReadAndWrite<QEB::FriendRequests>,
    &ReadAndWrite<QEB::Room>,
    &ReadAndWrite<QEB::KeyStoreList>,
    &ReadAndWrite<QEB::LeaderboardList>,
    &ReadAndWrite<std::vector<QEB::QEBMetadata>>,
    &ReadAndWrite<QEB::DataResponse<std::optional<std::vector<QEB::UserChallenge>>>>,
    &ReadAndWrite<QEB::DataResponse<std::vector<QEB::Achievement>>>,
    &ReadAndWrite<QEB::DataResponse<std::vector<QEB::UserAchievement>>>,
    &ReadAndWrite<QEB::GameItemsList>,
    &ReadAndWrite<QEB::LootboxResponse>,
    &ReadAndWrite<QEB::BattlePassResponse>,
    &ReadAndWrite<QEB::SellableItemsList>,
    &ReadAndWrite<QEB::DataResponse<std::vector<QEB::Product>>>,
    &ReadAndWrite<QEB::DataResponse<std::vector<QEB::GroupChat>>>,
    &ReadAndWrite<QEB::DataResponse<QEB::GameName>>,
    &ReadAndWrite<QEB::Payload>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	if (size == 0)
		return 0;
	const std::string bytes = Rivo::Fuzzing::Text(data + 1, size - 1);
	std::string text;
	if (!QEB::QEBHttpWebRequest::DecodeBody(bytes, text))
		return 0;
	READERS[data[0] % READERS.size()](text);
	return 0;
}
