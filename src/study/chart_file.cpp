/*
 * Turns a ChartData into a JSON document and back. Writing trusts its input, while reading goes
 * from the cheap tests to the dear ones: the size of the text, the kinds of the members, the
 * titles, the count of values, and only then the numbers and curves. Each stage relies on the ones
 * before it, so their order matters. A failed test fills why and gives up the whole chart, so no
 * partly read chart is returned.
 */
#include "study/chart_file.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace kalvo {

namespace {

constexpr const char* kFormat = "kalvo-chart";
constexpr int kVersion = 1;

// An ordered_json keeps its members in the order written here, where the plain type would sort
// them by name.
nlohmann::ordered_json curveJson(const ChartCurve& c) {
  auto y = nlohmann::ordered_json::array();
  for (const auto& v : c.y) y.push_back(v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr));
  return {{"trajectory", c.trajectory}, {"family", c.family}, {"name", c.name}, {"y", y}};
}

// is_number is tested first because get<double> throws on a string or an object.
bool finiteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// A title or a name that can be drawn and written into SVG: the reason otherwise,
// after what (the parser has checked that it is UTF-8).
std::optional<std::string> textProblem(const std::string& text, const std::string& what) {
  // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are passed
  // over, so "Xк" is three bytes but two characters. The unsigned type matters, as a signed char
  // would make every byte from 0x80 up negative and so a control character.
  size_t characters = 0;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return what + " holds a control character";
    characters += (c & 0xC0) != 0x80;
  }
  // The UTF-8 forms of U+FFFE and U+FFFF. A search by bytes is enough, as in valid UTF-8 one
  // character's bytes cannot begin inside another.
  if (text.find("\xEF\xBF\xBE") != std::string::npos || text.find("\xEF\xBF\xBF") != std::string::npos)
    return what + " holds U+FFFE or U+FFFF, which is not a character";
  if (characters > kMaxChartText) return what + " is longer than " + std::to_string(kMaxChartText) + " characters";
  return std::nullopt;
}

// Needs chart.x and chart.families already read, since the curve's length and family are checked
// against them.
std::optional<ChartCurve> readCurve(const nlohmann::json& j, const ChartData& chart, std::string& why) {
  ChartCurve c;
  // value() gives null for a missing member, so a missing one and one of the wrong kind fail the
  // same test. It throws on anything but an object, which is why is_object stands first.
  if (!j.is_object() || !j.value("trajectory", nlohmann::json()).is_number_integer() ||
      !j.value("family", nlohmann::json()).is_number_integer() || !j.value("name", nlohmann::json()).is_string() ||
      !j.value("y", nlohmann::json()).is_array()) {
    why = "a curve needs trajectory, family, name and y";
    return std::nullopt;
  }
  c.trajectory = j["trajectory"].get<int>();
  c.family = j["family"].get<int>();
  c.name = j["name"].get<std::string>();
  if (auto problem = textProblem(c.name, "a curve's name")) {
    why = *problem;
    return std::nullopt;
  }
  if (c.trajectory < 1 || c.trajectory > 5 || c.family < 0 || c.family >= chart.families) {
    why = "a curve's trajectory is not 1 to 5 or its family is out of range";
    return std::nullopt;
  }
  if (j["y"].size() != chart.x.size()) {
    why = "a curve does not have one value per abscissa";
    return std::nullopt;
  }
  for (const auto& v : j["y"]) {
    if (v.is_null()) {
      // An empty optional is a gap; it still takes its place, so y stays in step with x.
      c.y.emplace_back();
    } else if (finiteNumber(v)) {
      c.y.emplace_back(v.get<double>());
    } else {
      why = "a curve's value is neither a finite number nor null";
      return std::nullopt;
    }
  }
  return c;
}

// The format, the version and every member of the right kind.
bool isChartDocument(const nlohmann::json& j, std::string& why) {
  if (j.is_discarded() || !j.is_object()) {
    why = "not JSON";
    return false;
  }
  if (j.value("format", nlohmann::json()) != kFormat) {
    why = "not a Kalvo chart";
    return false;
  }
  // j is const, and [] on a missing member of a const object is undefined; the kind test before it
  // makes sure that version is there.
  if (!j.value("version", nlohmann::json()).is_number_integer() || j["version"].get<int>() != kVersion) {
    why = "a chart of another version";
    return false;
  }
  if (!j.value("x_title", nlohmann::json()).is_string() || !j.value("y_title", nlohmann::json()).is_string() ||
      !j.value("x", nlohmann::json()).is_array() || !j.value("families", nlohmann::json()).is_number_integer() ||
      !j.value("curves", nlohmann::json()).is_array()) {
    why = "a chart needs x_title, y_title, x, families and curves";
    return false;
  }
  return true;
}

}  // namespace

// The titles and names must be valid UTF-8, or dump throws. A number that is not finite is dumped
// as null, which the reader takes as a gap in a curve but refuses as an abscissa.
std::string chartJson(const ChartData& chart) {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["version"] = kVersion;
  j["x_title"] = chart.xTitle;
  j["y_title"] = chart.yTitle;
  j["x"] = chart.x;
  j["families"] = chart.families;
  auto curves = nlohmann::ordered_json::array();
  for (const auto& c : chart.curves) curves.push_back(curveJson(c));
  j["curves"] = curves;
  return j.dump() + "\n";
}

std::optional<ChartData> readChartJson(const std::string& text, std::string& why) {
  if (text.size() > kMaxChartBytes) {
    why = "larger than " + std::to_string(kMaxChartBytes >> 20) + " MiB, more than a chart can hold";
    return std::nullopt;
  }
  // With false as the last argument, parse does not throw on bad text but returns a discarded
  // value, which isChartDocument turns down.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!isChartDocument(j, why)) return std::nullopt;
  ChartData chart;
  chart.xTitle = j["x_title"].get<std::string>();
  chart.yTitle = j["y_title"].get<std::string>();
  for (const auto& [title, what] : {std::pair{&chart.xTitle, "x_title"}, std::pair{&chart.yTitle, "y_title"}})
    if (auto problem = textProblem(*title, what)) {
      why = *problem;
      return std::nullopt;
    }
  // Every curve must have one value per abscissa, so this product is the whole count, known before
  // any number is converted: 160 000 abscissas and five curves give 960 000 and pass, while 200
  // 000 give 1 200 000 and are refused.
  if (j["x"].size() * (1 + j["curves"].size()) > kMaxChartValues) {
    why = "more than " + std::to_string(kMaxChartValues) + " values (abscissas and curve values together)";
    return std::nullopt;
  }
  // Read before the curves, because a curve's family must be from 0 to families - 1.
  chart.families = j["families"].get<int>();
  if (chart.families < 1) {
    why = "families must be at least 1";
    return std::nullopt;
  }
  for (const auto& x : j["x"]) {
    if (!finiteNumber(x)) {
      why = "an abscissa is not a finite number";
      return std::nullopt;
    }
    chart.x.push_back(x.get<double>());
  }
  for (const auto& c : j["curves"]) {
    auto curve = readCurve(c, chart, why);
    // readCurve has already put the reason in why.
    if (!curve) return std::nullopt;
    chart.curves.push_back(std::move(*curve));
  }
  return chart;
}

}  // namespace kalvo
