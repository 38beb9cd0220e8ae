/*
 * Turns a stream of text commands into calls on the round's rules, so a round can be replayed from
 * a script. The loop trims each line, then either moves the basket or hands the tick to printTick,
 * which reports its catch tests. Positions belong to the caller and change in place, while the
 * score and spawn columns start anew with each run and carry over from command to command.
 */
#include "tools/round-sim/round_sim.h"

#include "round/falling_items.h"
#include "round/score_text.h"
#include "round/steering.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

std::string trimmed(const std::string& line) {
    // Carriage return is in the set so that input with CRLF line ends still matches the commands:
    // " t1\r" gives first 1, last 2 and so "t1".
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The points are applied here, line by line, rather than inside the tick, so
// that each line shows the score its own catch test left behind.
void printTick(rules::TickHandler handler, rules::PositionTable& positions,
               rules::SpawnColumns& columns, std::string& score, std::ostream& out) {
    for (const rules::CatchTest& test : rules::tick(handler, positions, columns, {})) {
        if (test.caught)
            score = rules::applyPoints(score, test.points);
        // A miss prints the score unchanged.
        out << rules::handlerName(test.handler) << ' '
            << rules::itemsOf(test.handler)[test.item].box << " d=" << test.d << ' '
            << (test.caught ? "caught" : "missed") << " score=" << score
            << " respawn=" << test.respawn.left << ',' << test.respawn.top << '\n';
    }
}

} // namespace

int runRoundSim(std::istream& commands, std::ostream& out, std::ostream& errors,
                rules::PositionTable& positions) {
    rules::SpawnColumns columns;
    std::string score = "0";
    std::string line;
    int lineNumber = 0;
    while (std::getline(commands, line)) {
        // Blank lines count too, so the number in an error matches the input.
        ++lineNumber;
        const std::string command = trimmed(line);
        if (command.empty())
            continue;
        if (command == "b" || command == "n") {
            const int left = positions.basketLeft();
            positions.setBasketLeft(command == "b" ? rules::stepLeft(left)
                                                   : rules::stepRight(left));
        } else if (command == "t1" || command == "t2") {
            printTick(command == "t1" ? rules::TickHandler::Timer1Timer
                                      : rules::TickHandler::Timer2Timer,
                      positions, columns, score, out);
        } else {
            errors << "round-sim: line " << lineNumber << ": unknown command \"" << command
                   << "\" (expected t1, t2, b or n)\n";
            // Stops before the closing summary; output from earlier commands stays.
            return 2;
        }
    }
    out << "basket=" << positions.basketLeft() << " score=" << score << '\n';
    return 0;
}
