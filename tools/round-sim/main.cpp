// round-sim: plays the rules of a round without a window.
//
// Reads one command a line: t1 (a Timer1Timer tick), t2 (a Timer2Timer tick),
// b (basket one step left), n (one step right); blank lines are skipped.
// Prints a line for every item that passes its bottom line, and the basket
// and score at the end. Every catch counts here.

#include "round/falling_items.h"
#include "round/position_table.h"
#include "round/score_text.h"
#include "round/steering.h"

#include <iostream>
#include <string>

namespace {

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

} // namespace

int main() {
    rules::PositionTable positions;
    rules::SpawnColumns columns;
    std::string score = "0";
    const auto applyPoints = [&score](int points) { score = rules::applyPoints(score, points); };

    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        const std::string command = trimmed(line);
        if (command.empty())
            continue;
        if (command == "b" || command == "n") {
            const int left = positions.basketLeft();
            positions.setBasketLeft(command == "b" ? rules::stepLeft(left)
                                                   : rules::stepRight(left));
            continue;
        }
        if (command != "t1" && command != "t2") {
            std::cerr << "round-sim: line " << lineNumber << ": unknown command \"" << command
                      << "\" (expected t1, t2, b or n)\n";
            return 2;
        }
        const auto handler =
            command == "t1" ? rules::TickHandler::Timer1Timer : rules::TickHandler::Timer2Timer;
        for (const rules::CatchTest& test : rules::tick(handler, positions, columns, applyPoints)) {
            std::cout << rules::handlerName(test.handler) << ' '
                      << rules::fallingItems[test.item].box << " d=" << test.d << ' '
                      << (test.caught ? "caught" : "missed") << " score=" << score
                      << " respawn=" << test.respawn.left << ',' << test.respawn.top << '\n';
        }
    }
    std::cout << "basket=" << positions.basketLeft() << " score=" << score << '\n';
    return 0;
}
