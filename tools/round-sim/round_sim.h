#pragma once

#include "round/position_table.h"

#include <iosfwd>

// Plays the rules of a round from commands, one a line: t1 (a Timer1Timer
// tick), t2 (a Timer2Timer tick), b (basket one step left), n (one step
// right); blank lines are skipped. Prints a line for every item that passes
// its bottom line, with the score as it stands right after that item's catch
// test, and the basket and score at the end. Every catch counts here.
// Returns 0, or 2 after naming the first line that is no command.
int runRoundSim(std::istream& commands, std::ostream& out, std::ostream& errors,
                rules::PositionTable& positions);
