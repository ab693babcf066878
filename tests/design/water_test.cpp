// Water's viscosity and density against the published tables: the verification values of the
// IAPWS releases (all published digits), and kinematic viscosities of fresh water at 1 atm as
// tabulated by ITTC Recommended Procedure 7.5-02-01-03 (2011), which uses the same formulations.
#include <gtest/gtest.h>

#include "design/water.h"

namespace {

struct ViscosityPoint {
    double temperatureK, densityKgPerM3, viscosityMicroPaS;
};
// IAPWS R12-08, Table 4 (μ̄2 = 1).
constexpr ViscosityPoint kIapws2008[] = {
    {298.15, 998, 889.735100}, {298.15, 1200, 1437.649467}, {373.15, 1000, 307.883622},
    {433.15, 1, 14.538324},    {433.15, 1000, 217.685358},  {873.15, 1, 32.619287},
    {873.15, 100, 35.802262},  {873.15, 600, 77.430195},    {1173.15, 1, 44.217245},
    {1173.15, 100, 47.640433}, {1173.15, 400, 64.154608},
};

TEST(Water, ViscosityMatchesTheIapws2008VerificationTable)
{
    for (const ViscosityPoint& p : kIapws2008)
        EXPECT_NEAR(design::viscosityIapws2008(p.temperatureK, p.densityKgPerM3) * 1e6, p.viscosityMicroPaS,
                    0.5e-6)
            << p.temperatureK << " K, " << p.densityKgPerM3 << " kg/m³";
}

struct VolumePoint {
    double temperatureK, pressureMPa, volumeM3PerKg;
};
// IAPWS-IF97, Table 5 (region 1).
constexpr VolumePoint kIf97[] = {
    {300, 3, 0.100215168e-2},
    {300, 80, 0.971180894e-3},
    {500, 3, 0.120241800e-2},
};

TEST(Water, SpecificVolumeMatchesTheIf97VerificationTable)
{
    for (const VolumePoint& p : kIf97)
        EXPECT_NEAR(design::specificVolumeIf97(p.temperatureK, p.pressureMPa), p.volumeM3PerKg, 0.5e-11)
            << p.temperatureK << " K, " << p.pressureMPa << " MPa";
}

TEST(Water, KinematicViscosityAtOneAtmosphere)
{
    struct Point {
        double celsius, nu;
    };
    for (const Point& p : {Point{10, 1.3063e-6}, Point{15, 1.1386e-6}, Point{20, 1.0034e-6}})
        EXPECT_NEAR(design::kinematicViscosityOfWater(p.celsius), p.nu, 0.5e-10) << p.celsius << " °C";
    // The range ends: the melting and the boiling point.
    EXPECT_NEAR(design::kinematicViscosityOfWater(0), 1.792e-6, 0.5e-9);
    EXPECT_NEAR(design::kinematicViscosityOfWater(100), 2.938e-7, 0.5e-10);
}

}  // namespace
