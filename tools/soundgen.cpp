// Synthesises every sound of the game into WAV files (effects, music and ambience loops).
//     rivo_soundgen --out resources/Sounds

#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/SoundCatalog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using Rivo::Tools::GeneratedFolder;
using Rivo::Tools::SoundCatalog;
using Rivo::Tools::SoundDesign;

namespace {

const char *README_INTRO = R"(# Sounds (generated)

Made by `rivo_soundgen` (tools/assets/): every effect, music loop and ambience loop of the game is
synthesised from a recipe with a fixed random seed, so a build always makes the same bytes. Nothing
is downloaded. Do not edit: the build rewrites this folder.

Mono, 16-bit PCM WAV at 22050 Hz. "SFX/" are one-shots, "Music/" and "Ambience/" loop seamlessly.
The audio banks in resources/Audio/Banks name these files by resource path ("Sounds/SFX/hit_1").
)";

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3 || std::strcmp(argv[1], "--out") != 0)
	{
		std::fprintf(stderr, "usage: rivo_soundgen --out DIR\n");
		return 2;
	}
	const std::filesystem::path outDir = argv[2];
	const std::vector<SoundDesign> &designs = SoundCatalog::All();

	// Each sound has its own seed, so rendering them in parallel changes nothing in the output.
	std::vector<std::string> files(designs.size());
	std::atomic<std::size_t> next{0};
	const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
	std::vector<std::thread> pool;
	for (unsigned w = 0; w < workers; ++w)
		pool.emplace_back([&] {
			for (std::size_t i = next++; i < designs.size(); i = next++)
				files[i] = SoundCatalog::RenderWav(designs[i]);
		});
	for (std::thread &thread : pool)
		thread.join();

	GeneratedFolder folder(outDir, "wav");
	std::size_t bytes = 0;
	for (std::size_t i = 0; i < designs.size(); ++i)
	{
		folder.Put(designs[i].name + ".wav", files[i]);
		bytes += files[i].size();
	}
	folder.Finish(README_INTRO);
	for (const std::string &problem : folder.Errors())
		std::fprintf(stderr, "error: %s\n", problem.c_str());
	std::printf("Sounds: %zu in %s, %.1f MB (%d changed)\n", designs.size(), outDir.string().c_str(),
		static_cast<double>(bytes) / 1e6, folder.Changed());
	return folder.Errors().empty() ? 0 : 1;
}
