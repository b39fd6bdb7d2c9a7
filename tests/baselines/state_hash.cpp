// ostrel_state_hash: runs the model's start-up and time loop in the current
// directory exactly as ostrel does, then prints a checksum of the exact bits
// of the final state instead of writing the output files.
//
// The printed fields of the output files carry three or four decimals, so a
// change in the last bit of a result may not reach them within a short run;
// the checksum sees it. It covers the prognostic state and, because a change
// in the last bit of the radiation's results mostly vanishes in the
// temperature step of a short run, the results of the last radiation call
// and the radiative cooling the last step applied. It is the same on every
// machine:
//
//   FNV-1a, 64 bits (offset basis 0xcbf29ce484222325, prime 0x100000001b3),
//   over the IEEE-754 single-precision bit pattern of each value, least
//   significant byte first, in this order (N the number of levels):
//     T1(1..N), T2(1..N), R1(1..N), R2(1..N), TS1, TS2, CBMF,
//     HEAT(1..N), COOL(1..N), RCOOL(1..N), TOPSW, TOPLW, SOLSW, SOLLW
//
// The last line on standard output is "state fnv1a64 " and the checksum as
// 16 lower-case hexadecimal digits; the lines before it are what the model
// itself prints. Besides what start-up and the time loop write
// (output/error.out), nothing is written.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>

#include "common/fp_env.h"
#include "common/text.h"
#include "driver/model.h"
#include "driver/time_step.h"

namespace {

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "the checksum is defined over IEEE-754 single-precision values");

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr int kBitsPerByte = 8;
constexpr std::uint32_t kByteMask = 0xffU;

struct Fnv1a64 {
  std::uint64_t h = kFnvOffsetBasis;

  void add(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    for (int byte = 0; byte < 4; ++byte) {
      h ^= (bits >> (kBitsPerByte * byte)) & kByteMask;
      h *= kFnvPrime;
    }
  }
  void add(const ostrel::Column& a, int n) {
    for (int k = 1; k <= n; ++k) add(a(k));
  }
};

// Storage of the run, static as in ostrel.
ostrel::driver::Params params;
ostrel::driver::State state;
ostrel::driver::Diagnostics diagnostics;

std::uint64_t run_and_hash() {
  ostrel::common::InFile params_file("params.in");
  ostrel::common::OutFile error_out("output/error.out");
  ostrel::driver::start_up(params_file, params, state, diagnostics);
  ostrel::driver::run_time_loop(params, state, diagnostics, error_out);

  Fnv1a64 f;
  f.add(state.T1, state.N);
  f.add(state.T2, state.N);
  f.add(state.R1, state.N);
  f.add(state.R2, state.N);
  f.add(state.TS1);
  f.add(state.TS2);
  f.add(state.CBMF);
  f.add(state.HEAT, state.N);
  f.add(state.COOL, state.N);
  f.add(state.RCOOL, state.N);
  f.add(state.TOPSW);
  f.add(state.TOPLW);
  f.add(state.SOLSW);
  f.add(state.SOLLW);
  return f.h;
}

}  // namespace

int main() {
  ostrel::common::set_flush_to_zero();
  try {
    const std::uint64_t h = run_and_hash();
    std::printf("state fnv1a64 %016llx\n", static_cast<unsigned long long>(h));
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ostrel_state_hash: %s\n", e.what());
  }
  return 1;
}
