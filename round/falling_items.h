#pragma once

#include "round/position.h"
#include "round/spawn_columns.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace rules {

// The game screen has two fall timers; each ticks its own six items.
enum class TickHandler { Timer1Timer, Timer2Timer };

std::string_view handlerName(TickHandler handler);

// One falling good and its fixed rules. How it is drawn is the game screen's
// business; which of the screen's picture boxes it is, and where that box
// stands when the game starts, are named here once for the screen and the
// tools.
struct FallingItem {
    std::string_view shows; // what the picture is of
    std::string_view box;   // the game screen's picture box that shows it
    Position start;         // where its first fall starts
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

// Each handler's six items, in the order it treats them.
// clang-format off
inline constexpr HandlerItems timer1Items{{
    // shows                         box        start       step bottom  catch     points respawn
    {"whisky bottle",                "Image3",  {16, 192},   20, 580,   -8, 72,   -30,   232},
    {"bottle of water",              "Image4",  {264, 240},  16, 580,  -24, 40,   +20,   232},
    {"tomatoes",                     "Image7",  {584, 248},  16, 650,  -24, 40,   +20,   400},
    {"cauliflower",                  "Image9",  {496, 248},  10, 620,    0, 50,   +20,   232},
    {"green apples",                 "Image8",  {456, 176},   5, 620,   -8, 72,   +20,   232},
    {"pack of cigarettes",           "Image18", {80, 280},    5, 620,   -8, 72,   -30,   232},
}};

inline constexpr HandlerItems timer2Items{{
    // shows                         box        start       step bottom  catch     points respawn
    {"can of preserved vegetables",  "Image5",  {304, 384},  24, 620,    0, 50,    -5,   232},
    {"chocolate",                    "Image16", {232, 392},  32, 650,    0, 50,    -5,   245},
    {"opened tin can",               "Image6",  {320, 272},  10, 640,    0, 50,    -5,   245},
    {"pizza",                        "Image10", {136, 392},  24, 650,    0, 50,    -5,   245},
    {"hamburger",                    "Image11", {208, 464},   5, 640,    0, 50,    -5,   245},
    // Peppers are vegetables and stand in the legend's "20" row: they add points.
    {"bell peppers",                 "Image15", {544, 184},  18, 650,    0, 50,   +20,   245},
}};
// clang-format on

constexpr const HandlerItems& itemsOf(TickHandler handler) {
    return handler == TickHandler::Timer1Timer ? timer1Items : timer2Items;
}

// The item a box of the game screen shows, found while compiling: a box that
// shows no falling item does not compile.
consteval const FallingItem& itemShownBy(std::string_view box) {
    for (const HandlerItems* items : {&timer1Items, &timer2Items})
        for (const FallingItem& item : *items)
            if (item.box == box)
                return item;
    throw "no falling item is shown by this box";
}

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
