#pragma once
#include <string>
#include <vector>

namespace orv::ho_game {

// What the name of a piece's placed picture says: "[N]...-I -P1 -P2". The id and the ids of the
// prerequisites are read after the "[", so text before it never counts.
struct StatuePieceName {
    std::string name;                        // N, between the first "[" and the next "]"
    std::string id;                          // I; empty without a "-" after the "["
    std::vector<std::string> prerequisites;  // in the order listed
};

// Reads a placed picture's name. Raises Exception naming the control when the "[" is not closed.
StatuePieceName parse_statue_piece_name(const std::string& control_name);

}  // namespace orv::ho_game
