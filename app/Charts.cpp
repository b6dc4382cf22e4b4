/*
 * Draws the two charts with cairo, each in two phases. The public functions first scan their data
 * for the axis maxima and then hand a drawing lambda to WriteBoth, which runs it once on an image
 * surface and once on an SVG surface. Inside the lambda, Background paints the page, Axes draws
 * the scales for a Box, and the lambda maps its own points with the same box and maxima. Labels go
 * through Text, which takes its face from one shared ChartFonts. The cairo context carries colour
 * and line width from call to call, so each must be set before the drawing that relies on it.
 */
#include "app/Charts.h"

#include <cairo-ft.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/text/FontSet.h"
#include "engine/text/Utf8.h"

namespace app {

namespace {

constexpr int kWidth = 1200, kHeight = 720;  // px of the PNG; the SVG has the same units

// The game's own text face, opened by file: the font-matching library behind cairo's named fonts
// keeps caches that outlive a run.
class ChartFonts {
 public:
  // Families are tried before fallbacks, and each slot keeps the first file that opens, so regular
  // and bold may come from different families. If FreeType does not start, both slots stay null
  // and Get returns nullptr.
  ChartFonts() {
    if (FT_Init_FreeType(&library_) != 0) return;
    engine::FontCatalog catalog = engine::FontCatalog::Installed();
    for (const auto* set : {&catalog.families, &catalog.fallbacks}) {
      for (const engine::FontFamilyFiles& f : *set) {
        if (!regular_) regular_ = Open(f.regular);
        if (!bold_) bold_ = Open(f.bold);
      }
    }
  }
  ~ChartFonts() {
    if (regular_) cairo_font_face_destroy(regular_);
    if (bold_) cairo_font_face_destroy(bold_);
    // The faces close with cairo's last reference to them; the library stays for the process.
  }
  // nullptr: no face could be opened, and text is left out.
  cairo_font_face_t* Get(bool bold) const { return bold && bold_ ? bold_ : regular_; }

 private:
  // On success the cairo face owns the FreeType face: the user-data callback closes it when cairo
  // drops its last reference, which may come later than the destructor's own release. Until that
  // callback is attached nobody else would close it, so the failure path releases both by hand,
  // the cairo face first because it refers to the other.
  cairo_font_face_t* Open(const std::string& path) {
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(library_, path.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    if (cairo_font_face_set_user_data(font, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
        CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(font);
      FT_Done_Face(face);
      return nullptr;
    }
    return font;
  }

  FT_Library library_ = nullptr;
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

// Built at the first text drawn and then shared by both surfaces and both charts, so the catalogue
// is searched and the files are opened once per process.
const ChartFonts& Fonts() {
  static const ChartFonts fonts;
  return fonts;
}

// In px, with y growing downwards: (x, y) is the top left corner, and a value of zero sits on the
// bottom edge at y + h.
struct Box {
  double x, y, w, h;
};

// A step of 1, 2 or 5 times a power of ten giving about `ticks` ticks up to `max`.
double NiceStep(double max, int ticks) {
  // The floor of 1 keeps the logarithm finite when there is no data. For a max of 120.03 and 6
  // ticks, raw is 20.005 and power 10; 1 * 10 is too small, while 2 * 10 * 1.02 = 20.4 covers it,
  // so the step is 20.
  double raw = std::max(max, 1.0) / ticks;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // A little over a round number (a match of 120.03 s) still takes that number's step.
    if (raw <= m * power * 1.02) return m * power;
  }
  return 10 * power;
}

// `y` is the baseline, and `align` is the share of the text's width that lies left of `x`: 0
// starts there, 0.5 centres, 1 ends there. A text 40 px wide at x = 100 with align 0.5 starts at
// 80. The colour is whatever source the caller set last.
void Text(cairo_t* cr, double x, double y, const std::string& given, double size, bool bold = false, double align = 0) {
  // Cairo stops drawing the whole chart at text that is not UTF-8; names come from outside.
  const std::string text = engine::ValidUtf8(given);
  cairo_font_face_t* font = Fonts().Get(bold);
  if (!font) return;
  cairo_set_font_face(cr, font);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.x_advance * align, y);
  cairo_show_text(cr, text.c_str());
}

void Ink(cairo_t* cr, engine::Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Crowd colours include pale ones: darkened just enough to read as a line on white.
engine::Color OnWhite(engine::Color c) {
  // Relative luminance weights the channels by how bright they look. Pure yellow (1, 1, 0) has
  // 0.93, so k is about 0.75 and it becomes (0.75, 0.75, 0); scaling all three channels alike
  // keeps the hue. Alpha is forced to 1 so no line lets the white through.
  float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  float k = lum > 0.7f ? 0.7f / lum : 1.0f;
  return {c.r * k, c.g * k, c.b * k, 1};
}

// Whole values print without decimals, others with one: 20 gives "20", 2.5 gives "2.5".
std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, v == std::floor(v) ? "%.0f" : "%.1f", v);
  return buffer;
}

// Axes with ticks, grid and labels; returns the plot area's mapping through `box`.
void Axes(cairo_t* cr, const Box& box, double xMax, double yMax, double xStep, double yStep, const std::string& xLabel,
          const std::string& yLabel, bool xTicksAtIntegers = false) {
  // Both maxima and both steps must be above zero: the maxima are divisors and the steps advance
  // the loops. Data drawn afterwards lines up with the ticks only when the caller maps it with the
  // same box, xMax and yMax.
  cairo_set_line_width(cr, 1);
  // The small margin keeps the topmost tick when adding up fractional steps lands a hair above
  // yMax.
  for (double y = 0; y <= yMax + 1e-9; y += yStep) {
    double py = box.y + box.h - y / yMax * box.h;
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, box.x, py);
    cairo_line_to(cr, box.x + box.w, py);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Text(cr, box.x - 8, py + 5, Number(y), 14, false, 1);
  }
  // Counted axes (ranks, matches) start at 1 and then tick at round numbers: 1, 5, 10, 15 ...
  std::vector<double> ticks;
  if (xTicksAtIntegers) ticks.push_back(1);
  // With a step of 1 this loop starts at 1 again, which is already in the list; the x > 1 test
  // keeps that label from being drawn twice.
  for (double x = xTicksAtIntegers ? xStep : 0; x <= xMax + 1e-9; x += xStep) {
    if (!xTicksAtIntegers || x > 1) ticks.push_back(x);
  }
  for (double x : ticks) {
    double px = box.x + x / xMax * box.w;
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Text(cr, px, box.y + box.h + 22, Number(x), 14, false, 0.5);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, box.x, box.y);
  cairo_line_to(cr, box.x, box.y + box.h);
  cairo_line_to(cr, box.x + box.w, box.y + box.h);
  cairo_stroke(cr);
  Text(cr, box.x + box.w / 2, box.y + box.h + 48, xLabel, 16, false, 0.5);
  // The quarter turn makes the label read upwards, centred on the axis. Save and restore confine
  // it, or everything drawn later would be turned as well.
  cairo_save(cr);
  cairo_translate(cr, box.x - 52, box.y + box.h / 2);
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, yLabel, 16, false, 0.5);
  cairo_restore(cr);
}

// `draw` runs twice, so it must give the same picture each time and leave nothing changed for the
// second run. Both runs end before this returns, which is why callers may capture their locals by
// reference. A PNG that fails stops the work before the SVG is begun.
bool WriteBoth(const std::string& base, const std::function<void(cairo_t*)>& draw, std::string& error) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(png);
  draw(cr);
  cairo_destroy(cr);
  cairo_status_t pngStatus = cairo_surface_write_to_png(png, (base + ".png").c_str());
  cairo_surface_destroy(png);
  if (pngStatus != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + base + ".png: " + cairo_status_to_string(pngStatus);
    return false;
  }
  cairo_surface_t* svg = cairo_svg_surface_create((base + ".svg").c_str(), kWidth, kHeight);
  cr = cairo_create(svg);
  draw(cr);
  cairo_destroy(cr);
  // Finishing writes out the rest of the SVG, so a write error shows in the status only after
  // this, and the status must be read before the surface is destroyed.
  cairo_surface_finish(svg);
  cairo_status_t svgStatus = cairo_surface_status(svg);
  cairo_surface_destroy(svg);
  if (svgStatus != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + base + ".svg: " + cairo_status_to_string(svgStatus);
    return false;
  }
  return true;
}

void Background(cairo_t* cr, const std::string& title, const std::string& subtitle) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, 40, 44, title, 24, true);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  Text(cr, 40, 70, subtitle, 15);
}

}  // namespace

bool WriteMatchChart(const std::string& base, const std::string& title, const std::vector<CrowdLine>& lines,
                     std::string& error) {
  // Starting both maxima at 1 keeps the scales above zero when there are no lines or no samples.
  float xMax = 1;
  int yMax = 1;
  for (const CrowdLine& l : lines) {
    for (auto [t, size] : l.samples) {
      xMax = std::max(xMax, t);
      yMax = std::max(yMax, size);
    }
  }
  // Pointers into `lines`, which outlives the drawing, so sorting copies no samples. The stable
  // sort leaves crowds of equal rank in the order given.
  std::vector<const CrowdLine*> legend;
  for (const CrowdLine& l : lines) legend.push_back(&l);
  std::stable_sort(legend.begin(), legend.end(), [](auto* a, auto* b) { return a->rank < b->rank; });
  return WriteBoth(
      base,
      [&](cairo_t* cr) {
        Background(cr, title, "Crowd size of every competitor over the match; the thick line is the player");
        const Box box{100, 100, 800, 530};
        double yStep = NiceStep(yMax * 1.05, 6);
        // Five per cent of headroom, rounded up to a whole step: a largest crowd of 100 gives a
        // step of 20 and a top of 120.
        double yTop = std::ceil(yMax * 1.05 / yStep) * yStep;
        double xStep = NiceStep(xMax, 6);
        // Forgives an overshoot of up to a twentieth of a step: 120.03 s at a step of 20 is 6.0015
        // steps, less 0.05 rounds up to 6, and the axis ends at 120 rather than 140. The last 0.03
        // s then runs about 0.2 px past the box.
        double xTop = std::max(xStep, std::ceil(xMax / xStep - 0.05) * xStep);
        Axes(cr, box, xTop, yTop, xStep, yStep, "time into the match (s)", "crowd size (people)");
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The player's line last, on top of the others.
        std::vector<const CrowdLine*> order = legend;
        // Works on a copy, because the legend below still needs `legend` in rank order.
        std::stable_partition(order.begin(), order.end(), [](auto* l) { return !l->player; });
        for (const CrowdLine* l : order) {
          if (l->samples.empty()) continue;
          Ink(cr, OnWhite(l->color));
          cairo_set_line_width(cr, l->player ? 5 : 2);
          for (size_t i = 0; i < l->samples.size(); ++i) {
            double px = box.x + l->samples[i].first / xTop * box.w;
            double py = box.y + box.h - l->samples[i].second / yTop * box.h;
            if (i == 0) {
              cairo_move_to(cr, px, py);
            } else {
              cairo_line_to(cr, px, py);
            }
          }
          cairo_stroke(cr);
        }
        // Legend in final rank order, with each crowd's final size.
        double y = box.y + 10;
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, 930, y, "final ranking", 16, true);
        for (const CrowdLine* l : legend) {
          y += 30;
          Ink(cr, OnWhite(l->color));
          cairo_set_line_width(cr, l->player ? 6 : 3);
          cairo_move_to(cr, 930, y - 5);
          cairo_line_to(cr, 962, y - 5);
          cairo_stroke(cr);
          cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
          // A crowd without samples has no line in the plot but keeps its legend row, with size 0.
          int last = l->samples.empty() ? 0 : l->samples.back().second;
          bool named = l->name == "player";
          Text(cr, 972, y, std::to_string(l->rank) + ". " + l->name + (l->player && !named ? " (player)" : ""), 15,
               l->player);
          cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
          Text(cr, 1170, y, std::to_string(last), 15, false, 1);
        }
      },
      error);
}

bool WriteSummaryChart(const std::string& base, const RunSummary& s, std::string& error) {
  const int matches = static_cast<int>(s.playerRanks.size());
  // At least one rank, so that the bar loop and max_element always have an element to read. Ranks
  // outside 1..ranks get no bar, though they still count in the mean.
  const int ranks = std::max(s.competitors, 1);
  std::vector<int> rankCount(static_cast<size_t>(ranks), 0);
  for (int r : s.playerRanks) {
    if (r >= 1 && r <= ranks) ++rankCount[static_cast<size_t>(r - 1)];
  }
  int sizeMax = 1;
  for (const auto& m : s.robotSizes)
    for (int v : m) sizeMax = std::max(sizeMax, v);
  for (int v : s.playerSizes) sizeMax = std::max(sizeMax, v);
  double meanRank = 0;
  for (int r : s.playerRanks) meanRank += r;
  meanRank /= std::max(matches, 1);
  char subtitle[160];
  std::snprintf(subtitle, sizeof subtitle, "%d matches; the autopilot's mean rank %.1f, first in %d", matches, meanRank,
                rankCount.empty() ? 0 : rankCount[0]);
  return WriteBoth(
      base,
      [&](cairo_t* cr) {
        Background(cr, "Balance over " + std::to_string(matches) + " headless matches", subtitle);
        // Left: how often the autopilot finished at each rank.
        const Box left{90, 130, 380, 480};
        int countMax = *std::max_element(rankCount.begin(), rankCount.end());
        // Few matches would give fractional steps: a highest count of 2 yields 0.5, raised here to
        // 1. A highest count of 12 yields 5, and the axis then ends at 15.
        double cStep = std::max(1.0, NiceStep(std::max(countMax, 1), 5));  // whole matches
        double cTop = std::ceil(std::max(countMax, 1) / cStep) * cStep;
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, left.x, left.y - 20, "Autopilot's final rank", 17, true);
        Axes(cr, left, ranks + 0.5, cTop, 1, cStep, "final rank (1 = first)", "matches", true);
        for (int r = 1; r <= ranks; ++r) {
          // The axis spans ranks + 0.5 units, so rank r is centred on its own tick and the last
          // bar, 0.35 units to either side, stays inside the box. With 10 ranks a unit is 380 /
          // 10.5 = 36.2 px and a bar about 25 px wide.
          double cx = left.x + r / (ranks + 0.5) * left.w;
          double bw = left.w / (ranks + 0.5) * 0.7;
          double bh = rankCount[static_cast<size_t>(r - 1)] / cTop * left.h;
          cairo_set_source_rgb(cr, 0.16, 0.45, 0.75);
          cairo_rectangle(cr, cx - bw / 2, left.y + left.h - bh, bw, bh);
          cairo_fill(cr);
          if (rankCount[static_cast<size_t>(r - 1)] > 0) {
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            Text(cr, cx, left.y + left.h - bh - 6, std::to_string(rankCount[static_cast<size_t>(r - 1)]), 14, false,
                 0.5);
          }
        }
        // Right: every robot's final crowd per match (dots, with the middle half as a box), and
        // the autopilot's as a diamond.
        const Box right{600, 130, 570, 480};
        double sStep = NiceStep(sizeMax * 1.05, 6);
        double sTop = std::ceil(sizeMax * 1.05 / sStep) * sStep;
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, right.x, right.y - 20, "Final crowd sizes per match", 17, true);
        double mStep = matches > 10 ? 5 : 1;
        Axes(cr, right, matches + 0.5, sTop, mStep, sStep, "match", "final crowd (people)", true);
        // The number of player ranks sets the number of columns; a match with no entry in
        // robotSizes or playerSizes just lacks those marks.
        for (int m = 0; m < matches; ++m) {
          double cx = right.x + (m + 1) / (matches + 0.5) * right.w;
          auto py = [&](double v) { return right.y + right.h - v / sTop * right.h; };
          std::vector<int> sizes =
              m < static_cast<int>(s.robotSizes.size()) ? s.robotSizes[static_cast<size_t>(m)] : std::vector<int>{};
          std::sort(sizes.begin(), sizes.end());
          // Quartiles are taken by index from the sorted sizes: of 9 robots, indices 2 and 6, the
          // third and the seventh smallest. With fewer than four there is no box, only dots.
          if (sizes.size() >= 4) {
            double q1 = sizes[sizes.size() / 4], q3 = sizes[sizes.size() * 3 / 4];
            // Six tenths of a match's column, capped at 36 px so a run of few matches does not get
            // huge boxes: 3 matches would otherwise give 98 px.
            double bw = std::min(right.w / (matches + 0.5) * 0.6, 36.0);
            cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.25);
            cairo_rectangle(cr, cx - bw / 2, py(q3), bw, py(q1) - py(q3));
            cairo_fill(cr);
          }
          cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
          for (int v : sizes) {
            cairo_arc(cr, cx, py(v), 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
          }
          // Drawn after the dots so the diamond stays visible where they overlap.
          if (m < static_cast<int>(s.playerSizes.size())) {
            double y = py(s.playerSizes[static_cast<size_t>(m)]);
            cairo_set_source_rgb(cr, 0.85, 0.25, 0.1);
            cairo_move_to(cr, cx, y - 8);
            cairo_line_to(cr, cx + 7, y);
            cairo_line_to(cr, cx, y + 8);
            cairo_line_to(cr, cx - 7, y);
            cairo_close_path(cr);
            cairo_fill(cr);
          }
        }
        // Legend under the right chart.
        double ly = right.y + right.h + 75;
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_arc(cr, right.x + 6, ly - 5, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        Text(cr, right.x + 18, ly, "a robot", 14);
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.25);
        cairo_rectangle(cr, right.x + 100, ly - 14, 16, 16);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        Text(cr, right.x + 122, ly, "middle half of the robots", 14);
        cairo_set_source_rgb(cr, 0.85, 0.25, 0.1);
        cairo_move_to(cr, right.x + 340, ly - 13);
        cairo_line_to(cr, right.x + 347, ly - 5);
        cairo_line_to(cr, right.x + 340, ly + 3);
        cairo_line_to(cr, right.x + 333, ly - 5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        Text(cr, right.x + 355, ly, "the autopilot (player)", 14);
      },
      error);
}

}  // namespace app
