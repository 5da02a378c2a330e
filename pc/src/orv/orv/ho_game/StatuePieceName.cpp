/*
 * Splits a placed picture's control name into the piece name, its id and the ids it depends on, by
 * plain string searches from left to right.
 */
#include "orv/ho_game/StatuePieceName.h"

#include "orv/low_level_logic/Exception.h"

#include <algorithm>

namespace orv::ho_game {

StatuePieceName parse_statue_piece_name(const std::string& control_name) {
    const std::size_t open = control_name.find('[');
    const std::size_t close =
        open == std::string::npos ? std::string::npos : control_name.find(']', open + 1);
    if (close == std::string::npos)
        throw Exception(
            MessageFormat("the piece picture \"" + control_name + "\" names no piece in \"[...]\""));
    StatuePieceName parsed;
    parsed.name = control_name.substr(open + 1, close - open - 1);

    const std::size_t dash = control_name.find('-', open + 1);
    if (dash == std::string::npos)
        return parsed;
    // For "[arm] -3 -1 -2" this is "3 -1 -2": the id is "3", and the cut at the next dash leaves
    // "-1 -2" for the loop.
    std::string rest = control_name.substr(dash + 1);
    parsed.id = rest.substr(0, rest.find(' '));

    const std::size_t next = rest.find('-');
    if (next == std::string::npos)
        return parsed;
    rest.erase(0, next);
    // Each prerequisite is written " -P": the "-" is dropped, the word taken, the space skipped.
    while (!rest.empty()) {
        rest.erase(0, 1);
        // The last word has no space after it; the minimum then gives its length instead of
        // `npos`.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        parsed.prerequisites.push_back(rest.substr(0, end));
        rest.erase(0, end);
        if (!rest.empty())
            rest.erase(0, 1);
    }
    return parsed;
}

}  // namespace orv::ho_game
