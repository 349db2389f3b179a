#include "support/SaveFiles.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "run/JsonFileReader.h"

#include <csignal>

#include <sys/resource.h>

namespace Rivo::Testing
{

void WriteSave(const GameData &record)
{
	Engine::Files::WriteAllText(JsonFileReader::SAVE_PATH, Engine::Json::Write(record));
}

void SaveWithoutRun()
{
	WriteSave(GameData());
}

FullDisk::FullDisk()
{
	previousHandler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit limit = {};
	::getrlimit(RLIMIT_FSIZE, &limit);
	previousLimit = limit.rlim_cur;
	limit.rlim_cur = 16;
	::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
	rlimit limit = {};
	::getrlimit(RLIMIT_FSIZE, &limit);
	limit.rlim_cur = static_cast<rlim_t>(previousLimit);
	::setrlimit(RLIMIT_FSIZE, &limit);
	std::signal(SIGXFSZ, previousHandler);
}

} // namespace Rivo::Testing
