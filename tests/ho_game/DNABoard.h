#pragma once
// Scripted DNA boards for tests: a level entered from a saved tree that lists entries and no
// cells, cells put by `create_cell`, and chains formed by the player's clicks.
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/ItemsContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"

namespace orv::test {

using DNAPoint = ho_game::BaseDNALevelScreen::Point;

// An entry of a scripted board: "name/length/count", as `dna_entries` lists them.
struct DNAEntry {
    std::string name;
    int32_t length;
    int32_t count;
};

// A saved tree named `level_name` with an empty board and `entries` in the panel.
inline std::shared_ptr<base_game::Parameter> dna_board(const std::string& level_name,
                                                       const std::vector<DNAEntry>& entries) {
    using base_game::Parameter;
    auto root = std::make_shared<Parameter>(level_name);
    auto cells = std::make_shared<Parameter>("cells", "100");
    for (int i = 0; i < 100; ++i)
        cells->parameters().push_back(std::make_shared<Parameter>("c", "0"));
    root->parameters().push_back(cells);
    auto items = std::make_shared<Parameter>("items", std::to_string(entries.size()));
    int position = 0;
    for (const DNAEntry& entry : entries) {
        auto index = std::make_shared<Parameter>("index", std::to_string(position++));
        index->parameters().push_back(std::make_shared<Parameter>("name", entry.name));
        index->parameters().push_back(std::make_shared<Parameter>("length", std::to_string(entry.length)));
        index->parameters().push_back(
            std::make_shared<Parameter>("reference_count", std::to_string(entry.count)));
        items->parameters().push_back(index);
    }
    root->parameters().push_back(items);
    return root;
}

// The panel's entries as "name/length/count".
inline std::vector<std::string> dna_entries(const ho_game::BaseDNALevelScreen& level) {
    std::vector<std::string> listed;
    for (const auto& entry : level.items_panel->entries) {
        const auto& target = dynamic_cast<const ho_game::DNAItem&>(*entry);
        listed.push_back(target.item_name + "/" + std::to_string(target.chain_length) + "/" +
                         std::to_string(target.count));
    }
    return listed;
}

// The indices of the occupied positions.
inline std::vector<int32_t> dna_occupied(const ho_game::BaseDNALevelScreen& level) {
    std::vector<int32_t> taken;
    for (size_t i = 0; i < level.cells->values.size(); ++i)
        if (level.cells->values[i] != 0)
            taken.push_back(static_cast<int32_t>(i));
    return taken;
}

// The kind (1 to 4) whose template is named `name`, 0 when none is.
inline int32_t dna_kind(const ho_game::BaseDNALevelScreen& level, const std::string& name) {
    const auto& templates = level.cell_templates->controls;
    for (size_t k = 0; k < templates.size(); ++k)
        if (templates[k]->m_name == name)
            return static_cast<int32_t>(k + 1);
    return 0;
}

// The position after `n` others on a column-by-column walk from (0, 0): each position touches
// the one before it, so the first n form one group.
inline DNAPoint dna_walk(int32_t n) {
    return {n / 10, n % 10};
}

// Clicks on the cell on `from`, then on the position `to`.
inline void dna_move(LevelRig& rig, const ho_game::BaseDNALevelScreen& level, DNAPoint from, DNAPoint to) {
    const auto cell = level.cell_at(from);
    ASSERT_TRUE(cell) << "no cell on (" << from.x << ", " << from.y << ")";
    rig.click_on(*cell);
    rig.click_on(*level.empty_cells.at(to.x + 10 * to.y));
}

// On an empty board, a chain of `length` cells of `kind` formed by a move: `length` - 1 cells on
// the walk from (0, 0), and a cell from the far corner moved on to the walk's next position.
inline void dna_form_chain(LevelRig& rig, ho_game::BaseDNALevelScreen& level, int32_t kind, int32_t length) {
    for (int32_t n = 0; n + 1 < length; ++n)
        level.create_cell(kind, dna_walk(n));
    level.create_cell(kind, {9, 9});
    dna_move(rig, level, {9, 9}, dna_walk(length - 1));
}

}  // namespace orv::test
