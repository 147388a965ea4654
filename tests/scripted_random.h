// A scripted stand-in for the random service: it hands out fractions the test
// chose, in order, and keeps a record of every draw made (kind and bounds as
// the caller gave them), so a draw out of place, a swapped pair of draws or a
// wrong constant shows as a wrong record or a wrong result.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/random.h"

namespace test_random {

// The fraction that makes an integer range (a, b) give `value`: the middle of its slot.
inline double fractionGiving(int value, int a, int b) {
  const int lo = a < b ? a : b, hi = a < b ? b : a;
  return (value - lo + 0.5) / (hi - lo + 1);
}

// A draw's record, written the way the game's code asks for it.
inline std::string describe(const platform::RandomDraw& d) {
  auto bound = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  switch (d.kind) {
    case platform::RandomDraw::kInteger: return "int(" + bound(d.a) + "," + bound(d.b) + ")";
    case platform::RandomDraw::kReal: return "real(" + bound(d.a) + "," + bound(d.b) + ")";
    default: return "fraction";
  }
}

class ScriptedRandom : public platform::RandomSource {
 public:
  // Serves every draw while it lives; `fallback` answers once the script runs out.
  explicit ScriptedRandom(double fallback = 0.5) : fallback_(fallback) {
    platform::setRandomSource(this);
  }
  ~ScriptedRandom() override { platform::setRandomSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // The next draws give these fractions, in this order.
  void then(std::initializer_list<double> fractions) {
    script_.insert(script_.end(), fractions.begin(), fractions.end());
  }
  // Every draw so far, described; clears the record.
  std::vector<std::string> takeRecord() {
    std::vector<std::string> out;
    out.swap(record_);
    return out;
  }
  size_t unused() const { return script_.size(); }

  double fractionFor(const platform::RandomDraw& draw) override {
    record_.push_back(describe(draw));
    if (script_.empty()) return fallback_;
    const double f = script_.front();
    script_.pop_front();
    return f;
  }

 private:
  double fallback_;
  std::deque<double> script_;
  std::vector<std::string> record_;
};

}  // namespace test_random
