// Start-up replay of the clock: where a clock too fine for its time step
// stops advancing, and the sample capacity (the time series and time-height
// sections hold MAXSAMPLE samples, so a run that would take more is refused
// before it starts).

#include <cmath>
#include <optional>
#include <string>

#include "common/text.h"
#include "driver/diagnostics.h"

namespace ostrel::driver {

namespace {

constexpr float SAMPLE_MARGIN = 10.0f;  // s, as in the sample test of the step
constexpr float SECONDS_PER_HOUR = 3600.0f;

// Samples still to come once the clock no longer advances (a zero or tiny
// time step): the loop never ends, and it samples forever as soon as the
// time since the last sample ever passes the threshold.
std::int64_t samples_with_stalled_clock(float since, float step, float threshold,
                                        std::int64_t taken) {
  for (;;) {
    const float next = since + step;
    if (next > threshold) return UNBOUNDED_SAMPLES;
    if (std::isnan(next) || next == since) return taken;
    since = next;
  }
}

// The loop's own arithmetic, replayed from the start: the clock and the
// time since the last sample gain the time step at the top of every step,
// the run ends as soon as the clock exceeds the run length, and a sample
// sets the time since the last one back to zero. The replay stops at the
// end of the run or where the clock stops advancing (the time loop refuses
// to go on there).
struct Replay {
  std::int64_t samples = 0;  // samples taken until then
  float since = 0.0f;        // s since the last sample
  float clock = 0.0f;        // s: where the clock stopped advancing
  bool stalled = false;      // the clock stopped before the end of the run
};

Replay replay(const Params& prm) {
  const float step = prm.TIME_STEP;
  const float threshold = prm.SAMPLE_INTERVAL - SAMPLE_MARGIN;
  Replay r;
  r.clock = prm.START_HOUR * SECONDS_PER_HOUR;
  for (;;) {
    const float next = r.clock + step;
    r.since = r.since + step;
    if (next > prm.RUN_LENGTH) return r;
    if (r.since > threshold) {
      ++r.samples;
      r.since = 0.0f;
    }
    if (!(next > r.clock)) {
      r.stalled = true;
      return r;
    }
    r.clock = next;
  }
}

}  // namespace

std::int64_t samples_in_run(const Params& prm) {
  const Replay r = replay(prm);
  if (!r.stalled) return r.samples;
  return samples_with_stalled_clock(r.since, prm.TIME_STEP, prm.SAMPLE_INTERVAL - SAMPLE_MARGIN,
                                    r.samples);
}

std::optional<float> clock_stall(const Params& prm) {
  const Replay r = replay(prm);
  if (!r.stalled) return std::nullopt;
  return r.clock;
}

void check_sample_capacity(const Params& prm) {
  const std::int64_t n = samples_in_run(prm);
  if (n <= MAXSAMPLE) return;
  const std::string count =
      n == UNBOUNDED_SAMPLES ? std::string("an unbounded number of") : std::to_string(n);
  throw common::TextError(
      "params.in: the run would take " + count + " samples, more than the " +
      std::to_string(MAXSAMPLE) +
      " the time series can hold; lengthen the sampling interval or shorten the run");
}

}  // namespace ostrel::driver
