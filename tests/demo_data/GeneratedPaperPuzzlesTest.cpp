// The generated paper puzzles can be solved: neighbour lists are mutual and link every piece,
// and the scatter leaves every piece on the play area.
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "demo_data/PaperPuzzles.h"

namespace {

using orv::demo_data::LayerArt;
using orv::demo_data::PaperSheetArt;
using orv::ho_game::PhotoPiecesLayer;
using orv::user_interface::BaseControl;

bool is_piece(const LayerArt& layer) {
    return layer.name.find("piece") != std::string::npos && layer.name.find_first_of("$@") == std::string::npos;
}

TEST(GeneratedPaperPuzzlesTest, NeighboursAreMutualAndLinkEveryPiece) {
    for (const PaperSheetArt& sheet : orv::demo_data::paper_sheets()) {
        SCOPED_TRACE(sheet.layers.name);
        std::map<std::string, std::vector<std::string>> neighbours;
        for (const LayerArt& layer : sheet.layers.layers)
            if (is_piece(layer))
                neighbours[orv::ho_game::piece_id(layer.name)] = orv::ho_game::piece_neighbour_ids(layer.name);
        EXPECT_EQ(neighbours.size(), static_cast<std::size_t>(sheet.columns * sheet.rows));
        for (const auto& [id, ids] : neighbours)
            for (const std::string& other : ids) {
                ASSERT_TRUE(neighbours.count(other)) << id << " names " << other;
                const auto& back = neighbours[other];
                EXPECT_NE(std::find(back.begin(), back.end(), id), back.end()) << other << " does not name " << id;
            }
        std::set<std::string> reached{neighbours.begin()->first};
        std::vector<std::string> next{neighbours.begin()->first};
        while (!next.empty()) {
            const std::string id = next.back();
            next.pop_back();
            for (const std::string& other : neighbours[id])
                if (reached.insert(other).second)
                    next.push_back(other);
        }
        EXPECT_EQ(reached.size(), neighbours.size());
    }
}

TEST(GeneratedPaperPuzzlesTest, EveryScatterLeavesEveryPieceCentreOnThePlayArea) {
    // The levels' spacing, on the 1024 x 768 leather backdrop whose play area starts at x 190.
    const std::map<std::string, float> spacing = {
        {"ticket_pieces", 1.25f}, {"hesper_letter", 0.75f}, {"malta_letter", 0.75f}};
    for (const PaperSheetArt& sheet : orv::demo_data::paper_sheets()) {
        SCOPED_TRACE(sheet.layers.name);
        ASSERT_TRUE(spacing.count(sheet.layers.name));
        for (int seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(seed);
            BaseControl plane("background plane", nullptr);
            plane.set_size(1024, 768);
            orv::ho_game::PhotoPiecesLayers groups;
            for (const LayerArt& layer : sheet.layers.layers) {
                if (!is_piece(layer))
                    continue;
                auto piece = std::make_shared<orv::ho_game::PhotoPiece>();
                piece->name = layer.name;
                piece->control = std::make_shared<BaseControl>(layer.name, nullptr);
                piece->control->set_position(static_cast<float>(layer.x), static_cast<float>(layer.y));
                piece->control->set_size(static_cast<float>(layer.width), static_cast<float>(layer.height));
                plane.add_child(piece->control);
                groups.push_back(orv::ho_game::make_piece_group(plane, piece, static_cast<float>(sheet.layers.width),
                                                                static_cast<float>(sheet.layers.height)));
            }
            std::srand(static_cast<unsigned>(seed));
            orv::ho_game::scatter_groups(groups, plane.width(), spacing.at(sheet.layers.name));
            for (const auto& group : groups) {
                const PhotoPiecesLayer::Point centre = group->world_centre();
                EXPECT_GE(centre.x, 190.0f) << group->m_name;
                EXPECT_LE(centre.x, 1024.0f) << group->m_name;
                EXPECT_GE(centre.y, 0.0f) << group->m_name;
                EXPECT_LE(centre.y, 768.0f) << group->m_name;
            }
        }
    }
}

}  // namespace
