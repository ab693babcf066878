/*
 * Computes water's dynamic viscosity from temperature and density, and its specific volume from
 * temperature and pressure with one region's fitted series. From both it derives the kinematic
 * viscosity at standard pressure. kinematicViscosityOfWater converts Celsius to kelvin, takes
 * density as the reciprocal of the specific volume and divides the dynamic viscosity by it. The
 * constant tables are only read.
 */
#include "design/water.h"

#include <array>
#include <cmath>

namespace design {

namespace {

// IAPWS R12-08, Table 1 (H_i of the dilute-gas term) and Table 2 (H_ij of the residual term,
// rows i = 0 … 5, columns j = 0 … 6).
constexpr double kReferenceTemperature = 647.096;  // K
constexpr double kReferenceDensity = 322.0;        // kg/m³
constexpr double kReferenceViscosity = 1.00e-6;    // Pa·s
constexpr std::array<double, 4> kH0{1.67752, 2.20462, 0.6366564, -0.241605};
// Zeros mark pairs (i, j) with no term; they still run through the loop and add nothing.
constexpr double kH[6][7] = {
    {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
    {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
    {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
    {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
    {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
    {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4},
};

// IAPWS-IF97, Table 2: I_i, J_i, n_i of the Gibbs free energy of region 1.
struct Term {
    int I;
    int J;
    double n;
};
constexpr std::array<Term, 34> kRegion1{{
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},       {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},       {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},     {0, 5, 0.81214629983568e-3},      {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3},    {1, -1, -0.18990068218419e-1},    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},     {1, 3, -0.52838357969930e-4},     {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},     {2, 1, 0.47661393906987e-4},      {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},   {3, -4, -0.31679644845054e-4},    {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},     {4, -5, -0.22425281908000e-5},    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},   {5, -8, -0.40516996860117e-6},    {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9},    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
}};
constexpr double kGasConstant = 0.461526e3;     // J/(kg·K), specific, of IF97
constexpr double kRegion1Pressure = 16.53;      // MPa
constexpr double kRegion1Temperature = 1386.0;  // K
constexpr double kCelsiusToKelvin = 273.15;

}  // namespace

double viscosityIapws2008(double temperatureK, double densityKgPerM3)
{
    const double t = temperatureK / kReferenceTemperature;
    const double rho = densityKgPerM3 / kReferenceDensity;

    double sum0 = 0;
    // sum0 is H0[0] + H0[1]/t + H0[2]/t² + H0[3]/t³, where t is the temperature divided by the
    // reference temperature.
    for (std::size_t i = 0; i < kH0.size(); ++i) sum0 += kH0[i] / std::pow(t, static_cast<double>(i));
    const double mu0 = 100 * std::sqrt(t) / sum0;

    double sum1 = 0;
    for (int i = 0; i < 6; ++i) {
        double inner = 0;
        // pow(rho - 1, 0) is 1 even at exactly the reference density, so column 0 always
        // contributes.
        for (int j = 0; j < 7; ++j) inner += kH[i][j] * std::pow(rho - 1, j);
        sum1 += std::pow(1 / t - 1, i) * inner;
    }
    const double mu1 = std::exp(rho * sum1);
    // The product of the two dimensionless factors becomes Pa·s through the reference viscosity.
    return mu0 * mu1 * kReferenceViscosity;
}

double specificVolumeIf97(double temperatureK, double pressureMPa)
{
    const double pi = pressureMPa / kRegion1Pressure;
    const double tau = kRegion1Temperature / temperatureK;
    double gammaPi = 0;
    for (const Term& term : kRegion1)
        gammaPi += -term.n * term.I * std::pow(7.1 - pi, term.I - 1) * std::pow(tau - 1.222, term.J);
    // The pressure is turned from MPa to Pa so that the gas constant in J/(kg·K) yields m³/kg.
    return kGasConstant * temperatureK / (pressureMPa * 1e6) * pi * gammaPi;
}

double kinematicViscosityOfWater(double temperatureCelsius)
{
    const double t = temperatureCelsius + kCelsiusToKelvin;
    // Density in kg/m³ is the reciprocal of the specific volume in m³/kg.
    const double density = 1 / specificVolumeIf97(t, kStandardPressureMPa);
    return viscosityIapws2008(t, density) / density;
}

}  // namespace design
