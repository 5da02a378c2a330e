// The torn-paper puzzles: a ticket and two letters drawn whole, then cut along jagged lines into
// pieces whose pictures tile the sheet exactly, so that the pieces put together show the sheet
// again. Each cut is computed once and shared by the two pieces it separates.
#include "demo_data/PaperPuzzles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

namespace {

constexpr int k_sound_rate = 22050;
constexpr double k_tear = 7.0;  // pixels a torn edge strays from its straight line
constexpr int k_tear_steps = 8;

struct Vertex {
    double x, y;
};

// A fixed pseudo-random number in [-1, 1] for a tuple of small integers.
double wobble(int a, int b, int c, int d) {
    uint32_t hash = 2166136261u;
    for (const int value : {a, b, c, d})
        hash = (hash ^ static_cast<uint32_t>(value + 1000)) * 16777619u;
    return static_cast<double>(hash % 2001) / 1000.0 - 1.0;
}

// The cut grid of a sheet: corner points, interior ones moved a little, and the jagged edges
// between them (straight along the sheet's border).
class CutGrid {
public:
    CutGrid(int width, int height, int columns, int rows)
        : m_width(width), m_height(height), m_columns(columns), m_rows(rows) {}

    Vertex corner(int i, int j) const {
        Vertex v{static_cast<double>(m_width) * i / m_columns, static_cast<double>(m_height) * j / m_rows};
        if (i > 0 && i < m_columns)
            v.x += 12.0 * wobble(i, j, 0, 7);
        if (j > 0 && j < m_rows)
            v.y += 12.0 * wobble(i, j, 1, 7);
        return v;
    }

    // The outline of piece (column, row), clockwise from its upper-left corner.
    std::vector<Vertex> outline(int column, int row) const {
        std::vector<Vertex> points;
        auto append = [&points](std::vector<Vertex> edge, bool reverse) {
            if (reverse)
                std::reverse(edge.begin(), edge.end());
            points.insert(points.end(), edge.begin(), edge.end() - 1);
        };
        append(edge(column, row, true), false);       // top
        append(edge(column + 1, row, false), false);  // right
        append(edge(column, row + 1, true), true);    // bottom
        append(edge(column, row, false), true);       // left
        return points;
    }

private:
    // A horizontal edge from corner (i, j) to (i + 1, j), or a vertical one from (i, j) to
    // (i, j + 1); both end points included.
    std::vector<Vertex> edge(int i, int j, bool horizontal) const {
        const Vertex from = corner(i, j);
        const Vertex to = horizontal ? corner(i + 1, j) : corner(i, j + 1);
        const bool border = horizontal ? (j == 0 || j == m_rows) : (i == 0 || i == m_columns);
        std::vector<Vertex> points{from};
        for (int step = 1; step < k_tear_steps && !border; ++step) {
            const double t = static_cast<double>(step) / k_tear_steps;
            const double off = k_tear * wobble(i, j, horizontal ? 2 : 3, step);
            Vertex v{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            (horizontal ? v.y : v.x) += off;
            points.push_back(v);
        }
        points.push_back(to);
        return points;
    }

    int m_width, m_height, m_columns, m_rows;
};

void trace(cairo_t* cr, const std::vector<Vertex>& outline) {
    cairo_move_to(cr, outline.front().x, outline.front().y);
    for (const Vertex& v : outline)
        cairo_line_to(cr, v.x, v.y);
    cairo_close_path(cr);
}

// Fills the `w` x `h` canvas with a gradient from `from` to `to` and releases the gradient.
void fill_gradient(cairo_t* cr, cairo_pattern_t* gradient, double w, double h, const Rgba& from, const Rgba& to) {
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.r, to.g, to.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void paper(cairo_t* cr, double w, double h, const Rgba& tint) {
    fill_gradient(cr, cairo_pattern_create_linear(0, 0, w, h), w, h, tint,
                  {tint.r * 0.92, tint.g * 0.90, tint.b * 0.84});
}

void draw_ticket(cairo_t* cr, double w, double h) {
    paper(cr, w, h, {0.93, 0.90, 0.78});
    fill_rectangle(cr, 0, 0, w, 46, {0.22, 0.36, 0.56});
    centred_text(cr, "RAIL PASS - FIRST CLASS", w / 2, 23, 22, k_paper);
    centred_text(cr, "CAIRN HARBOUR  ->  ST. ODILE", w * 0.42, 88, 22, k_ink);
    centred_text(cr, "CAR 4   SEAT 17B", w * 0.30, 136, 18, k_ink);
    centred_text(cr, "12 MAR  08:45", w * 0.30, 170, 18, k_ink);
    // The barcode: bars of widths drawn from the piece-cut hash, so it looks irregular.
    double x = w * 0.62;
    for (int bar = 0; x < w - 24; ++bar) {
        const double bar_width = 2.0 + 2.0 * (wobble(bar, 5, 5, 5) + 1.0);
        if (bar % 2 == 0)
            fill_rectangle(cr, x, 118, bar_width, 70, k_ink);
        x += bar_width;
    }
    const double dashes[] = {6.0, 5.0};
    cairo_set_dash(cr, dashes, 2, 0);
    line(cr, w * 0.58, 56, w * 0.58, h - 8, 2, {0.4, 0.4, 0.4});
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A handwritten letter: lines of text in ink, a signature flourish and a red wax seal.
SheetDrawing letter(std::vector<std::string> lines, std::string signature) {
    return [lines, signature](cairo_t* cr, double w, double h) {
        paper(cr, w, h, {0.97, 0.94, 0.86});
        const Rgba ink{0.14, 0.18, 0.40};
        double y = 70;
        for (const std::string& text : lines) {
            line(cr, 36, y + 14, w - 36, y + 14, 1, {0.55, 0.65, 0.80, 0.5});
            centred_text(cr, text, w / 2, y, 20, ink);
            y += 52;
        }
        centred_text(cr, signature, w * 0.66, h - 120, 24, ink);
        cairo_move_to(cr, w * 0.45, h - 96);
        cairo_curve_to(cr, w * 0.55, h - 120, w * 0.70, h - 70, w * 0.86, h - 100);
        cairo_set_line_width(cr, 2.5);
        set_colour(cr, ink);
        cairo_stroke(cr);
        cairo_arc(cr, w * 0.22, h - 90, 38, 0, 2 * std::numbers::pi);
        set_colour(cr, {0.70, 0.10, 0.10});
        cairo_fill(cr);
        cairo_arc(cr, w * 0.22, h - 90, 26, 0, 2 * std::numbers::pi);
        cairo_set_line_width(cr, 3);
        set_colour(cr, {0.50, 0.05, 0.05});
        cairo_stroke(cr);
        centred_text(cr, "V", w * 0.22, h - 90, 26, {0.95, 0.75, 0.70});
    };
}

std::vector<PaperSheetArt> make_sheets() {
    std::vector<PaperSheetArt> sheets;
    sheets.push_back(cut_sheet("ticket_pieces", 640, 220, 5, 1, draw_ticket));
    sheets.push_back(cut_sheet("hesper_letter", 520, 640, 2, 3,
                               letter({"My dear Mara,", "the bell tower hides", "more than it rings.",
                                       "Count the steps", "and trust the owl.", "Burn this."},
                                      "Hesper")));
    sheets.push_back(cut_sheet("malta_letter", 520, 640, 2, 3,
                               letter({"Mara -", "the harbour master", "kept the second key.", "His safe opens",
                                       "on the feast day.", "Come alone."},
                                      "A friend in Valletta")));
    return sheets;
}

// A short dry rustle: noise that rises at once and dies away in a third of a second.
std::string rustle() {
    std::vector<int16_t> samples = noise(0.35, k_sound_rate, 1, 0.5, 0x9A9E2u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / k_sound_rate;
        const double envelope = std::min(1.0, t / 0.01) * std::exp(-t * 9.0);
        samples[i] = static_cast<int16_t>(std::lround(samples[i] * envelope));
    }
    return ogg_vorbis_file(samples, 1, k_sound_rate);
}

}  // namespace

PaperSheetArt cut_sheet(const std::string& name, int width, int height, int columns, int rows,
                        const SheetDrawing& drawing) {
    PaperSheetArt sheet{{name, width, height, {}}, columns, rows};
    const CutGrid grid(width, height, columns, rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int id = row * columns + column + 1;
            std::string layer = "piece-" + std::to_string(id);
            if (column > 0)
                layer += " -" + std::to_string(id - 1);
            if (column + 1 < columns)
                layer += " -" + std::to_string(id + 1);
            if (row > 0)
                layer += " -" + std::to_string(id - columns);
            if (row + 1 < rows)
                layer += " -" + std::to_string(id + columns);

            const std::vector<Vertex> outline = grid.outline(column, row);
            double left = width, top = height, right = 0, bottom = 0;
            for (const Vertex& v : outline) {
                left = std::min(left, v.x);
                top = std::min(top, v.y);
                right = std::max(right, v.x);
                bottom = std::max(bottom, v.y);
            }
            const int x = static_cast<int>(std::floor(left));
            const int y = static_cast<int>(std::floor(top));
            const int w = static_cast<int>(std::ceil(right)) - x;
            const int h = static_cast<int>(std::ceil(bottom)) - y;
            sheet.layers.layers.push_back(
                {layer, x, y, w, h, [outline, x, y, width, height, drawing](cairo_t* cr, double, double) {
                     cairo_translate(cr, -x, -y);
                     trace(cr, outline);
                     cairo_clip(cr);
                     drawing(cr, width, height);
                     cairo_reset_clip(cr);
                     // The torn edge shows as a faint fibrous line.
                     trace(cr, outline);
                     cairo_set_line_width(cr, 1.5);
                     set_colour(cr, {0.70, 0.66, 0.58, 0.8});
                     cairo_stroke(cr);
                 }});
        }
    sheet.layers.layers.push_back({"$clip", width - 70, 4, 26, 74, [](cairo_t* cr, double w, double h) {
                                       rounded_rectangle(cr, 3, 3, w - 6, h - 6, (w - 6) / 2);
                                       rounded_rectangle(cr, 8, 10, w - 16, h - 24, (w - 16) / 2);
                                       cairo_set_line_width(cr, 2.5);
                                       set_colour(cr, {0.55, 0.58, 0.62});
                                       cairo_stroke(cr);
                                   }});
    return sheet;
}

const std::vector<PaperSheetArt>& paper_sheets() {
    static const std::vector<PaperSheetArt> sheets = make_sheets();
    return sheets;
}

void add_paper_puzzles(DataSet& data) {
    for (const PaperSheetArt& sheet : paper_sheets())
        add_layer_file(data, sheet.layers);
    data.add_archive_file("sounds", "sounds/paper_piece_0.ogg", rustle());
}

}  // namespace orv::demo_data
