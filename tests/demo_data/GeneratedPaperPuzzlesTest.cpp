// The generated paper puzzles and photos can be solved: neighbour lists are mutual and link
// every piece, the scatter leaves every piece on the play area, and every thing to find in a
// photo lies on the piece it names.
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
#include "demo_data/Photos.h"

namespace {

using orv::demo_data::LayerArt;
using orv::demo_data::PaperSheetArt;
using orv::ho_game::PhotoPiecesLayer;
using orv::user_interface::BaseControl;

// The marks "$" and "@" rule a layer out wherever they stand in its name, not only at the front.
bool is_piece(const LayerArt& layer) {
    return layer.name.find("piece") != std::string::npos && layer.name.find_first_of("$@") == std::string::npos;
}

// The paper sheets, then the photos.
std::vector<const PaperSheetArt*> all_sheets() {
    // The list holds pointers into the containers that the two functions return, so it is usable
    // only as long as those live.
    std::vector<const PaperSheetArt*> sheets;
    for (const PaperSheetArt& sheet : orv::demo_data::paper_sheets())
        sheets.push_back(&sheet);
    for (const auto& photo : orv::demo_data::photos())
        sheets.push_back(&photo.sheet);
    return sheets;
}

TEST(GeneratedPaperPuzzlesTest, NeighboursAreMutualAndLinkEveryPiece) {
    for (const PaperSheetArt* sheet_pointer : all_sheets()) {
        const PaperSheetArt& sheet = *sheet_pointer;
        SCOPED_TRACE(sheet.layers.name);
        std::map<std::string, std::vector<std::string>> neighbours;
        // Two layers with the same piece id would overwrite each other here, which the size check
        // below then shows as a missing piece.
        for (const LayerArt& layer : sheet.layers.layers)
            if (is_piece(layer))
                neighbours[orv::ho_game::piece_id(layer.name)] = orv::ho_game::piece_neighbour_ids(layer.name);
        EXPECT_EQ(neighbours.size(), static_cast<std::size_t>(sheet.columns * sheet.rows));
        for (const auto& [id, ids] : neighbours)
            for (const std::string& other : ids) {
                // Looking up an unknown id with the square brackets would add an empty entry to
                // the map being walked, so a missing neighbour ends the test first.
                ASSERT_TRUE(neighbours.count(other)) << id << " names " << other;
                const auto& back = neighbours[other];
                EXPECT_NE(std::find(back.begin(), back.end(), id), back.end()) << other << " does not name " << id;
            }
        // A flood fill from the first piece: if 1 and 2 name each other, and 3 and 4 do too, every
        // link is mutual, yet only two of the four are reached and the count below fails.
        std::set<std::string> reached{neighbours.begin()->first};
        std::vector<std::string> next{neighbours.begin()->first};
        while (!next.empty()) {
            const std::string id = next.back();
            next.pop_back();
            // The insertion succeeds only the first time an id is met, so each piece enters the
            // stack once and the walk ends although the links run in both directions.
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
    // A sheet added to the demo data needs its own entry in the spacing table. The assertion
    // reports a missing one before at() would throw.
    for (const PaperSheetArt& sheet : orv::demo_data::paper_sheets()) {
        SCOPED_TRACE(sheet.layers.name);
        ASSERT_TRUE(spacing.count(sheet.layers.name));
        // Fixed seeds make a failing scatter repeatable, and the trace names the seed to run
        // again.
        for (int seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(seed);
            // The plane and its pieces are built anew for each seed, so every scatter starts from
            // the positions in the art and not from the previous result.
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
                // The control already has its position and size and hangs on the plane when the
                // group is made from it. Here each group starts with a single piece.
                plane.add_child(piece->control);
                groups.push_back(orv::ho_game::make_piece_group(plane, piece, static_cast<float>(sheet.layers.width),
                                                                static_cast<float>(sheet.layers.height)));
            }
            std::srand(static_cast<unsigned>(seed));
            orv::ho_game::scatter_groups(groups, plane.width(), spacing.at(sheet.layers.name));
            for (const auto& group : groups) {
                // Only the centre is held to the play area; a piece's edges may reach past it.
                const PhotoPiecesLayer::Point centre = group->world_centre();
                EXPECT_GE(centre.x, 190.0f) << group->m_name;
                EXPECT_LE(centre.x, 1024.0f) << group->m_name;
                EXPECT_GE(centre.y, 0.0f) << group->m_name;
                EXPECT_LE(centre.y, 768.0f) << group->m_name;
            }
        }
    }
}

TEST(GeneratedPaperPuzzlesTest, EveryPhotoItemLiesInsideThePieceItNames) {
    ASSERT_EQ(orv::demo_data::photos().size(), 12u);
    for (const auto& photo : orv::demo_data::photos()) {
        SCOPED_TRACE(photo.sheet.layers.name);
        // Collecting the pieces first lets the second pass look up any item's piece, whatever the
        // order of the layers.
        std::map<std::string, const LayerArt*> pieces;
        for (const LayerArt& layer : photo.sheet.layers.layers)
            if (is_piece(layer))
                pieces[orv::ho_game::piece_id(layer.name)] = &layer;
        EXPECT_GE(pieces.size(), 2u);
        EXPECT_LE(pieces.size(), 4u);
        EXPECT_GE(photo.items.size(), 1u);
        for (const LayerArt& layer : photo.sheet.layers.layers) {
            // What is left after the pieces and the layers marked "$" or "@" are the things to
            // find.
            if (is_piece(layer) || layer.name.find_first_of("$@") != std::string::npos)
                continue;
            SCOPED_TRACE(layer.name);
            // The text before the first " -" is the item's own name: "cup -2" gives "cup". It must
            // hold no mark and no "piece", by which other layers are told apart.
            const std::string item = layer.name.substr(0, layer.name.find(" -"));
            EXPECT_EQ(item.find_first_of("-$@"), std::string::npos);
            EXPECT_EQ(item.find("piece"), std::string::npos);
            ASSERT_TRUE(pieces.count(orv::ho_game::piece_id(layer.name)));
            // Inside the piece's cut outline, which strays up to 19 pixels from its grid cell.
            const int id = std::stoi(orv::ho_game::piece_id(layer.name)) - 1;
            // Ids count from 1, row by row. With two columns and cells of 400 by 300, piece 3 has
            // index 2, so it lies in column 0 and row 1, with its left edge at 0 and its top at
            // 300.
            const int cell_width = photo.sheet.layers.width / photo.sheet.columns;
            const int cell_height = photo.sheet.layers.height / photo.sheet.rows;
            const int left = id % photo.sheet.columns * cell_width;
            const int top = id / photo.sheet.columns * cell_height;
            // The margin applies to all four sides: in a cell from 0 to 400 an item may reach from
            // 19 to 381.
            EXPECT_GE(layer.x, left + 19);
            EXPECT_GE(layer.y, top + 19);
            EXPECT_LE(layer.x + layer.width, left + cell_width - 19);
            EXPECT_LE(layer.y + layer.height, top + cell_height - 19);
        }
    }
}

}  // namespace
