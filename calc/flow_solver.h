#pragma once
// The flow solver: water in a completely filled pipe after Prandtl-Colebrook.
//
// Calculate reads the eight input texts (always all eight, in field order, each stored when
// read), derives the geometry, iterates the friction factor λ and then, by the mode,
//   iRadGrp2 = 1 (flow rate Q given):  v, Re, λ, v²/2g and the head losses hv,r, hv,ö, hv,ges,
//   iRadGrp2 = 2 (bottom slope I given): v and Q, by iterating v = √(2g · I · D / λ(Re(v))).
// iRadGrp1 = 1 is the circular profile (diameter D in mm); any other value the compact profile
// (area A in m² and perimeter U in m, hydraulic diameter 4A/U). Every formula is evaluated in
// extended precision with the checked operations of checked_math.h, left to right, and every
// quantity is rounded to double when stored, so each error arises at the operation that causes it.
//
// The result texts are handed to a ResultWriter one at a time, in the display order of the mode,
// each as soon as it is formed: when rounding a later result fails (a scaled value outside the
// signed 64-bit range), the fields written before it have their new texts and the rest keep
// their old ones.
//
// Both iterations are bounded. The friction iteration has no stable fixed point for Reynolds
// numbers of about 0.8 to 5.9 in a smooth pipe and would wander for ever; it gives up after
// kFrictionStepLimit steps with ENoConvergence. Where the friction iteration settles, the
// velocity iteration contracts at least by half per step, so no settling input comes near
// kSlopeStepLimit; reaching it (rounding that cycles at huge velocities, or velocities that
// cycle because λ jumps between far apart values when ks is close to 3.71 · D) gives
// ENoConvergence too.
//
// Worked example (comma locale): ks 0,1 mm, ζ 2, D 100 mm, Q 0,01 m³/s, L 100 m, flow mode:
// v 1,27  hv,r 1,84  hv,ö 0,17  hv,ges 2  Re 97194  λ 0,022  v²/2g 0,08 (six friction steps).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/format_settings.h"

namespace calc {

// The calculation state, in SI units. Every calculation overwrites the quantities it touches.
struct CalculationState {
    double SI_ks = 0;      // roughness, m (entered in mm)
    double SI_zeta = 0;    // sum of the local loss coefficients
    double SI_D = 0;       // diameter, or hydraulic diameter of a compact profile, m
    double SI_A = 0;       // cross-section area, m²
    double SI_U = 0;       // perimeter, m
    double SI_Q = 0;       // flow rate, m³/s
    double SI_Is = 0;      // bottom slope, fraction (entered in %)
    double SI_L = 0;       // pipe length, m
    double SI_nue = 0;     // kinematic viscosity of water, m²/s
    double SI_v = 0;       // mean velocity, m/s
    double SI_Re = 0;      // Reynolds number
    double SI_Lambda = 0;  // friction factor
    double SI_vH = 0;      // velocity head v²/2g, m
    double SI_hvr = 0;     // friction head loss, m
    double SI_hvoe = 0;    // local head loss, m
    double SI_hvges = 0;   // total head loss, m
    double LaHi = 0;       // λ of the previous friction step
    double vHi = 0;        // v of the previous velocity step, m/s
};

// The kinematic viscosity of water that the main window sets at each activation, m²/s.
inline constexpr double kViscosityOfWater = 1.31e-6;

inline constexpr long kFrictionStepLimit = 1'000'000;
// v = √(2g · I · D / λ(v)) halves its distance to the fixed point at least once per step
// wherever λ settles, so a settling input is done in a few hundred steps. The bound keeps every
// such result and caps the time the window waits for one that never settles at about a tenth
// of a second.
inline constexpr long kSlopeStepLimit = 10'000;
inline constexpr char16_t kFrictionNotConverging[] =
    u"Die Iteration für den Reibungsbeiwert λ konvergiert nicht";
inline constexpr char16_t kSlopeNotConverging[] =
    u"Die Iteration für die Fließgeschwindigkeit v konvergiert nicht";

// The input fields, in reading order.
enum class InputField {
    LabeledEdit1,
    LabeledEdit2,
    LabeledEdit3,
    LabeledEdit4,
    LabeledEdit5,
    LabeledEdit6,
    LabeledEdit7,
    LabeledEdit8
};
using InputTexts = std::array<std::u16string, 8>;

// The fields a calculation writes.
enum class ResultField {
    LabeledEdit9,   // v
    LabeledEdit10,  // Q (velocity mode)
    Label10,        // unit of Q: "l/s" or "m³/s"
    LabeledEdit11,  // hv,r
    LabeledEdit12,  // hv,ö
    LabeledEdit13,  // hv,ges
    LabeledEdit14,  // Re
    LabeledEdit15,  // λ
    LabeledEdit16,  // v²/2g
};

class ResultWriter {
public:
    virtual void write(ResultField field, std::u16string text) = 0;

protected:
    ~ResultWriter() = default;
};

// The friction iteration on the current SI_Re, SI_ks and SI_D: sets SI_Lambda (and LaHi) and
// returns the number of steps taken.
long frictionFactor(CalculationState& s);

void Calculate(CalculationState& s, InputTexts inputs, std::int32_t iRadGrp1, std::int32_t iRadGrp2,
               ResultWriter& out, const TFormatSettings& settings = FormatSettings);

// Calculate without the result texts, for a search that needs the stored quantities alone: the
// same state and the same error at the same operation. Each result the window writes is still
// rounded as its text would be (EInvalidOp for a scaled value outside the signed 64-bit range,
// as in Calculate), but no text is formed. The inputs are views, so a caller that varies one field
// keeps the other seven as they are.
using InputViews = std::array<std::u16string_view, 8>;
void CalculateQuantities(CalculationState& s, const InputViews& inputs, std::int32_t iRadGrp1,
                         std::int32_t iRadGrp2, const TFormatSettings& settings = FormatSettings);

}  // namespace calc
