// round-sim: plays the rules of a round without a window, for debugging.
// See round_sim.h for the commands it reads and what it prints.

#include "tools/round-sim/round_sim.h"

#include <iostream>

int main() {
    rules::PositionTable positions = rules::PositionTable::atGameStart();
    return runRoundSim(std::cin, std::cout, std::cerr, positions);
}
