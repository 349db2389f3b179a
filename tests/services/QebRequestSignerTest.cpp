/*
 * Pins how requests are signed and which headers they carry, using fixed inputs where the exact
 * text matters. Signing turns the random bytes into Base64 text, then hashes that text, the game
 * key and the decimal stamp, joined in that order, with SHA-256. The header test feeds one such
 * signature to the builder and varies which settings are present.
 */
#include "services/QEBLibrary.h"
#include "services/QebRequestProvider.h"
#include "services/QebRequestSigner.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace QEB;

namespace {

// Bytes 0 to 63 in order, so the digests that depend on them can be repeated.
std::vector<uint8_t> FixedRandom()
{
	std::vector<uint8_t> bytes(64);
	std::iota(bytes.begin(), bytes.end(), 0);
	return bytes;
}

const char *FIXED_RANDOM_TEXT = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw==";

} // namespace

TEST(QebRequestSigner, GoldenSignatureForFixedRandomAndTime)
{
	const auto signature = QebRequestSigner::Sign("game-key-1", FixedRandom(), 1700000000);
	EXPECT_EQ(signature.random, FIXED_RANDOM_TEXT);
	EXPECT_EQ(signature.stamp, "1700000000");
	EXPECT_EQ(signature.key, "4da38c77c7c53bd87e2429d85a693d2fd2696a75419c962d97cb655e0f6decbf");
}

TEST(QebRequestSigner, StampIsSixtyFourBitPastTwentyThirtyEight)
{
	// 2100-01-01: a 32-bit stamp would have wrapped negative.
	const auto signature = QebRequestSigner::Sign("game-key-1", FixedRandom(), 4102444800LL);
	EXPECT_EQ(signature.stamp, "4102444800");
	EXPECT_EQ(signature.key, "16173f6fc96528449c4250a8c185c93617423f47e71fcb02bc2fee64cbdc606f");
}

TEST(QebRequestSigner, FreshSignaturesDifferInRandomAndKey)
{
	const auto a = QebRequestSigner::Sign("k");
	const auto b = QebRequestSigner::Sign("k");
	// 64 random bytes make 21 groups of three with one byte left over: 22 groups of four
	// characters, 88 in all, the last padded with two equals signs.
	EXPECT_EQ(a.random.size(), 88u);
	EXPECT_EQ(a.random.substr(86), "==");
	EXPECT_NE(a.random, b.random);
	EXPECT_NE(a.key, b.key);
	// Rebuilds the key from the signature's own random text and stamp, so the joining order is
	// held even when the random bytes aren't fixed.
	EXPECT_EQ(a.key, QEBLibrary::sha256Hash(a.random + "k" + a.stamp));
}

TEST(QebRequestSigner, Sha256IsLowerCaseHexOfUtf8)
{
	EXPECT_EQ(QEBLibrary::sha256Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
	// C3 A9 is one accented letter in UTF-8; the hash takes those two bytes as they are.
	EXPECT_EQ(QEBLibrary::sha256Hash("h\xC3\xA9llo"), "3c48591d8d098a4538f5e013dfcf406e948eac4d3277b10bf614e295d6068179");
}

TEST(QebRequestProvider, HeadersInOrderUnderTheirConditions)
{
	using Headers = QebRequestProvider::Headers;
	const auto signature = QebRequestSigner::Sign("game-key-1", FixedRandom(), 1700000000);
	const std::string key = "4da38c77c7c53bd87e2429d85a693d2fd2696a75419c962d97cb655e0f6decbf";
	struct Case
	{
		const char *name;
		Text token, gameKey, gameId;
		bool customAuthorization;
		Headers expected;
	};
	const Case cases[] = {
		{"nothing set", {}, {}, {}, false, {}},
		{"token only", "tok", {}, "7", false, {{"Authorization", "Bearer tok"}}},
		{"game id without key gives no id", {}, {}, "7", false, {}},
		{"key without id",
		 {},
		 "game-key-1",
		 {},
		 false,
		 {{"X-Game-Key", key}, {"X-Game-Key-Random", FIXED_RANDOM_TEXT}, {"X-Game-Key-Stamp", "1700000000"}}},
		{"everything",
		 "tok",
		 "game-key-1",
		 "7",
		 false,
		 {{"Authorization", "Bearer tok"},
		  {"X-Game-Key", key},
		  {"X-Game-Key-Random", FIXED_RANDOM_TEXT},
		  {"X-Game-Key-Stamp", "1700000000"},
		  {"X-Game-Id", "7"}}},
		{"custom authorization stops the bearer", "tok", {}, {}, true, {}},
		{"empty token counts as none", std::string(), {}, {}, false, {}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// The signature is passed for each row, so the rows without a game key show that a
		// signature alone adds no header.
		EXPECT_EQ(QebRequestProvider::BuildHeaders(c.token, c.gameKey, c.gameId, c.customAuthorization, &signature),
				  c.expected);
	}
}
