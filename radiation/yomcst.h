// Physical constants shared between the orbit routine, the driver's
// insolation code and the radiation packages. Zero until the first call of
// `orbite`, which writes them on every call.
#pragma once

namespace ostrel::radiation {

struct Yomcst {
  float SECDAY = 0.0f;  // s, length of the day
  float OBLIQ = 0.0f;   // degrees, obliquity of the ecliptic
  float GRAV = 0.0f;    // m/s2, gravity
  float CPDRY = 0.0f;   // J/(kg K), specific heat of dry air
};

extern Yomcst yomcst;

}  // namespace ostrel::radiation
