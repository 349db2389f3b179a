/*
 * Registers the one-shot effects under "SFX/" as named render functions; a sound is synthesised
 * only when its function is called with an Rng. The small helpers at the top build recurring
 * gestures such as slides, slashes, hits, shouts and runs of notes, and the recipes layer these
 * with instrument sounds at offsets in seconds. A recipe usually passes its mix through Room for
 * space and then through Finish as the last step, so the helpers themselves return unfinished
 * signals that can still be mixed. Layers within a recipe draw from the same Rng, so their order
 * affects the result.
 */
#include "tools/assets/EffectDesigns.h"

#include "tools/assets/Biquad.h"
#include "tools/assets/Instruments.h"
#include "tools/assets/SoundParts.h"

#include <cmath>
#include <string>

namespace Rivo::Tools {

namespace {

using I = Instruments;
using S = SoundParts;

// Names are given without the "SFX/" prefix, which is added here, so "block" is stored as
// "SFX/block". Both arguments are taken by value and moved into the new entry.
void Add(std::vector<SoundDesign> &designs, std::string name, std::function<Signal(Rng &)> render)
{
	designs.push_back({"SFX/" + std::move(name), std::move(render)});
}

// Paper on paper: the card sounds.
Signal PaperSlide(double seconds, float fromHz, float toHz, double peakAt, Rng &rng)
{
	// peakAt is a share of the length rather than a time in seconds: card_hover asks for 0.5 in a
	// slide of only 0.09 s.
	Signal out = I::Whoosh(seconds, fromHz, toHz, 1.1f, peakAt, rng);
	out.Mix(I::Crackle(seconds, 180.0f, 2500.0f, 7000.0f, rng), 0.0, 0.35f);
	return out;
}

// A blade through the air, with the ring of the steel.
Signal Slash(double seconds, float fromHz, float toHz, float ring, Rng &rng)
{
	Signal out = I::Whoosh(seconds, fromHz, toHz, 1.4f, 0.6, rng);
	// The whoosh is levelled before the ring goes in, so 0.22 means the same balance whatever the
	// sweep. The ring enters at 55% of the length, just ahead of the whoosh's peak setting of 0.6,
	// and is long enough to outlast the swing.
	out.Normalise(0.8f);
	out.Mix(S::BladeRing(ring, 0.6, rng), seconds * 0.55, 0.22f);
	return out;
}

// A low thud gives the weight and a quickly fading crackle the contact. Saturating after the mix
// distorts the two together, so they fuse into one blow instead of sounding like separate layers.
Signal Hit(float frequency, Rng &rng)
{
	Signal out = S::Thud(frequency, 0.07, 0.9f, rng);
	Signal crunch = I::Crackle(0.09, 700.0f, 300.0f, 4000.0f, rng);
	crunch.Decay(0.03);
	out.Mix(crunch, 0.0, 2.0f);
	out.Saturate(2.0f);
	return out;
}

// The defaults for rasp and drive suit the player's voice; the enemy recipes pass higher values,
// from 0.5 and 3.0 up to 0.7 and 5.0, for a rougher throat. The third formant is the same for each
// speaker, so f1 and f2 carry the vowel.
Signal Grunt(float from, float to, double seconds, float f1, float f2, Rng &rng, float rasp = 0.25f,
	float drive = 1.8f)
{
	I::Voice voice;
	voice.startPitch = from;
	voice.endPitch = to;
	voice.seconds = seconds;
	voice.f1 = f1;
	voice.f2 = f2;
	voice.f3 = 2700.0f;
	voice.rasp = rasp;
	voice.drive = drive;
	return I::Speak(voice, rng);
}

// Notes plucked one after another.
Signal Arpeggio(const std::vector<int> &notes, double step, double ring, Rng &rng, float brightness = 0.6f)
{
	// Note i starts at i * step and keeps ringing under the later ones, so the result lasts well
	// beyond the last start. An empty list gives an empty signal.
	Signal out;
	for (std::size_t i = 0; i < notes.size(); ++i)
		out.Mix(S::Koto(notes[i], ring, rng, 1.2f, brightness), step * static_cast<double>(i), 0.7f);
	return out;
}

// Works like Arpeggio with bells in place of plucked strings, but takes a level, since bells often
// sit behind another layer.
Signal Bells(const std::vector<int> &notes, double step, double ring, Rng &rng, float level = 0.5f)
{
	Signal out;
	for (std::size_t i = 0; i < notes.size(); ++i)
		out.Mix(S::Bell(I::NoteFrequency(notes[i]), ring, rng), step * static_cast<double>(i), level);
	return out;
}

// Shards and the crash of a shield giving way.
Signal ShieldBreak(float ring, Rng &rng)
{
	Signal out = I::WhiteNoise(0.6, rng);
	// Filtering out the lows leaves the noise as a splash of shards and keeps room for the thud,
	// which supplies the bottom of the sound.
	Biquad high(Biquad::Kind::HighPass, 1200.0);
	high.Apply(out);
	out.Decay(0.09);
	out.Mix(S::BladeRing(ring, 0.8, rng), 0.0, 0.7f);
	// The second ring is tuned by a ratio of 1.37 to avoid a plain musical interval: a ring of 980
	// gives 1342.6 beside it. The offsets of 0.01 and 0.02 s spread the break slightly so that it
	// does not land as a single click.
	out.Mix(S::BladeRing(ring * 1.37f, 0.6, rng), 0.01, 0.5f);
	out.Mix(I::Crackle(0.4, 300.0f, 2000.0f, 9000.0f, rng), 0.02, 1.5f);
	out.Mix(S::Thud(90.0f, 0.08, 0.5f, rng), 0.0, 0.8f);
	return out;
}

// Most of these get a little Room, but the two refusals, ui_error and not_enough_points, and the
// scroll ticks go straight to Finish and stay dry and short.
void AddInterface(std::vector<SoundDesign> &d)
{
	Add(d, "ui_highlight_1", [](Rng &rng) { return S::Finish(S::Room(S::Koto(86, 0.35, rng, 0.3f, 0.35f), 0.12f, 0.3)); });
	Add(d, "ui_highlight_2", [](Rng &rng) { return S::Finish(S::Room(S::Koto(88, 0.35, rng, 0.3f, 0.35f), 0.12f, 0.3)); });
	Add(d, "ui_select", [](Rng &rng) {
		Signal out = S::Koto(81, 0.5, rng, 0.5f, 0.5f);
		// The higher note follows after only 35 ms, too soon to be heard as a melody, so the two
		// read as one bright pluck.
		out.Mix(S::Koto(88, 0.45, rng, 0.5f, 0.5f), 0.035, 0.6f);
		return S::Finish(S::Room(out, 0.15f, 0.4));
	});
	// Confirm and back use the same two notes in opposite order, so rising means forward and
	// falling means return. Back is also plucked with less brightness, 0.45 against the default
	// 0.6. Change the notes in both together.
	Add(d, "ui_confirm", [](Rng &rng) { return S::Finish(S::Room(Arpeggio({76, 83}, 0.07, 0.8, rng), 0.2f, 0.5)); });
	Add(d, "ui_back", [](Rng &rng) { return S::Finish(S::Room(Arpeggio({83, 76}, 0.07, 0.7, rng, 0.45f), 0.2f, 0.5)); });
	Add(d, "ui_error", [](Rng &rng) {
		// Neighbouring notes struck at the same moment grate against each other, and the two thuds
		// 0.12 s apart add a double knock. not_enough_points follows the same plan at a lower
		// pitch.
		Signal out = S::Koto(50, 0.4, rng, 0.25f, 0.4f);
		out.Mix(S::Koto(51, 0.4, rng, 0.25f, 0.4f), 0.0, 0.8f);
		out.Mix(S::Thud(140.0f, 0.05, 0.3f, rng), 0.0, 0.6f);
		out.Mix(S::Thud(130.0f, 0.05, 0.3f, rng), 0.12, 0.6f);
		return S::Finish(out);
	});
	Add(d, "ui_scroll", [](Rng &rng) { return S::Finish(S::WoodBlock(2200.0f, rng), 0.7f); });
	Add(d, "ui_scroll_release", [](Rng &rng) { return S::Finish(S::WoodBlock(1500.0f, rng), 0.7f); });
	Add(d, "ui_popup", [](Rng &rng) {
		Signal out = PaperSlide(0.35, 700.0f, 3200.0f, 0.5, rng);
		// The bell enters at 0.15 s, shortly before the middle of the 0.35 s slide, so it seems to
		// come out of the paper.
		out.Mix(S::Bell(1568.0f, 1.0, rng), 0.15, 0.25f);
		return S::Finish(S::Room(out, 0.2f, 0.6));
	});
	Add(d, "character_highlight", [](Rng &rng) { return S::Finish(S::Room(S::Shamisen(69, 0.7, rng, 1.0f), 0.18f, 0.5)); });
	Add(d, "character_confirm", [](Rng &rng) {
		Signal out = S::Taiko(80.0f, rng, 0.45);
		out.Mix(S::Gong(196.0f, 2.2, rng), 0.02, 0.35f);
		out.Mix(S::Shamisen(57, 0.8, rng), 0.0, 0.5f);
		return S::Finish(S::Room(out, 0.3f, 1.0));
	});
	Add(d, "not_enough_points", [](Rng &rng) {
		Signal out = S::Koto(45, 0.45, rng, 0.2f, 0.35f);
		out.Mix(S::Koto(46, 0.45, rng, 0.2f, 0.35f), 0.0, 0.9f);
		out.Mix(S::Taiko(110.0f, rng, 0.08), 0.0, 0.7f);
		out.Mix(S::Taiko(105.0f, rng, 0.08), 0.13, 0.6f);
		return S::Finish(out);
	});
}

void AddCards(std::vector<SoundDesign> &d)
{
	// The lambdas run after this loop has ended, so i must be captured by value; a reference would
	// dangle. The variants step evenly: deal 1 lasts 0.18 s from 1450 Hz, deal 3 lasts 0.22 s from
	// 1750 Hz.
	for (int i = 1; i <= 3; ++i)
		Add(d, "card_deal_" + std::to_string(i), [i](Rng &rng) {
			Signal out = PaperSlide(0.16 + 0.02 * i, 1300.0f + 150.0f * i, 4800.0f, 0.3, rng);
			out.Mix(S::WoodBlock(2600.0f + 200.0f * i, rng), 0.15, 0.12f);
			return S::Finish(out);
		});
	Add(d, "card_hover", [](Rng &rng) { return S::Finish(PaperSlide(0.09, 3000.0f, 5200.0f, 0.5, rng)); });
	// The downward sweep, 4200 to 1500 Hz, is the counterpart of the upward one in card_hover.
	Add(d, "card_return", [](Rng &rng) { return S::Finish(PaperSlide(0.17, 4200.0f, 1500.0f, 0.6, rng)); });
	Add(d, "card_select", [](Rng &rng) {
		Signal snap = I::WhiteNoise(0.04, rng);
		Biquad high(Biquad::Kind::HighPass, 2000.0);
		high.Apply(snap);
		// The decay is applied before the koto is mixed in. The other way round, it would choke
		// the note along with the noise.
		snap.Decay(0.008);
		snap.Mix(S::Koto(88, 0.4, rng, 0.4f, 0.6f), 0.005, 0.5f);
		return S::Finish(S::Room(snap, 0.12f, 0.3));
	});
	Add(d, "card_discard", [](Rng &rng) {
		Signal out = PaperSlide(0.3, 2600.0f, 800.0f, 0.35, rng);
		out.Mix(I::Crackle(0.3, 120.0f, 1000.0f, 6000.0f, rng), 0.05, 0.4f);
		return S::Finish(out);
	});
	Add(d, "card_upgrade", [](Rng &rng) {
		Signal out = Bells({74, 76, 79, 81, 86}, 0.07, 1.2, rng);
		out.Mix(I::Whoosh(0.6, 1500.0f, 7000.0f, 1.0f, 0.7, rng), 0.0, 0.15f);
		return S::Finish(S::Room(out, 0.3f, 1.0));
	});
}

void AddCombat(std::vector<SoundDesign> &d)
{
	// The thuds rise by 15 Hz per variant, to 105, 120 and 135 Hz, so repeated blows differ
	// without changing character.
	for (int i = 1; i <= 3; ++i)
		Add(d, "hit_" + std::to_string(i), [i](Rng &rng) { return S::Finish(Hit(90.0f + 15.0f * i, rng)); });
	for (int i = 1; i <= 2; ++i)
		Add(d, "damaged_" + std::to_string(i), [i](Rng &rng) {
			Signal out = Hit(100.0f, rng);
			// The cry begins 30 ms after the blow, as a reaction to it. Variant 1 falls from 155
			// to 115 Hz and variant 2 from 140 to 115 Hz.
			out.Mix(Grunt(170.0f - 15.0f * i, 115.0f, 0.24, 520.0f, 1000.0f, rng), 0.03, 0.7f);
			return S::Finish(out);
		});
	for (int i = 1; i <= 3; ++i)
		Add(d, "enemy_hurt_" + std::to_string(i), [i](Rng &rng) {
			Signal out = Hit(80.0f + 10.0f * i, rng);
			out.Mix(I::Whoosh(0.1, 2500.0f, 5000.0f, 2.0f, 0.3, rng), 0.0, 0.3f);
			// Start pitches of 90, 85 and 80 Hz stay above the common end of 70 Hz, so the voice
			// still falls in each variant. A further variant on this pattern would have less and
			// less room to drop.
			out.Mix(Grunt(95.0f - 5.0f * i, 70.0f, 0.3, 450.0f, 800.0f, rng, 0.5f, 3.0f), 0.02, 0.6f);
			return S::Finish(out);
		});
	Add(d, "enemy_defeated", [](Rng &rng) {
		Signal out = S::Taiko(55.0f, rng, 0.5, 0.5f);
		out.Mix(I::Whoosh(1.1, 2200.0f, 200.0f, 0.8f, 0.2, rng), 0.05, 0.5f);
		out.Mix(S::Koto(50, 1.4, rng, 1.5f, 0.5f, -3.0f), 0.1, 0.6f);
		out.Mix(S::Gong(110.0f, 1.5, rng), 0.1, 0.25f);
		return S::Finish(S::Room(out, 0.25f, 1.0));
	});
	Add(d, "enemy_shield_form", [](Rng &rng) {
		Signal out = I::StrikeMetal(660.0f, I::BellPartials(), 0.9, 0.15, rng);
		out.Mix(I::Whoosh(0.5, 400.0f, 2600.0f, 1.2f, 0.8, rng), 0.0, 0.4f);
		// The knock at 0.45 s comes just after the whoosh peaks at 0.4 s (0.8 of 0.5 s), as if the
		// shield had locked into place.
		out.Mix(S::WoodBlock(900.0f, rng), 0.45, 0.3f);
		return S::Finish(S::Room(out, 0.2f, 0.6));
	});
	Add(d, "enemy_shield_break", [](Rng &rng) { return S::Finish(S::Room(ShieldBreak(980.0f, rng), 0.15f, 0.5)); });
	Add(d, "player_shield_break", [](Rng &rng) { return S::Finish(S::Room(ShieldBreak(760.0f, rng), 0.15f, 0.5)); });
	Add(d, "vulnerable", [](Rng &rng) {
		Signal out = I::Chirp(1100.0f, 520.0f, 0.45, 0.25);
		out.Mix(I::StrikeMetal(700.0f, {{1.0f, 1.0f, 0.4, 6.0f}, {1.06f, 0.8f, 0.4, 0.0f}, {2.1f, 0.3f, 0.2, 0.0f}}, 0.6,
					0.005, rng),
			0.0, 0.6f);
		return S::Finish(S::Room(out, 0.2f, 0.5));
	});
	Add(d, "weak", [](Rng &rng) {
		Signal out = S::Koto(57, 0.8, rng, 0.8f, 0.4f, -2.0f);
		out.Mix(I::Whoosh(0.5, 1500.0f, 350.0f, 1.0f, 0.3, rng), 0.0, 0.4f);
		return S::Finish(S::Room(out, 0.2f, 0.5));
	});
	Add(d, "arrow_highlight", [](Rng &rng) {
		Signal out = S::WoodBlock(2600.0f, rng);
		out.Mix(S::Bell(2093.0f, 0.25, rng), 0.0, 0.3f);
		return S::Finish(out, 0.7f);
	});
	Add(d, "chain_click", [](Rng &rng) {
		Signal out = S::BladeRing(1800.0f, 0.15, rng);
		// Only the ring is cut short here; the wood block joins afterwards and keeps its own tail.
		out.Decay(0.04);
		out.Mix(S::WoodBlock(1200.0f, rng), 0.0, 0.7f);
		return S::Finish(out);
	});
	Add(d, "player_turn", [](Rng &rng) {
		// One drum under a rising open chord marks the player's turn. enemy_turn answers with two
		// deeper drums and a low cluster, so the two can be told apart by ear alone.
		Signal out = S::Taiko(75.0f, rng, 0.4);
		out.Mix(Arpeggio({62, 69, 74, 79}, 0.03, 1.0, rng, 0.7f), 0.02, 0.8f);
		return S::Finish(S::Room(out, 0.25f, 0.8));
	});
	Add(d, "enemy_turn", [](Rng &rng) {
		Signal out = S::Taiko(60.0f, rng, 0.4, 0.45f);
		out.Mix(S::Taiko(58.0f, rng, 0.45, 0.45f), 0.2, 0.9f);
		out.Mix(Arpeggio({50, 51, 57}, 0.04, 1.0, rng, 0.45f), 0.02, 0.7f);
		return S::Finish(S::Room(out, 0.25f, 0.8));
	});
	Add(d, "battle_begin", [](Rng &rng) {
		Signal out;
		// Three beats at 0, 0.18 and 0.36 s go down in pitch (70, 66, 62 Hz) while their gains
		// grow (0.6, 0.8, 1.0). The slash at 0.45 s then carries on the build-up, and the gong
		// enters at 0.58 s.
		for (int i = 0; i < 3; ++i)
			out.Mix(S::Taiko(70.0f - 4.0f * i, rng, 0.35), 0.18 * i, 0.6f + 0.2f * i);
		out.Mix(Slash(0.45, 600.0f, 5000.0f, 2100.0f, rng), 0.45, 0.6f);
		out.Mix(S::Gong(147.0f, 2.2, rng), 0.58, 0.4f);
		return S::Finish(S::Room(out, 0.25f, 1.2));
	});
	Add(d, "player_death", [](Rng &rng) {
		Signal out = S::Gong(98.0f, 3.5, rng);
		out.Mix(S::Taiko(45.0f, rng, 0.7, 0.4f), 0.0, 0.8f);
		out.Mix(S::Shakuhachi(67, 1.2, rng, 1.0f), 0.4, 0.35f);
		// The first flute note spans 0.4 to 1.6 s, so starting the second at 1.7 s leaves a breath
		// between them.
		out.Mix(S::Shakuhachi(63, 1.4, rng, 0.5f), 1.7, 0.3f);
		return S::Finish(S::Room(out, 0.3f, 1.5));
	});
	Add(d, "victory", [](Rng &rng) {
		Signal out = S::Taiko(72.0f, rng, 0.4);
		// Seven notes from 0.05 s at 0.09 s apart put the last one at 0.59 s. The bell and closing
		// drum at about 0.7 s follow it; with more notes or a longer step they would need to move
		// too.
		out.Mix(Arpeggio({62, 64, 67, 69, 71, 74, 79}, 0.09, 1.6, rng, 0.7f), 0.05, 0.8f);
		out.Mix(S::Bell(1175.0f, 1.8, rng), 0.7, 0.3f);
		out.Mix(S::Taiko(66.0f, rng, 0.5), 0.72, 0.8f);
		return S::Finish(S::Room(out, 0.3f, 1.2));
	});
	Add(d, "victory_boss", [](Rng &rng) {
		Signal out;
		// A drum roll whose gains climb from 0.4 to 0.9 ends at 0.45 s, leading into the gong at
		// 0.55 s. The run of ten notes then ends at 1.32 s, just before the bells at 1.4 s.
		for (int i = 0; i < 6; ++i)
			out.Mix(S::Taiko(68.0f, rng, 0.3), 0.09 * i, 0.4f + 0.1f * i);
		out.Mix(S::Gong(131.0f, 3.0, rng), 0.55, 0.6f);
		out.Mix(Arpeggio({62, 64, 67, 69, 71, 74, 76, 79, 83, 86}, 0.08, 1.8, rng, 0.75f), 0.6, 0.7f);
		out.Mix(Bells({86, 91}, 0.25, 2.0, rng), 1.4, 0.4f);
		return S::Finish(S::Room(out, 0.3f, 1.5));
	});
	// The kiai of the player's attack: short shouts on open vowels.
	Add(d, "attack_vo_1", [](Rng &rng) { return S::Finish(Grunt(230.0f, 170.0f, 0.22, 800.0f, 1200.0f, rng)); });
	Add(d, "attack_vo_2", [](Rng &rng) {
		Signal out = Grunt(250.0f, 235.0f, 0.1, 420.0f, 1900.0f, rng);
		// The second vowel starts at 0.08 s while the first, 0.1 s long, is still sounding. That
		// overlap of 20 ms joins them into one shout.
		out.Mix(Grunt(245.0f, 185.0f, 0.2, 780.0f, 1180.0f, rng), 0.08, 1.0f);
		return S::Finish(out);
	});
	Add(d, "attack_vo_3", [](Rng &rng) { return S::Finish(Grunt(215.0f, 160.0f, 0.24, 480.0f, 850.0f, rng)); });
}

// Sounds named by card definitions (the card's own play sounds).
void AddCardActions(std::vector<SoundDesign> &d)
{
	// Each step makes the swing longer and both the air and the steel higher: slash 1 lasts 0.23 s
	// with a ring of 1750, slash 3 lasts 0.29 s with 2050.
	for (int i = 1; i <= 3; ++i)
		Add(d, "slash_" + std::to_string(i), [i](Rng &rng) {
			return S::Finish(Slash(0.2 + 0.03 * i, 650.0f + 100.0f * i, 4200.0f, 1600.0f + 150.0f * i, rng));
		});
	Add(d, "heavy_slash", [](Rng &rng) {
		Signal out = Slash(0.4, 300.0f, 2600.0f, 1100.0f, rng);
		// The blow comes at 0.3 s, after the whoosh has peaked at about 0.24 s, so the swing is
		// heard before it connects.
		out.Mix(Hit(70.0f, rng), 0.3, 0.8f);
		return S::Finish(out);
	});
	Add(d, "pierce", [](Rng &rng) {
		Signal out = I::Whoosh(0.12, 1500.0f, 6000.0f, 1.5f, 0.7, rng);
		out.Mix(S::Thud(160.0f, 0.04, 0.6f, rng), 0.1, 0.8f);
		return S::Finish(out);
	});
	Add(d, "shuriken", [](Rng &rng) {
		Signal out = I::Whoosh(0.35, 2500.0f, 3800.0f, 3.0f, 0.5, rng);
		// The spin is a 32 Hz tremolo with gain between 0.1 and 1.0, about eleven turns in 0.35 s.
		// It is applied before the impact layers are mixed in, so the strike at 0.34 s does not
		// flutter.
		for (std::size_t n = 0; n < out.Size(); ++n)
			out[n] *= static_cast<float>(0.55 + 0.45 * std::sin(6.283185307179586 * 32.0 * n / Signal::SAMPLE_RATE));
		out.Mix(S::WoodBlock(900.0f, rng), 0.34, 0.5f);
		out.Mix(S::BladeRing(2400.0f, 0.3, rng), 0.34, 0.2f);
		return S::Finish(out);
	});
	Add(d, "arrow", [](Rng &rng) {
		Instruments::Pluck string;
		string.frequency = 98.0f;
		string.seconds = 0.5;
		string.decay = 0.3f;
		string.brightness = 0.9f;
		string.position = 0.1f;
		Signal out = I::PluckString(string, rng);
		out.Mix(I::Whoosh(0.3, 1000.0f, 3200.0f, 2.0f, 0.5, rng), 0.02, 0.5f);
		// The whoosh runs from 0.02 to 0.32 s, so the thud at 0.33 s is the arrow landing right
		// after its flight.
		out.Mix(S::Thud(180.0f, 0.03, 0.5f, rng), 0.33, 0.6f);
		return S::Finish(out);
	});
	Add(d, "gunshot", [](Rng &rng) {
		Signal out = I::WhiteNoise(0.5, rng);
		Biquad low(Biquad::Kind::LowPass, 3000.0);
		low.Apply(out);
		out.Decay(0.06);
		out.Mix(S::Thud(60.0f, 0.12, 0.3f, rng), 0.0, 1.0f);
		// Saturating after the thud is added squashes crack and boom into one dense blast, and
		// also lifts the noise tail that the decay has thinned.
		out.Saturate(3.0f);
		return S::Finish(S::Room(out, 0.35f, 0.9, 0.85f));
	});
	Add(d, "block", [](Rng &rng) {
		Signal out = S::Thud(180.0f, 0.06, 0.5f, rng);
		out.Mix(S::WoodBlock(420.0f, rng), 0.0, 0.8f);
		return S::Finish(S::Room(out, 0.12f, 0.3));
	});
	Add(d, "buff", [](Rng &rng) {
		Signal out = S::Taiko(95.0f, rng, 0.2);
		// Rising notes and an upward whoosh signal a gain; debuff reverses both, with notes
		// falling from 74 to 62 and a sweep from 2000 down to 300 Hz.
		out.Mix(Arpeggio({62, 67, 69, 74, 79}, 0.05, 0.9, rng, 0.65f), 0.0, 0.8f);
		out.Mix(I::Whoosh(0.5, 500.0f, 3000.0f, 1.0f, 0.8, rng), 0.0, 0.25f);
		return S::Finish(S::Room(out, 0.25f, 0.7));
	});
	Add(d, "debuff", [](Rng &rng) {
		Signal out = Arpeggio({74, 73, 69, 68, 62}, 0.06, 0.9, rng, 0.5f);
		out.Mix(I::Whoosh(0.6, 2000.0f, 300.0f, 1.0f, 0.3, rng), 0.0, 0.3f);
		return S::Finish(S::Room(out, 0.25f, 0.7));
	});
	Add(d, "heal", [](Rng &rng) {
		Signal out = Bells({79, 83, 86, 91}, 0.09, 1.4, rng, 0.45f);
		out.Mix(I::Whoosh(0.8, 800.0f, 4000.0f, 0.8f, 0.5, rng), 0.0, 0.15f);
		return S::Finish(S::Room(out, 0.35f, 1.0));
	});
	Add(d, "poison", [](Rng &rng) {
		Signal out(0.8);
		// Fourteen bubbles at random moments, each gliding up to two or three times its starting
		// pitch, so one from 220 Hz ends between 440 and 660 Hz. Starts are scaled to 0.65 s so
		// that the bubbles finish within the 0.8 s signal.
		for (int i = 0; i < 14; ++i)
		{
			const float from = rng.Range(220.0f, 420.0f);
			out.Mix(I::Chirp(from, from * rng.Range(2.0f, 3.0f), 0.06, 0.03), rng.Uniform() * 0.65,
				rng.Range(0.3f, 0.8f));
		}
		Signal gurgle = I::Wind(0.8, 250.0f, 2.0f, 0.9f, rng);
		gurgle.Fade(0.1, 0.3);
		out.Mix(gurgle, 0.0, 0.5f);
		return S::Finish(out);
	});
	Add(d, "fire", [](Rng &rng) {
		Signal out = I::Whoosh(0.7, 180.0f, 1300.0f, 0.6f, 0.35, rng);
		out.Mix(I::Crackle(0.7, 90.0f, 800.0f, 6000.0f, rng), 0.05, 1.4f);
		return S::Finish(out);
	});
	Add(d, "lightning", [](Rng &rng) {
		Signal zap = I::Crackle(0.25, 900.0f, 1500.0f, 10000.0f, rng);
		zap.Mix(I::Chirp(2200.0f, 120.0f, 0.25, 0.12), 0.0, 0.5f);
		// Only the zap is driven into distortion. The rumble joins after this step and stays
		// smooth.
		zap.Saturate(2.5f);
		Signal rumble = I::WhiteNoise(1.2, rng);
		Biquad low(Biquad::Kind::LowPass, 180.0);
		low.Apply(rumble);
		// A low-pass at 180 Hz removes most of the noise's energy, so the rumble is levelled again
		// before it is shaped and mixed.
		rumble.Normalise(0.8f);
		rumble.Fade(0.05, 0.8);
		zap.Mix(rumble, 0.08, 0.8f);
		return S::Finish(S::Room(zap, 0.25f, 0.8));
	});
	Add(d, "magic", [](Rng &rng) {
		Signal out;
		// Seven randomly chosen scale notes within a quarter of a second make a shimmer. Staying
		// on one scale keeps chance neighbours from sounding wrong together.
		for (int i = 0; i < 7; ++i)
			out.Mix(S::Bell(I::NoteFrequency(S::Degree(86, S::YO_SCALE, rng.Below(8))), 0.8, rng), 0.04 * i, 0.35f);
		out.Mix(I::Whoosh(0.5, 2000.0f, 7000.0f, 1.2f, 0.4, rng), 0.0, 0.2f);
		return S::Finish(S::Room(out, 0.4f, 1.0));
	});
	Add(d, "charge", [](Rng &rng) {
		Signal out = I::Whoosh(0.6, 200.0f, 3000.0f, 1.0f, 0.9, rng);
		Signal tone = I::Chirp(180.0f, 760.0f, 0.6, 10.0);
		// The chirp's decay of 10.0 is far longer than its 0.6 s, so this fade shapes the swell:
		// 0.4 s in and 0.05 s out. Saturating afterwards makes the tone grow harsher as it grows
		// louder.
		tone.Fade(0.4, 0.05);
		tone.Saturate(2.0f);
		out.Mix(tone, 0.0, 0.4f);
		return S::Finish(out);
	});
	Add(d, "impact", [](Rng &rng) {
		Signal out = S::Thud(50.0f, 0.35, 1.0f, rng);
		out.Mix(I::Crackle(0.3, 500.0f, 200.0f, 5000.0f, rng), 0.0, 1.2f);
		out.Saturate(3.0f);
		return S::Finish(S::Room(out, 0.2f, 0.8));
	});
	Add(d, "enemy_attack", [](Rng &rng) {
		Signal out = I::Whoosh(0.25, 500.0f, 3000.0f, 1.2f, 0.5, rng);
		out.Mix(Grunt(105.0f, 80.0f, 0.35, 600.0f, 1000.0f, rng, 0.5f, 4.0f), 0.0, 0.6f);
		return S::Finish(out);
	});
	Add(d, "enemy_cast", [](Rng &rng) {
		Signal out = S::Gong(147.0f, 1.4, rng);
		out.Mix(I::Whoosh(0.8, 3000.0f, 300.0f, 1.0f, 0.7, rng), 0.0, 0.4f);
		out.Mix(I::StrikeMetal(740.0f, {{1.0f, 0.5f, 0.6, 5.0f}, {1.41f, 0.5f, 0.5, 0.0f}}, 0.9, 0.1, rng), 0.1, 0.4f);
		return S::Finish(S::Room(out, 0.35f, 1.0));
	});
	Add(d, "enemy_roar", [](Rng &rng) {
		// The lowest and longest voice here, with rasp and drive at their highest; the drum
		// beneath adds the weight that a voice starting at 92 Hz lacks.
		Signal out = Grunt(92.0f, 68.0f, 0.9, 450.0f, 780.0f, rng, 0.7f, 5.0f);
		out.Mix(S::Taiko(50.0f, rng, 0.4), 0.0, 0.6f);
		return S::Finish(S::Room(out, 0.2f, 0.8));
	});
}

void AddMap(std::vector<SoundDesign> &d)
{
	// The four entries share one recipe and capture nothing, so the steps differ only through the
	// Rng they are given.
	for (int i = 1; i <= 4; ++i)
		Add(d, "footstep_" + std::to_string(i), [](Rng &rng) { return S::Finish(S::Footstep(rng), 0.8f); });
	Add(d, "map_zoom", [](Rng &rng) {
		Signal out = I::Whoosh(0.22, 800.0f, 2200.0f, 1.0f, 0.5, rng);
		out.Mix(S::Bell(2349.0f, 0.5, rng), 0.08, 0.15f);
		return S::Finish(out, 0.7f);
	});
	Add(d, "map_begin_battle", [](Rng &rng) {
		Signal out;
		for (int i = 0; i < 3; ++i)
			out.Mix(S::Footstep(rng), 0.16 * i, 0.6f);
		// Three steps at 0, 0.16 and 0.32 s break off into the drum and slash together at 0.5 s, a
		// beat later than a fourth step would have come.
		out.Mix(S::Taiko(70.0f, rng, 0.4), 0.5, 0.9f);
		out.Mix(Slash(0.3, 800.0f, 5000.0f, 2000.0f, rng), 0.5, 0.5f);
		return S::Finish(S::Room(out, 0.2f, 0.8));
	});
	Add(d, "map_popup", [](Rng &rng) {
		Signal out = I::Crackle(0.45, 260.0f, 1000.0f, 6000.0f, rng);
		// The fades soften the crackle alone, before the whoosh with its own swell is added.
		out.Fade(0.1, 0.2);
		out.Mix(I::Whoosh(0.45, 600.0f, 2500.0f, 0.9f, 0.5, rng), 0.0, 0.6f);
		return S::Finish(out);
	});
	Add(d, "acts_popup", [](Rng &rng) {
		Signal out = S::Gong(220.0f, 1.8, rng);
		// The gong is turned down before anything is mixed over it, which leaves the whoosh and
		// the notes at their full level.
		out.Gain(0.4f);
		out.Mix(I::Whoosh(0.5, 400.0f, 2500.0f, 0.9f, 0.5, rng), 0.0, 0.4f);
		out.Mix(Arpeggio({62, 67, 69, 74}, 0.03, 1.0, rng), 0.1, 0.7f);
		return S::Finish(S::Room(out, 0.3f, 1.0));
	});
	Add(d, "acts_travel_highlight", [](Rng &rng) {
		Signal out;
		// The random shift of up to 0.03 s is smaller than the 0.07 s step, so the bells sound
		// uneven but never swap places.
		for (int i = 0; i < 4; ++i)
			out.Mix(S::Bell(I::NoteFrequency(S::Degree(86, S::YO_SCALE, rng.Below(6))), 1.0, rng), 0.07 * i + 0.03 * rng.Uniform(),
				0.4f);
		return S::Finish(S::Room(out, 0.35f, 0.8));
	});
	Add(d, "acts_teleport", [](Rng &rng) {
		Signal out = I::Whoosh(0.9, 200.0f, 4000.0f, 0.8f, 0.7, rng);
		// The drum and gong land around the whoosh's peak at 0.63 s (0.7 of 0.9 s), which marks
		// the arrival.
		out.Mix(S::Taiko(62.0f, rng, 0.5), 0.6, 0.9f);
		out.Mix(S::Gong(165.0f, 2.0, rng), 0.62, 0.4f);
		return S::Finish(S::Room(out, 0.3f, 1.2));
	});
	// The stinger of each region on the act screen.
	Add(d, "region_crimson_forest", [](Rng &rng) {
		Signal out = Arpeggio({64, 65, 69, 71, 72, 76}, 0.16, 1.4, rng);
		out.Mix(I::Crackle(1.5, 50.0f, 2000.0f, 7000.0f, rng), 0.0, 0.4f);
		return S::Finish(S::Room(out, 0.3f, 1.2));
	});
	Add(d, "region_rotten_swamp", [](Rng &rng) {
		Signal out = Arpeggio({50, 51, 55, 57, 58}, 0.2, 1.4, rng, 0.4f);
		// Bubbles are strewn over the first 1.3 s, past the last plucked note at 0.8 s, so the
		// swamp lingers beneath the ringing strings.
		for (int i = 0; i < 8; ++i)
		{
			const float from = rng.Range(150.0f, 300.0f);
			out.Mix(I::Chirp(from, from * 2.5f, 0.08, 0.04), rng.Uniform() * 1.3, 0.4f);
		}
		return S::Finish(S::Room(out, 0.3f, 1.2));
	});
	Add(d, "region_oni_no_tani", [](Rng &rng) {
		Signal out = S::Taiko(68.0f, rng, 0.4);
		const int riff[] = {57, 57, 60, 62, 64, 62};
		// The bound must match the length of riff. Notes fall every 0.14 s from 0.12 s, and the
		// closing drum at 0.96 s takes the slot a seventh note would have had.
		for (int i = 0; i < 6; ++i)
			out.Mix(S::Shamisen(riff[i], 0.5, rng), 0.12 + 0.14 * i, 0.6f);
		out.Mix(S::Taiko(64.0f, rng, 0.4), 0.96, 0.9f);
		return S::Finish(S::Room(out, 0.25f, 1.0));
	});
	Add(d, "region_zen_desert", [](Rng &rng) {
		Signal out = S::Shakuhachi(69, 1.0, rng, 1.0f);
		// The second flute note begins as the first one's 1.0 s runs out, forming a single falling
		// phrase. The wood block answers at 1.9 s, after the phrase ends at 1.8 s.
		out.Mix(S::Shakuhachi(67, 0.8, rng, 0.4f), 1.0, 1.0f);
		out.Mix(S::WoodBlock(380.0f, rng), 1.9, 0.6f);
		return S::Finish(S::Room(out, 0.35f, 1.2));
	});
	Add(d, "region_kurohsi_castle", [](Rng &rng) {
		Signal out = S::Gong(98.0f, 2.8, rng);
		out.Mix(S::Taiko(48.0f, rng, 0.6, 0.5f), 0.0, 0.9f);
		// Two pairs of neighbouring notes, a quarter of a second apart, rub against each other
		// while they ring, which gives the castle its unease.
		out.Mix(Arpeggio({45, 46, 52, 53}, 0.25, 1.4, rng, 0.45f), 0.3, 0.7f);
		return S::Finish(S::Room(out, 0.3f, 1.5));
	});
}

void AddRewards(std::vector<SoundDesign> &d)
{
	// The coin counts are 6 and 8 over the same 0.25 s, so the second variant is denser, not
	// longer.
	for (int i = 1; i <= 2; ++i)
		Add(d, "coins_" + std::to_string(i), [i](Rng &rng) { return S::Finish(S::Coins(4 + 2 * i, 0.25, rng)); });
	Add(d, "shop_buy", [](Rng &rng) {
		Signal out = S::Coins(8, 0.3, rng);
		out.Mix(S::Bell(1760.0f, 1.0, rng), 0.25, 0.35f);
		return S::Finish(S::Room(out, 0.15f, 0.5));
	});
	Add(d, "shop_select", [](Rng &rng) {
		Signal out = S::WoodBlock(1400.0f, rng);
		// A single coin at half level tints the click, tying it to shop_buy without suggesting
		// that money was spent.
		out.Mix(S::Coins(1, 0.01, rng), 0.02, 0.5f);
		return S::Finish(out, 0.8f);
	});
	Add(d, "reward_gold", [](Rng &rng) { return S::Finish(S::Room(S::Coins(16, 0.6, rng), 0.15f, 0.5)); });
	Add(d, "reward_relic", [](Rng &rng) {
		Signal out = Bells({81, 86, 88, 93}, 0.1, 1.6, rng);
		out.Mix(I::Whoosh(0.7, 1000.0f, 6000.0f, 1.0f, 0.6, rng), 0.0, 0.2f);
		return S::Finish(S::Room(out, 0.35f, 1.2));
	});
	Add(d, "reward_card", [](Rng &rng) {
		Signal out = PaperSlide(0.25, 1500.0f, 4500.0f, 0.4, rng);
		out.Mix(Arpeggio({74, 81}, 0.06, 0.8, rng), 0.15, 0.6f);
		return S::Finish(S::Room(out, 0.2f, 0.6));
	});
	Add(d, "chest_open", [](Rng &rng) {
		// A lid creaking on wooden hinges: a slow irregular buzz through a wooden resonance.
		Signal creak(0.45);
		// The phase is accumulated per sample, because the rate keeps changing; computing it as
		// rate times elapsed time would make it jump. It counts cycles and is not wrapped, so only
		// its fraction is used.
		double phase = 0.0;
		for (std::size_t n = 0; n < creak.Size(); ++n)
		{
			const double rate = 35.0 + 25.0 * std::sin(n * 0.0009) + rng.Signed() * 8.0;
			phase += rate / Signal::SAMPLE_RATE;
			// A pulse lasts for the first 8% of each cycle: a phase of 3.05 gives 1, while 3.5
			// gives 0.
			creak[n] = phase - std::floor(phase) < 0.08 ? 1.0f : 0.0f;
		}
		Biquad wood(Biquad::Kind::BandPass, 900.0, 4.0);
		// The band-pass gives the bare clicks their wooden tone and removes the constant offset of
		// a signal that is never negative. Its output is much quieter, hence the levelling that
		// follows.
		wood.Apply(creak);
		creak.Normalise(0.7f);
		creak.Fade(0.05, 0.1);
		// The lid lands at 0.42 s as the creak fades out, and the bells rise from the open chest
		// at 0.48 s.
		creak.Mix(S::Thud(140.0f, 0.06, 0.5f, rng), 0.42, 1.0f);
		creak.Mix(Bells({86, 91, 93}, 0.06, 1.2, rng, 0.35f), 0.48, 1.0f);
		return S::Finish(S::Room(creak, 0.25f, 0.8));
	});
}

} // namespace

// Appends the groups in this order and leaves entries already in the list untouched.
void EffectDesigns::AddTo(std::vector<SoundDesign> &designs)
{
	AddInterface(designs);
	AddCards(designs);
	AddCombat(designs);
	AddCardActions(designs);
	AddMap(designs);
	AddRewards(designs);
}

} // namespace Rivo::Tools
