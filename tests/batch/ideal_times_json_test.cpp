// kalvo-batch reports the ideal travel times with the model: a number per
// guide where the frictionless slide has a time, null where it means nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "batch/run_batch.h"

namespace {

nlohmann::json idealTimes(std::vector<std::string> args) {
  args.insert(args.begin(), "--model");
  const auto r = kalvo::batchtest::run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out)["model"]["IdealT"];
}

TEST(BatchIdealTimes, OfTheDefaultRaceAndWhereTheyMeanNothing) {
  const auto def = idealTimes({"Command1", "ticks=100"});
  ASSERT_EQ(def.size(), 4u);
  const double expected[4] = {2.8480, 2.4023, 2.4259, 2.4633};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(def[i].get<double>(), expected[i], 1e-4) << i + 1;
  // Before any start there are no guides; with friction the slide is not the race.
  EXPECT_EQ(idealTimes({}), nlohmann::json::parse("[null, null, null, null]"));
  EXPECT_EQ(idealTimes({"Kj=0.5", "Command1"}), nlohmann::json::parse("[null, null, null, null]"));
  const auto noLine = idealTimes({"Check1=0", "Command1"});
  EXPECT_TRUE(noLine[0].is_null());
  EXPECT_TRUE(noLine[1].is_number());
}

}  // namespace
