// Exchange terms of each longwave layer with its own boundary levels.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Own-layer exchange terms, integrated over each layer with its two Gauss
// points.
//   KNABS   in  number of absorber amounts of a path (24)
//   ZABCU   in  absorber amounts from each sub-level to the top
//   ZDBSL   in  W m-2, Planck differences over the half layers
//   ZGA, ZGB in coefficient sets of the layers
//   ZADJD   out W m-2, term of layer k in the downward flux at level k
//   ZADJU   out W m-2, term of layer k in the upward flux at level k+1
//   ZCNTRB  out W m-2, elements (k,k), (k,k+1) and (k+1,k) of the exchange matrix
//   ZDBDT   out W m-2, Planck difference of each interval across each layer
void lwvn(const int& KNABS, const AbsorberColumn& ZABCU, const Arr1<Planck6, 2 * NRADLAY>& ZDBSL,
          const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, LevelD& ZADJD, LevelD& ZADJU, Exchange& ZCNTRB,
          Arr1<Planck6, NRADLAY>& ZDBDT);

}  // namespace ostrel::longwave
