#pragma once
// The five surfaces of a horizontal-property polygon (covered, semi-covered,
// uncovered, balcony, overlapping) and their total, as the unit description
// and the unit rows take them.

namespace kvx::forms {
class Ventana;
}

namespace kvx::sections::phsections {

// The surface boxes, in the order of their columns, and the total's box.
inline const char* const kSuperficies[] = {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon", "txtSuperP"};
inline const char* const kTotalSuperficies = "txtSupTotal";

// Sets the six boxes of `v` up: decimals of two places up to 999999
// ("#####0.00"); a surface box selects its text on entry, and leaving it (an
// empty one then reads "0,00") shows the five boxes' total.
void PrepararSuperficies(forms::Ventana& v);

}  // namespace kvx::sections::phsections
