// Exchange terms of each longwave layer with the levels beyond its own
// boundaries.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Distant-layer exchange terms by the trapezoid rule on the transmissions
// from a level to the two boundaries of a layer.
//   KNTRANS in  number of transmission functions averaged (15)
//   ZABCU   in  absorber amounts from each sub-level to the top
//   ZDBDT   in  W m-2, Planck difference of each interval across each layer
//   ZGA, ZGB in coefficient sets of the layers
//   ZCNTRB  out W m-2, the exchange-matrix elements two or more apart from the diagonal
//   ZDISD   out W m-2, sum of the terms of layers k+1..46 in the downward flux at level k
//   ZDISU   out W m-2, sum of the terms of layers 1..K-2 in the upward flux at level K
void lwvd(const int& KNTRANS, const AbsorberColumn& ZABCU, const Arr1<Planck6, NRADLAY>& ZDBDT,
          const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, Exchange& ZCNTRB, LevelD& ZDISD, LevelD& ZDISU);

}  // namespace ostrel::longwave
