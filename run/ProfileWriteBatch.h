#pragma once

namespace Rivo
{

// While one lives, profile writes (GameSessionInfo::SaveData and Change) of one synchronous step,
// such as the end of a battle with its counters, achievements and statistics, stay in memory and
// the record written last goes to the settings store once, when the outermost batch ends: one
// durable write instead of one per change. Reads in between give that record, as the store
// would. A record whose text would not read back as itself is written through at once.
class ProfileWriteBatch
{
public:
	ProfileWriteBatch();
	~ProfileWriteBatch();
	ProfileWriteBatch(const ProfileWriteBatch &) = delete;
	ProfileWriteBatch &operator=(const ProfileWriteBatch &) = delete;
};

} // namespace Rivo
