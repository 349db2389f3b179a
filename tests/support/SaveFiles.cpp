/*
 * Puts save files in place for tests and imitates a full disk. Records are written as JSON to the
 * game's own save path, so the data folder has to be chosen first.
 */
#include "support/SaveFiles.h"

#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "run/JsonFileReader.h"

#include <csignal>

#include <sys/resource.h>

namespace Rivo::Testing
{

void WriteSave(const GameData &record)
{
	Engine::Files::WriteAllText(JsonFileReader::SAVE_PATH, Engine::Json::Write(record));
}

GameSessionInfo SeenEverything()
{
	GameSessionInfo profile;
	for (const RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		profile.acquiredRelics.push_back(relic->name);
	for (const CardBase *card : Engine::Resources::LoadAll<CardBase>("Cards/Player Cards"))
		profile.acquiredcards.push_back(card->cardName);
	for (const Characters *enemy : Engine::Resources::LoadAll<Characters>("Enemies"))
	{
		// The two lists run in parallel: an enemy's count sits at the index of its name.
		profile.defeatedEnemies.push_back(enemy->enemyName);
		profile.defeatedEnemiesAmount.push_back(3);
	}
	return profile;
}

void SaveWithoutRun()
{
	// Every battle of the harness writes it: the text is made once.
	static const std::string text = Engine::Json::Write(GameData());
	Engine::Files::WriteAllText(JsonFileReader::SAVE_PATH, text);
}

FullDisk::FullDisk()
{
	// By default this signal ends the process; ignored, the write that passes the limit returns an
	// error instead.
	previousHandler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit limit = {};
	::getrlimit(RLIMIT_FSIZE, &limit);
	previousLimit = limit.rlim_cur;
	// Only the soft limit drops, since an unprivileged process may raise that again up to the hard
	// limit.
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
