// First shortwave interval: water vapour and ozone absorb, air and clouds
// scatter.
#include "radiation/shortwave/swlayer.h"
#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"

namespace ostrel::shortwave {

namespace {

double ZRAYL;  // Rayleigh optical thickness of the whole column
Layers ZTAUAZ, ZPIZAZ, ZCGAZ, ZRAY1, ZRAY2, ZTRA1, ZTRA2;
LevelPair ZREFZ;
Levels ZRMU0, ZRMUE;
FluxPaths ZRJ0, ZRK0, ZRJ, ZRK;
const Arr1<int, 4> IIND = {{1, 3, 1, 3}};  // water vapour, ozone (cloudy part), water vapour, ozone (clear part)
Arr1<double, 4> ZW;                       // running slant absorber amounts
Arr1<double, 4> ZR;                       // their transmissions

}  // namespace

void sw1s(const int& KINT, const IntervalPair& PALBD, const IntervalPair& PALBP, const IntervalLayers& PCG,
          const Layers& ZCLD, const double& ZCLEAR, const Layers& ZDSIG, const IntervalLayers& POMEGA,
          const Layers& ZOZ, const double& ZRMU, const double& ZSEC, const IntervalLayers& PTAU,
          const LayerAmounts& ZUD, Levels& ZFD, Levels& ZFU) {
  ZRAYL = RRAY(KINT, 6);
  for (int p = 5; p >= 1; --p) ZRAYL = ZRAYL * ZRMU + RRAY(KINT, p);

  // Scattering without absorption, clear and cloudy column.
  swclr(KINT, PALBP, ZDSIG, ZRAYL, ZSEC, ZCGAZ, ZPIZAZ, ZRAY1, ZRAY2, ZREFZ, ZRJ0, ZRK0, ZRMU0, ZTAUAZ, ZTRA1,
        ZTRA2);
  swr(KINT, PALBD, PCG, ZCLD, POMEGA, ZSEC, PTAU, ZCGAZ, ZPIZAZ, ZTAUAZ, ZRAY1, ZRAY2, ZREFZ, ZRJ, ZRK, ZRMUE,
      ZTRA1, ZTRA2);

  const double rsun = RSUN(KINT);
  const double cloudy = 1.0 - ZCLEAR;

  // Downward: absorption along the effective slant path from the top.
  ZFD(NRADLEV) = rsun * (cloudy * ZRJ(2, NRADLEV) + ZCLEAR * ZRJ0(2, NRADLEV));
  ZW.fill(0.0);
  for (int j = NRADLAY; j >= 1; --j) {
    ZW(1) = ZW(1) + ZUD(1, j) * (1.0 / ZRMUE(j));
    ZW(2) = ZW(2) + ZOZ(j) * (1.0 / ZRMUE(j));
    ZW(3) = ZW(3) + ZUD(1, j) * (1.0 / ZRMU0(j));
    ZW(4) = ZW(4) + ZOZ(j) * (1.0 / ZRMU0(j));
    swtt1(KINT, IIND, ZW, ZR);
    ZFD(j) = rsun * (cloudy * ZR(1) * ZR(2) * ZRJ(2, j) + ZCLEAR * ZR(3) * ZR(4) * ZRJ0(2, j));
  }

  // Surface: the diffuse albedo reflects the cloudy part, the direct-beam
  // albedo the clear part.
  ZFU(1) = rsun * ((PALBD(KINT) * cloudy) * ZR(1) * ZR(2) * ZRJ(2, 1) +
                   (PALBP(KINT) * ZCLEAR) * ZR(3) * ZR(4) * ZRJ0(2, 1));

  // Upward: reflected light crosses each layer below once more, diffusely.
  for (int j = 2; j <= NRADLEV; ++j) {
    ZW(1) = ZW(1) + layer::DIFFUSIVITY * ZUD(1, j - 1);
    ZW(3) = ZW(3) + layer::DIFFUSIVITY * ZUD(1, j - 1);
    ZW(2) = ZW(2) + layer::DIFFUSIVITY * ZOZ(j - 1);
    ZW(4) = ZW(4) + layer::DIFFUSIVITY * ZOZ(j - 1);
    swtt1(KINT, IIND, ZW, ZR);
    ZFU(j) = rsun * (cloudy * ZR(1) * ZR(2) * ZRK(2, j) + ZCLEAR * ZR(3) * ZR(4) * ZRK0(2, j));
  }
}

}  // namespace ostrel::shortwave
