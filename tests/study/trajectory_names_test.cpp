// The trajectories as a study names them: the captions of "траектория".
#include <gtest/gtest.h>

#include <string>

#include "study/study_quantities.h"

namespace kalvo {
namespace {

TEST(TrajectoryNames, AreTheCaptionsOfTheTrajectorySwitches) {
  const char* captions[] = {"1-прямая", "2-циклоида", "3-парабола", "4-дуга", "5-нет"};
  for (int i = 1; i <= 5; ++i) EXPECT_STREQ(trajectoryName(i), captions[i - 1]) << i;
  for (int i : {0, 6, -1}) EXPECT_STREQ(trajectoryName(i), "") << i;
}

}  // namespace
}  // namespace kalvo
