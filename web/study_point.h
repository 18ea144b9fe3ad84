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

// The steps an experiment of a study takes at most, as typed into "шагов не
// больше": a whole number from 1 to kMaxStudySteps (the window's study's
// box holds no other): {"steps": n}, or {"refused": the message} (JSON).
constexpr int64_t kMaxStudySteps = 10000000;
std::string StudyStepLimit(const std::string& text);

// The chart's grid lines between lo and hi: round values, a step of 1, 2 or 5
// times a power of ten, at most kStudyTicks of them (at least two where lo < hi),
// each with its text as the read-outs show numbers: [[value, text], …] (JSON).
constexpr int kStudyTicks = 6;
std::string StudyTicks(double lo, double hi);

}  // namespace kalvo
