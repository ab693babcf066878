#pragma once
// The kinematic viscosity of liquid water from its temperature, after the formulations of the
// International Association for the Properties of Water and Steam:
//   dynamic viscosity  IAPWS R12-08, "Release on the IAPWS Formulation 2008 for the Viscosity of
//                      Ordinary Water Substance" (Huber et al., J. Phys. Chem. Ref. Data 38,
//                      101–125, 2009), eq. (2) with the critical enhancement μ̄2 = 1, which the
//                      release allows outside the critical region;
//   density            IAPWS-IF97, region 1 (IAPWS R7-97(2012), "Revised Release on the IAPWS
//                      Industrial Formulation 1997 for the Thermodynamic Properties of Water and
//                      Steam"), eq. (7) for the specific volume.
// The pressure is the standard atmosphere, 101.325 kPa. At 100 °C that is 0.03 K above the
// boiling point; the liquid equation is used there as well (ν changes by less than 1e-7
// relatively between 101.325 and 101.418 kPa).
//
// Examples: ν(10 °C) = 1.3063e-6 m²/s, ν(20 °C) = 1.0034e-6 m²/s, ν(100 °C) = 2.938e-7 m²/s.

namespace design {

inline constexpr double kStandardPressureMPa = 0.101325;
inline constexpr double kLowestTemperatureCelsius = 0;
inline constexpr double kHighestTemperatureCelsius = 100;

// IAPWS 2008, μ in Pa·s from the temperature in K and the density in kg/m³.
double viscosityIapws2008(double temperatureK, double densityKgPerM3);
// IAPWS-IF97 region 1, the specific volume in m³/kg from the temperature in K and the pressure in MPa.
double specificVolumeIf97(double temperatureK, double pressureMPa);
// ν in m²/s at the standard atmosphere, for 0 °C to 100 °C.
double kinematicViscosityOfWater(double temperatureCelsius);

}  // namespace design
