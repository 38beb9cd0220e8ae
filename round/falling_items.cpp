/*
 * Moves one handler's items down a step per tick. An item that passes its bottom line is tested
 * against the basket, scored if caught, and put back at the top in a new column.
 */
#include "round/falling_items.h"

namespace rules {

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
        // An item exactly on the line keeps falling; the next tick tests it.
        if (position.top <= item.bottomLine) {
            positions.setItemPosition(handler, i, position);
            continue;
        }
        // The basket is read here, not once per tick: each item sees it as it is now.
        const int d = position.left - positions.basketLeft();
        const bool caught = item.catches(d);
        if (caught && applyPoints)
            applyPoints(item.points);
        // Caught or missed, each landed item draws one column, in item order.
        const Position respawn{columns.next(), item.respawnTop};
        positions.setItemPosition(handler, i, respawn);
        tests.push_back({handler, i, d, caught, item.points, respawn});
    }
    return tests;
}

} // namespace rules
