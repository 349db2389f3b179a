#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Rivo
{

class CardBase;
class RelicHolder;

// The merchant's rules as plain functions over the pools and prices: what is stocked, what a
// discount makes of a price, and how tall the removal list is. The draws use the game's one
// random generator, so a seed gives the same stock.
namespace ShopRules
{

// Copies of the cards on sale, in display order: the pool narrowed by the completed acts
// (commons only, then uncommons from uncommonItem acts on, every rarity from rareItem acts on),
// without starting and created cards, drawn without repeats.
std::vector<std::shared_ptr<CardBase>> PickCardStock(const std::vector<std::shared_ptr<CardBase>> &pool, int completedActs,
                                                     int uncommonItem, int rareItem, int count);
// Copies of the relics on sale: none of the characters' own, starting, negative or event relics,
// none marked cantBeSold, none the player already holds (by name).
std::vector<std::shared_ptr<RelicHolder>> PickRelicStock(const std::vector<std::shared_ptr<RelicHolder>> &pool,
                                                         const std::vector<std::string> &held, int count);

// Prices work in single precision, as the shop always has: p / 100 is a float, so 100 at 53 %
// costs 48 and not 47.
int Discounted(int cost, int percent);
// The voucher takes 80 % off; its reset adds back cost * 0.8 / (1 - 0.8) as a float, which is
// exact for multiples of 5 only (the shop restores the stored price instead; see StoreManager).
int Voucher(int cost);
int VoucherReset(int cost);

// The removal list's height: a grid of five cards a row, 550 units a row.
float RemovalListHeight(int deckCount);

} // namespace ShopRules

} // namespace Rivo
