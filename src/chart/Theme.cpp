// The chart's themes: its look in a small text format, read from a stream.
//
//     # comment
//     chart
//       back = $FFFFFF            colours are $BBGGRR (TColor), or default, or none
//       view3d = yes
//       left.labels = $0000FF
//     series "WykresMnoznik"
//       color = $0080FF
//       line.width = 3
//       line.style = dash         solid, dash or dot
//
// A section starts from the default look and takes the keys it lists; the look of a series
// named in no section stays as it is.
#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/Chart.h"

namespace chart {
namespace {

// Holds a whole parsed theme apart from the chart, so LoadTheme can apply it in one go. Axes
// follow kAxisNames' order (left, right, bottom, depth). Series sections stay in file order, and a
// name given twice makes two entries.
struct TThemeData {
    TChartLook chart;
    TAxisLook axes[4];  // left, right, bottom, depth
    std::vector<std::pair<std::string, TSeriesLook>> series;
};

// Strips spaces, tabs and CR at both ends, so a CR LF file read by getline loses its CR. A blank
// line gives "". Example: "  view3d = yes\r" becomes "view3d = yes".
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Takes the words default and none, hex digits after "$", or plain decimal otherwise. The whole
// text must be digits, so "$" alone fails (first == last), as do trailing text and values above
// three bytes. Example: "$0080FF" gives 0x0080FF.
bool ParseColor(const std::string& v, TColor& out) {
    if (v == "default") return out = clDefault, true;
    if (v == "none") return out = clNone, true;
    const bool hex = !v.empty() && v[0] == '$';
    const char* first = v.data() + (hex ? 1 : 0);
    const char* last = v.data() + v.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (error != std::errc() || end != last || first == last || value > 0xFFFFFF) return false;
    out = value;
    return true;
}

// Case-sensitive: "Yes" is a bad value.
bool ParseBool(const std::string& v, bool& out) {
    if (v == "yes" || v == "true") return out = true, true;
    if (v == "no" || v == "false") return out = false, true;
    return false;
}

// Decimal with an optional leading '-', and the whole text must be consumed. A number out of int's
// range makes from_chars report an error, so it fails.
bool ParseInt(const std::string& v, int& out) {
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
    return error == std::errc() && end == v.data() + v.size() && !v.empty();
}

// The empty check is needed: strtod on "" stops at the start, which is also the end, so "" would
// pass as 0. strtod also takes forms such as "inf", "nan" and hex floats.
bool ParseDouble(const std::string& v, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    return end == v.c_str() + v.size();
}

// A value named by a word of its table.
template <class T>
bool ParseName(const std::string& v, const std::map<std::string, T>& names, T& out) {
    // An exact, case-sensitive lookup; out is left as it was when the word is missing.
    const auto found = names.find(v);
    if (found == names.end()) return false;
    out = found->second;
    return true;
}

bool ParseStyle(const std::string& v, TPointerStyle& out) {
    static const std::map<std::string, TPointerStyle> kStyles = {
        {"rectangle", TPointerStyle::Rectangle}, {"circle", TPointerStyle::Circle},
        {"triangle", TPointerStyle::Triangle},   {"diamond", TPointerStyle::Diamond},
        {"hexagon", TPointerStyle::Hexagon},     {"nothing", TPointerStyle::Nothing},
    };
    return ParseName(v, kStyles, out);
}

bool ParsePenStyle(const std::string& v, TPenStyle& out) {
    static const std::map<std::string, TPenStyle> kStyles = {
        {"solid", TPenStyle::Solid}, {"dash", TPenStyle::Dash}, {"dot", TPenStyle::Dot}};
    return ParseName(v, kStyles, out);
}

// A captureless lambda converts to this plain function pointer. It returns false when the value
// does not parse or is out of range.
template <class Look>
using TSetter = bool (*)(Look&, const std::string&);

// One row per key: the key and how its value lands in the look.
const std::map<std::string, TSetter<TChartLook>>& ChartKeys() {
    // Built once, on the first call. The range checks (font.size > 0, zoom > 0, depth >= 0) run
    // after the value is stored. A rejected value then sits in the look only until the Fault it
    // causes throws the whole TThemeData away.
    static const std::map<std::string, TSetter<TChartLook>> keys = {
        {"back", [](TChartLook& l, const std::string& v) { return ParseColor(v, l.backColor); }},
        {"wall", [](TChartLook& l, const std::string& v) { return ParseColor(v, l.wallColor); }},
        {"wall.border", [](TChartLook& l, const std::string& v) { return ParseColor(v, l.wallBorderColor); }},
        {"font.size", [](TChartLook& l, const std::string& v) { return ParseInt(v, l.fontSize) && l.fontSize > 0; }},
        {"view3d", [](TChartLook& l, const std::string& v) { return ParseBool(v, l.view.view3D); }},
        {"elevation", [](TChartLook& l, const std::string& v) { return ParseDouble(v, l.view.elevation); }},
        {"rotation", [](TChartLook& l, const std::string& v) { return ParseDouble(v, l.view.rotation); }},
        {"zoom", [](TChartLook& l, const std::string& v) { return ParseDouble(v, l.view.zoom) && l.view.zoom > 0; }},
        {"perspective", [](TChartLook& l, const std::string& v) { return ParseDouble(v, l.view.perspective); }},
        {"depth",
         [](TChartLook& l, const std::string& v) { return ParseInt(v, l.depthPercent) && l.depthPercent >= 0; }},
    };
    return keys;
}

// Keys after the axis prefix. ReadTheme strips "left." and the others before the lookup.
const std::map<std::string, TSetter<TAxisLook>>& AxisKeys() {
    static const std::map<std::string, TSetter<TAxisLook>> keys = {
        {"visible", [](TAxisLook& l, const std::string& v) { return ParseBool(v, l.visible); }},
        {"labels", [](TAxisLook& l, const std::string& v) { return ParseColor(v, l.labelsColor); }},
        {"labels.visible", [](TAxisLook& l, const std::string& v) { return ParseBool(v, l.labelsVisible); }},
        {"title", [](TAxisLook& l, const std::string& v) { return ParseColor(v, l.titleColor); }},
        {"title.visible", [](TAxisLook& l, const std::string& v) { return ParseBool(v, l.titleVisible); }},
        {"grid", [](TAxisLook& l, const std::string& v) { return ParseBool(v, l.grid); }},
        {"grid.color", [](TAxisLook& l, const std::string& v) { return ParseColor(v, l.gridColor); }},
    };
    return keys;
}

const std::map<std::string, TSetter<TSeriesLook>>& SeriesKeys() {
    static const std::map<std::string, TSetter<TSeriesLook>> keys = {
        {"color", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.color); }},
        {"line", [](TSeriesLook& l, const std::string& v) { return ParseBool(v, l.linePen.visible); }},
        {"line.color", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.linePen.color); }},
        {"line.width",
         [](TSeriesLook& l, const std::string& v) { return ParseInt(v, l.linePen.width) && l.linePen.width >= 0; }},
        {"line.style", [](TSeriesLook& l, const std::string& v) { return ParsePenStyle(v, l.linePen.style); }},
        {"pointer", [](TSeriesLook& l, const std::string& v) { return ParseBool(v, l.pointer.visible); }},
        {"pointer.style", [](TSeriesLook& l, const std::string& v) { return ParseStyle(v, l.pointer.style); }},
        {"pointer.size",
         [](TSeriesLook& l, const std::string& v) { return ParseInt(v, l.pointer.size) && l.pointer.size >= 0; }},
        {"pointer.color", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.pointer.color); }},
        {"marks", [](TSeriesLook& l, const std::string& v) { return ParseBool(v, l.marks.visible); }},
        {"marks.back", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.marks.backColor); }},
        {"marks.font.color", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.marks.fontColor); }},
        {"marks.font.size",
         [](TSeriesLook& l, const std::string& v) { return ParseInt(v, l.marks.fontSize) && l.marks.fontSize > 0; }},
        {"marks.transparent", [](TSeriesLook& l, const std::string& v) { return ParseBool(v, l.marks.transparent); }},
        {"marks.margin", [](TSeriesLook& l, const std::string& v) { return ParseInt(v, l.marks.leftMargin); }},
        {"palette", [](TSeriesLook& l, const std::string& v) { return ParseBool(v, l.useColorRange); }},
        {"palette.start", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.palette.startColor); }},
        {"palette.mid", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.palette.midColor); }},
        {"palette.end", [](TSeriesLook& l, const std::string& v) { return ParseColor(v, l.palette.endColor); }},
    };
    return keys;
}

// The trailing dot makes "left.grid" match the left axis, while a key such as "leftgrid" matches
// no axis.
const char* const kAxisNames[4] = {"left.", "right.", "bottom.", "depth."};

[[noreturn]] void Fault(int line, const std::string& why) {
    throw EChartTheme("theme line " + std::to_string(line) + ": " + why);
}

TThemeData ReadTheme(std::istream& in) {
    TThemeData data;
    enum { None, Chart, Series } section = None;
    bool sawChart = false;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        text = Trim(text);
        // A '#' starts a comment only at the start of a trimmed line. "back = $FF # red" keeps
        // "$FF # red" as its value, which fails.
        if (text.empty() || text[0] == '#') continue;
        if (text == "chart") {
            if (sawChart) Fault(line, "a second chart section");
            section = Chart;
            sawChart = true;
            continue;
        }
        // A header is a line starting with "series" that has no '='. No space is needed after the
        // word. rest must hold two quotes and at least one character, so series "" is refused. The
        // name is everything between the first and last character.
        if (text.rfind("series", 0) == 0 && text.find('=') == std::string::npos) {
            const std::string rest = Trim(text.substr(6));
            if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"')
                Fault(line, "a series needs a name in quotes");
            // Each series section starts from the default TSeriesLook, not from the series'
            // current look.
            data.series.emplace_back(rest.substr(1, rest.size() - 2), TSeriesLook{});
            section = Series;
            continue;
        }
        // The split is at the first '=', so a value may itself contain '='.
        const size_t eq = text.find('=');
        if (eq == std::string::npos) Fault(line, "expected key = value: '" + text + "'");
        const std::string key = Trim(text.substr(0, eq)), value = Trim(text.substr(eq + 1));
        bool known = false, good = false;
        if (section == Chart) {
            if (const auto found = ChartKeys().find(key); found != ChartKeys().end()) {
                known = true;
                good = found->second(data.chart, value);
            }
            // Tried only when no chart key matched. The first matching prefix decides: an unknown
            // suffix breaks out with known false. Example: "bottom.grid.color" strips "bottom."
            // and sets data.axes[2].gridColor.
            for (int a = 0; a < 4 && !known; ++a) {
                if (key.rfind(kAxisNames[a], 0) != 0) continue;
                const auto found = AxisKeys().find(key.substr(std::char_traits<char>::length(kAxisNames[a])));
                if (found == AxisKeys().end()) break;
                known = true;
                good = found->second(data.axes[a], value);
            }
        } else if (section == Series) {
            if (const auto found = SeriesKeys().find(key); found != SeriesKeys().end()) {
                known = true;
                // back() exists because section becomes Series only after emplace_back.
                good = found->second(data.series.back().second, value);
            }
        } else {
            Fault(line, "a key before any section");
        }
        // An unknown key is reported before a bad value, so a misspelt key never reaches a
        // setter's error.
        if (!known) Fault(line, "unknown key '" + key + "'");
        if (!good) Fault(line, "bad value '" + value + "' of " + key);
    }
    // Running out of lines sets eof and fail, which is the normal end. Only bad() counts as a read
    // error.
    if (in.bad()) Fault(line, "the stream failed");
    // The chart section is required even when it lists no keys.
    if (!sawChart) Fault(line, "no chart section");
    return data;
}

}  // namespace

void TChart::LoadTheme(std::istream& in) {
    const TThemeData data = ReadTheme(in);  // all of it first: a fault changes nothing
    // The chart and every axis look are replaced whole: keys the theme leaves out go back to their
    // defaults.
    look_ = data.chart;
    TChartAxis* axes[4] = {&left_, &right_, &bottom_, &depth_};
    for (int a = 0; a < 4; ++a) axes[a]->look = data.axes[a];
    // Sections naming no series of the chart are skipped. When a name has two sections, both are
    // applied in file order, so the later one wins.
    for (const auto& [name, look] : data.series)
        if (TChartSeries* s = FindSeries(name)) s->SetLook(look);
    // One repaint after all looks are set.
    Invalidate();
}

}  // namespace chart
