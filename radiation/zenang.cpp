#include "radiation/zenang.h"

#include <algorithm>
#include <cmath>

#include "radiation/yomcst.h"

namespace ostrel::radiation {

namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float HALF_PI = 1.5707964f;
constexpr float INV_180 = 0.0055555557f;
constexpr float DAY_SECONDS = 86400.0f;
constexpr float INV_DAY_SECONDS = 1.1574074e-5f;
constexpr float INV_360 = 0.0027777778f;
constexpr float MIN_HALF_DAY = 1e-5f;     // rad, below this no sun on an ordinary interval
constexpr float MIN_SUNLIT = 1e-10f;      // rad, floor of the sunlit length across midnight

// Hour angle of a time in seconds from midnight at longitude 0, shifted by
// the longitude in seconds: -pi at local midnight, 0 at local noon.
float hour_angle(float seconds) {
  return std::fmod(seconds * INV_DAY_SECONDS * TWO_PI + TWO_PI, TWO_PI) - PI;
}

}  // namespace

void zenang(const float& SUNLON, const float& DAYFRAC, const float& DTAVG,
            const float& RLAT, const float& RLON, float& RMU0, float& FRACT) {
  const float decl = std::asin(std::sin(SUNLON * PI * INV_180) *
                               std::sin(yomcst.OBLIQ * PI * INV_180));
  const float ts = DAYFRAC * DAY_SECONDS;
  const float te = DTAVG + ts;
  const float lat = RLAT * PI * INV_180;

  // Half-day angle, local noon to sunset. Polar day first, then the ordinary
  // day; polar night leaves it at 0.
  float H = 0.0f;
  if (lat >= HALF_PI - decl || lat <= -HALF_PI - decl) H = PI;
  if (lat < HALF_PI + decl && lat > decl - HALF_PI && lat < HALF_PI - decl &&
      lat > -HALF_PI - decl) {
    H = std::acos(0.0f - std::tan(lat) * std::tan(decl));
  }

  const float lons = RLON * DAY_SECONDS * INV_360;
  const float t1 = hour_angle(ts + lons);
  const float t2 = hour_angle(lons + te);

  const float sin_sin = std::sin(lat) * std::sin(decl);
  const float cos_cos = std::cos(lat) * std::cos(decl);
  // Mean cosine of the zenith angle between hour angles a and b = a + d.
  auto mean_cosine = [&](float a, float b, float d) {
    return sin_sin + (cos_cos * (std::sin(b) - std::sin(a))) / d;
  };

  if (t2 >= t1) {
    // The interval does not cross local midnight.
    if (-H >= t2 || t1 >= H || H < MIN_HALF_DAY) {
      RMU0 = 0.0f;
      FRACT = 0.0f;
    } else if (t2 == t1) {
      // Both ends on one hour angle, inside daylight: an instant.
      RMU0 = sin_sin + cos_cos * std::cos(t1);
      FRACT = 1.0f;
    } else {
      const float a = std::max(-H, t1);
      const float b = std::min(H, t2);
      const float d = b - a;
      FRACT = d / (t2 - t1);
      RMU0 = mean_cosine(a, b, d);
    }
    return;
  }

  // The interval crosses local midnight: pieces [t1, pi] and [-pi, t2].
  // A piece with no sunlit length (only when H = 0) contributes nothing.
  float d1 = 0.0f;
  float mu1 = 0.0f;
  if (t1 < H) {
    const float a1 = std::max(-H, t1);
    d1 = H - a1;
    if (d1 != 0.0f) {
      mu1 = mean_cosine(a1, H, d1);
    }
  }
  float d2 = 0.0f;
  float mu2 = 0.0f;
  if (-H < t2) {
    const float b2 = std::min(H, t2);
    d2 = b2 - (-H);
    if (d2 != 0.0f) {
      mu2 = mean_cosine(-H, b2, d2);
    }
  }
  FRACT = (d1 + d2) / ((TWO_PI - t1) + t2);
  RMU0 = (d1 * mu1 + d2 * mu2) / std::max(d1 + d2, MIN_SUNLIT);
}

}  // namespace ostrel::radiation
