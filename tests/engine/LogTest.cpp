#include "engine/Log.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Engine;

TEST(Log, CaptureSeesLinesFromEveryThreadWithTheirLevel)
{
	LogCapture log(true);
	Debug::Log("info line");
	Debug::LogWarning("warning line");
	std::thread worker([] {
		for (int i = 0; i < 100; ++i)
			Debug::LogError("worker error");
	});
	worker.join();
	EXPECT_EQ(log.Count(LogLevel::Info), 1u);
	EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
	EXPECT_EQ(log.CountContaining("worker error"), 100u);
	EXPECT_TRUE(log.Contains("info"));
	log.Clear();
	EXPECT_TRUE(log.Entries().empty());
}

TEST(Log, QuietCaptureRestoresEcho)
{
	ASSERT_TRUE(Debug::EchoToStderr());
	{
		LogCapture log(true);
		EXPECT_FALSE(Debug::EchoToStderr());
	}
	EXPECT_TRUE(Debug::EchoToStderr());
}
