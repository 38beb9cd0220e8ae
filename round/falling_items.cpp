#include "round/falling_items.h"

namespace rules {

// clang-format off
const std::array<FallingItem, itemCount> fallingItems{{
    // handler                 box        shows                          start      step bottom  catch     points respawn
    {TickHandler::Timer1Timer, "Image3",  "whisky bottle",               {16, 192},  20, 580,   -8, 72,   -30,   232},
    {TickHandler::Timer1Timer, "Image4",  "bottle of water",             {264, 240}, 16, 580,  -24, 40,   +20,   232},
    {TickHandler::Timer1Timer, "Image7",  "tomatoes",                    {584, 248}, 16, 650,  -24, 40,   +20,   400},
    {TickHandler::Timer1Timer, "Image9",  "cauliflower",                 {496, 248}, 10, 620,    0, 50,   +20,   232},
    {TickHandler::Timer1Timer, "Image8",  "green apples",                {456, 176},  5, 620,   -8, 72,   +20,   232},
    {TickHandler::Timer1Timer, "Image18", "pack of cigarettes",          {80, 280},   5, 620,   -8, 72,   -30,   232},
    {TickHandler::Timer2Timer, "Image5",  "can of preserved vegetables", {304, 384}, 24, 620,    0, 50,    -5,   232},
    {TickHandler::Timer2Timer, "Image16", "chocolate",                   {232, 392}, 32, 650,    0, 50,    -5,   245},
    {TickHandler::Timer2Timer, "Image6",  "opened tin can",              {320, 272}, 10, 640,    0, 50,    -5,   245},
    {TickHandler::Timer2Timer, "Image10", "pizza",                       {136, 392}, 24, 650,    0, 50,    -5,   245},
    {TickHandler::Timer2Timer, "Image11", "hamburger",                   {208, 464},  5, 640,    0, 50,    -5,   245},
    // Peppers are vegetables and stand in the legend's "20" row: they add points.
    {TickHandler::Timer2Timer, "Image15", "bell peppers",                {544, 184}, 18, 650,    0, 50,   +20,   245},
}};
// clang-format on

std::string_view handlerName(TickHandler handler) {
    return handler == TickHandler::Timer1Timer ? "Timer1Timer" : "Timer2Timer";
}

std::vector<CatchTest> tick(TickHandler handler, BoxPositions& positions, SpawnColumns& columns,
                            const ScoreHook& applyPoints) {
    std::vector<CatchTest> tests;
    for (std::size_t i = 0; i < fallingItems.size(); ++i) {
        const FallingItem& item = fallingItems[i];
        if (item.handler != handler)
            continue;
        Position position = positions.itemPosition(i);
        position.top += item.step;
        if (position.top <= item.bottomLine) {
            positions.setItemPosition(i, position);
            continue;
        }
        // The basket is read here, not once per tick: each item sees it as it is now.
        const int d = position.left - positions.basketLeft();
        const bool caught = item.catches(d);
        if (caught && applyPoints)
            applyPoints(item.points);
        const Position respawn{columns.next(), item.respawnTop};
        positions.setItemPosition(i, respawn);
        tests.push_back({handler, i, d, caught, item.points, respawn});
    }
    return tests;
}

} // namespace rules
