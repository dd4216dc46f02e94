#pragma once
// The direction of a slot, of the cursor and of a clue list. The values
// 1 and 2 are the ones the tables and older files keep; the two clue lists
// are arrays indexed 0 and 1, reached through listIndex().

#include <optional>

namespace tessaro {

enum class Direction : int {
    Across = 1,
    Down = 2,
};

constexpr Direction otherDirection(Direction d)
{
    return d == Direction::Across ? Direction::Down : Direction::Across;
}

// The place of a direction's clue list in arrays of the two lists.
constexpr int listIndex(Direction d)
{
    return d == Direction::Down ? 1 : 0;
}
constexpr Direction directionOfList(int index)
{
    return index == 1 ? Direction::Down : Direction::Across;
}

// The code 1 (across) or 2 (down) tables and files keep, and back (any code
// but 2 reads as across).
constexpr int code(Direction d)
{
    return int(d);
}
constexpr Direction directionOfCode(int c)
{
    return c == 2 ? Direction::Down : Direction::Across;
}

constexpr Direction kBothDirections[] = {Direction::Across, Direction::Down};

// A cursor move's direction: a new one, or the cursor keeps its own.
using DirectionChoice = std::optional<Direction>;
constexpr DirectionChoice kKeepDirection{};

} // namespace tessaro
