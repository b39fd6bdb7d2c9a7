#include "convection/cvt.h"

namespace ostrel::convection {

Cvt cvt;

}  // namespace ostrel::convection
