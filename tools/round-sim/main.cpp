// round-sim: plays the rules of a round without a window, for debugging.
// See round_sim.h for the commands it reads and what it prints.

#include "tools/round-sim/fresh_game.h"
#include "tools/round-sim/round_sim.h"

#include <iostream>

int main() {
    rules::PositionTable positions = fresh_game::positions();
    return runRoundSim(std::cin, std::cout, std::cerr, positions);
}
