#pragma once

#include "round/spawn_columns.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace rules {

struct Position {
    int left = 0;
    int top = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// The game screen has two fall timers; each ticks its own six items.
enum class TickHandler { Timer1Timer, Timer2Timer };

std::string_view handlerName(TickHandler handler);

// One falling good and its fixed rules. Where it is drawn, and where its
// first fall starts, is the game screen's business; which of the screen's
// picture boxes it is, is named here once for the screen and the tools.
struct FallingItem {
    std::string_view shows; // what the picture is of
    std::string_view box;   // the game screen's picture box that shows it
    int step;               // pixels added to Top per tick
    int bottomLine;         // at the bottom once Top is greater than this
    int catchAbove;         // caught when catchAbove < d < catchBelow,
    int catchBelow;         //   d = item Left - basket Left
    int points;             // added to the score on a catch (negative takes away)
    int respawnTop;         // Top of every fall after the first

    bool catches(int d) const { return catchAbove < d && d < catchBelow; }
};

inline constexpr std::size_t itemsPerHandler = 6;
using HandlerItems = std::array<FallingItem, itemsPerHandler>;

// A handler's six items, in the order it treats them.
const HandlerItems& itemsOf(TickHandler handler);

// Where the positions live. The game keeps no model of its own: on screen
// these are the picture boxes themselves, in tests and tools a plain table.
// An item is named by its handler and its place among that handler's six.
class BoxPositions {
public:
    virtual ~BoxPositions() = default;
    virtual Position itemPosition(TickHandler handler, std::size_t item) const = 0;
    virtual void setItemPosition(TickHandler handler, std::size_t item, Position position) = 0;
    virtual int basketLeft() const = 0;
};

// What happened when an item passed its bottom line.
struct CatchTest {
    TickHandler handler;
    std::size_t item; // its place among the handler's six
    int d;            // item Left - basket Left at that moment
    bool caught;
    int points;       // the item's points, whether they were applied or not
    Position respawn; // where its next fall starts
};

// Called with an item's points for every catch; the caller decides whether the
// catch counts and applies the points to the score.
using ScoreHook = std::function<void(int points)>;

// One tick of the given handler: each of its six items falls one step and, if
// it passed its bottom line, is tested against the basket and respawned, one
// item completely before the next. Returns the catch tests of this tick.
std::vector<CatchTest> tick(TickHandler handler, BoxPositions& positions, SpawnColumns& columns,
                            const ScoreHook& applyPoints);

} // namespace rules
