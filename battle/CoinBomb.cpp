#include "battle/CoinBomb.h"

// The coin objects come with the burst itself; until then nothing shows.
void CoinBomb::Play(engine::GameObject*) {}

ENGINE_NO_METHODS(CoinBomb)
