#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dice/dice.hpp"

namespace guerrero::testing {

// A planned draw: the die U(low, high) expected next and the face it shows.
struct Draw {
  int low;
  int high;
  int face;
};

// Dice whose draws follow a script, checking that every die asked for is
// the one planned, in the planned order. Raw draws (next_fraction) are
// planned with `raw`. Reseeds are counted, not applied.
class ForcedDice final : public Dice {
public:
  ForcedDice() : Dice(clock_, scripted) {}
  explicit ForcedDice(std::initializer_list<Draw> draws) : Dice(clock_, scripted), draws_(draws) {}

  void plan(Draw draw) { draws_.push_back(draw); }
  void plan_raw(float fraction) {
    draws_.push_back({raw, raw, 0});
    fractions_.push_back(fraction);
  }

  std::size_t draws_left() const { return draws_.size(); }
  int draws_made() const { return made_; }
  const std::vector<double> &reseed_factors() const { return reseed_factors_; }

private:
  int scripted_uniform(int low, int high) override {
    if (draws_.empty()) {
      ADD_FAILURE() << "unplanned draw U(" << low << "," << high << ") after " << made_ << " draws";
      return low;
    }
    const Draw draw = draws_.front();
    draws_.pop_front();
    ++made_;
    EXPECT_EQ(draw.low, low) << "draw " << made_;
    EXPECT_EQ(draw.high, high) << "draw " << made_;
    return draw.face;
  }

  float scripted_fraction() override {
    if (draws_.empty() || draws_.front().low != raw) {
      ADD_FAILURE() << "unplanned raw draw after " << made_ << " draws";
      return 0.0F;
    }
    draws_.pop_front();
    ++made_;
    const float fraction = fractions_.front();
    fractions_.pop_front();
    return fraction;
  }

  void scripted_reseed(double factor) override { reseed_factors_.push_back(factor); }

  static constexpr int raw = -1000000;
  inline static const FixedClock clock_{TimeOfDay{}};
  std::deque<Draw> draws_;
  std::deque<float> fractions_;
  std::vector<double> reseed_factors_;
  int made_ = 0;
};

} // namespace guerrero::testing
