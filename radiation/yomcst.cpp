#include "radiation/yomcst.h"

namespace ostrel::radiation {

Yomcst yomcst;

}  // namespace ostrel::radiation
