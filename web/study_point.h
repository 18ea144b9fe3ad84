#pragma once
// One experiment of a study, as a Web Worker of the page runs it: the main
// window's set-up as it was when the study began, one field typed in, then
// "Начать    эксперимент" and the steps, by the same code as the desktop's study
// and kalvo-batch --sweep.
#include <cstdint>
#include <string>

namespace kalvo {

// The travel times and indicators of the trajectories switched on, with the
// legend's names and colours, and the messages the experiment showed (JSON).
std::string RunStudyPoint(const std::string& setup, int field, const std::string& value, double limit,
                          bool untilArrived);
// The fields a study can sweep: the set-up's numeric inputs, by label (JSON).
std::string StudyFields();

// A study has at most this many points: each is a run in a worker of the page.
constexpr int64_t kPageStudyPoints = 1000;
// The values of a field swept from "от" to "до" in "число точек" points, as typed,
// by the rule of every study (kalvo-batch --sweep's): {"values": [[text, value],
// …]}, or {"refused": the message} when a text is empty or unusable (JSON).
std::string StudyAxis(int field, const std::string& from, const std::string& to, const std::string& points);

}  // namespace kalvo
