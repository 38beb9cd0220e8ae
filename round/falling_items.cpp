#include "round/falling_items.h"

namespace rules {

namespace {

// clang-format off
const HandlerItems timer1Items{{
    // shows                         box        step bottom  catch     points respawn
    {"whisky bottle",                "Image3",   20, 580,   -8, 72,   -30,   232},
    {"bottle of water",              "Image4",   16, 580,  -24, 40,   +20,   232},
    {"tomatoes",                     "Image7",   16, 650,  -24, 40,   +20,   400},
    {"cauliflower",                  "Image9",   10, 620,    0, 50,   +20,   232},
    {"green apples",                 "Image8",    5, 620,   -8, 72,   +20,   232},
    {"pack of cigarettes",           "Image18",   5, 620,   -8, 72,   -30,   232},
}};

const HandlerItems timer2Items{{
    // shows                         box        step bottom  catch     points respawn
    {"can of preserved vegetables",  "Image5",   24, 620,    0, 50,    -5,   232},
    {"chocolate",                    "Image16",  32, 650,    0, 50,    -5,   245},
    {"opened tin can",               "Image6",   10, 640,    0, 50,    -5,   245},
    {"pizza",                        "Image10",  24, 650,    0, 50,    -5,   245},
    {"hamburger",                    "Image11",   5, 640,    0, 50,    -5,   245},
    // Peppers are vegetables and stand in the legend's "20" row: they add points.
    {"bell peppers",                 "Image15",  18, 650,    0, 50,   +20,   245},
}};
// clang-format on

} // namespace

const HandlerItems& itemsOf(TickHandler handler) {
    return handler == TickHandler::Timer1Timer ? timer1Items : timer2Items;
}

std::string_view handlerName(TickHandler handler) {
    return handler == TickHandler::Timer1Timer ? "Timer1Timer" : "Timer2Timer";
}

std::vector<CatchTest> tick(TickHandler handler, BoxPositions& positions, SpawnColumns& columns,
                            const ScoreHook& applyPoints) {
    std::vector<CatchTest> tests;
    const HandlerItems& items = itemsOf(handler);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FallingItem& item = items[i];
        Position position = positions.itemPosition(handler, i);
        position.top += item.step;
        if (position.top <= item.bottomLine) {
            positions.setItemPosition(handler, i, position);
            continue;
        }
        // The basket is read here, not once per tick: each item sees it as it is now.
        const int d = position.left - positions.basketLeft();
        const bool caught = item.catches(d);
        if (caught && applyPoints)
            applyPoints(item.points);
        const Position respawn{columns.next(), item.respawnTop};
        positions.setItemPosition(handler, i, respawn);
        tests.push_back({handler, i, d, caught, item.points, respawn});
    }
    return tests;
}

} // namespace rules
