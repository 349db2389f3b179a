#pragma once

namespace Rivo
{

struct StatusTickContext;

// The status ticks that steer a combatant's conditions and an enemy's behaviour: player states
// added and removed, cards of a type discarded from the draw pile, card types blocked while they
// would do nothing, behaviour states switched by turn, health or summons, and the cards an enemy
// loads or learns when its adds die or its turns come.
class BehaviourTicks
{
public:
	static void AddPlayerState(StatusTickContext &context);
	static void RemovePlayerState(StatusTickContext &context);
	static void Discard(StatusTickContext &context);
	static void CheckForCure(StatusTickContext &context);
	static void ChangeState(StatusTickContext &context);
	static void StatusChange(StatusTickContext &context);
	static void ResetMyTurnNumber(StatusTickContext &context);
	static void ChangeStateForHealth(StatusTickContext &context);
	static void DecideInvocation(StatusTickContext &context);
	static void Summon(StatusTickContext &context);
	static void CardForDeadAdds(StatusTickContext &context);
	static void EnableCard(StatusTickContext &context);
	static void MaxRespawnTurn(StatusTickContext &context);
};

} // namespace Rivo
