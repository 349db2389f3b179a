// The content download's whole path, headless on the main thread: a generated archive of 64 MB
// in 2,000 entries fetched from a loopback content service over TLS, then unpacked in its frame
// slices and put in place:
//   BM_ContentDownload   MB/s over the whole path, the longest frame (goal: none over 16 ms) and
//                        the growth of resident memory (goal: at most 32 MB).
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "shell/AzureBlobDownloader.h"

#include "LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t ENTRIES = 2000;
constexpr std::size_t ARCHIVE_BYTES = std::size_t(64) << 20;

// Stored, not deflated: the archive is as large as its content, like sound files that do not
// compress.
std::string Archive()
{
	const fs::path file = fs::temp_directory_path() / ("rivo-bench-content-" + std::to_string(::getpid()) + ".zip");
	int code = 0;
	zip_t *archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
	std::mt19937 random(7);
	std::vector<std::string> bodies(ENTRIES);
	for (std::size_t i = 0; i < ENTRIES; ++i)
	{
		bodies[i].resize(ARCHIVE_BYTES / ENTRIES);
		for (char &c : bodies[i])
			c = static_cast<char>(random());
		const std::string name = "live/bank" + std::to_string(i % 20) + "/sound" + std::to_string(i) + ".wav";
		zip_source_t *source = zip_source_buffer(archive, bodies[i].data(), bodies[i].size(), 0);
		const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
		zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
	}
	zip_close(archive);
	std::ifstream in(file, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	fs::remove(file);
	return bytes.str();
}

long ResidentKb()
{
	std::ifstream status("/proc/self/status");
	for (std::string line; std::getline(status, line);)
		if (line.rfind("VmRSS:", 0) == 0)
			return std::stol(line.substr(6));
	return 0;
}

// The content service runs in a child process, so its copies of the archive do not count in the
// game's memory. It sends back its address and certificate, then serves until it is killed.
struct Service
{
	pid_t child = -1;
	std::string url, pem;

	Service()
	{
		int pipeEnds[2];
		if (pipe(pipeEnds) != 0)
			return;
		child = fork();
		if (child == 0)
		{
			close(pipeEnds[0]);
			LoopbackServer server(LoopbackServer::Tls::selfSigned);
			server.AnswerAll({200, Archive()});
			const std::string message = server.Url() + "\n" + server.CertificatePem();
			if (write(pipeEnds[1], message.data(), message.size()) < 0)
				_exit(1);
			close(pipeEnds[1]);
			for (;;)
				pause();
		}
		close(pipeEnds[1]);
		std::string message;
		char buffer[4096];
		for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
			message.append(buffer, static_cast<std::size_t>(n));
		close(pipeEnds[0]);
		const std::size_t line = message.find('\n');
		if (line == std::string::npos)
			return;
		url = message.substr(0, line);
		pem = message.substr(line + 1);
	}
	~Service()
	{
		if (child > 0)
		{
			kill(child, SIGKILL);
			waitpid(child, nullptr, 0);
		}
	}
};

void BM_ContentDownload(benchmark::State &state)
{
	const Service service;
	if (service.url.empty())
	{
		state.SkipWithError("the loopback content service did not start");
		return;
	}
	for (auto _ : state)
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		const fs::path ca = Engine::Application::persistentDataPath() / "loopback.pem";
		std::ofstream(ca) << service.pem;
		const long before = ResidentKb();
		long peak = before;
		bool done = false;
		const auto start = std::chrono::steady_clock::now();
		Engine::GameObject &object = Engine::GameObject::Create("Content Download");
		Rivo::AzureBlobDownloader &downloader = object.AddComponent<Rivo::AzureBlobDownloader>([&](Rivo::AzureBlobDownloader &d) {
			d.azureFunctionUrl = service.url + "/api/downloadfolder/{containerName}/{folderName}";
			d.functionKey = "bench";
			d.caFile = ca.string();
			d.onTaskComplete.Subscribe([&] { done = true; });
		});
		double longestMs = 0;
		do
		{
			const auto frame = std::chrono::steady_clock::now();
			app.Step();
			longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame).count());
			peak = std::max(peak, ResidentKb());
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		} while (downloader.IsRunning());
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		if (!done)
		{
			state.SkipWithError("the download did not complete");
			break;
		}
		state.SetIterationTime(seconds);
		state.counters["MB/s"] = static_cast<double>(ARCHIVE_BYTES) / 1048576.0 / seconds;
		state.counters["longest_frame_ms"] = longestMs;
		state.counters["resident_growth_MB"] = static_cast<double>(peak - before) / 1024.0;
	}
}
BENCHMARK(BM_ContentDownload)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
