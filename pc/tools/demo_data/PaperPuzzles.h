#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

class DataSet;

// A torn sheet of the paper puzzles: the whole picture cut into pieces along jagged lines, one
// layer per piece named "piece-<id>" followed by " -<id>" for each neighbour, and a paper clip
// ("$clip") lying on it as decoration.
struct PaperSheetArt {
    LayerFileArt layers;
    int columns = 0, rows = 0;  // the pieces form this grid, ids counted from 1 row by row
};

// Draws a whole sheet on a `width` x `height` canvas.
using SheetDrawing = std::function<void(cairo_t* cr, double width, double height)>;

// The sheet `name` drawn whole, then cut along jagged lines into `columns` x `rows` pieces
// whose pictures tile it exactly, with the paper clip on top.
PaperSheetArt cut_sheet(const std::string& name, int width, int height, int columns, int rows,
                        const SheetDrawing& drawing);

// "ticket_pieces" (5 pieces), "hesper_letter" and "malta_letter" (6 pieces each).
const std::vector<PaperSheetArt>& paper_sheets();

// The sheets and the rustle "paper_piece_0.ogg"; the leather backdrop is the levels' shared one.
void add_paper_puzzles(DataSet& data);

}  // namespace orv::demo_data
