#pragma once

namespace morvel::payroll {

// Roundings of the net-pay computation on the value's decimal text, so that binary noise never
// moves a crown.
double crowns_up(double x);         // the smallest whole number not below x
double crowns_cut(double x);        // toward zero
double crowns_half_even(double x);  // nearest, exact halves to the even neighbour
double crowns_half_away(double x);  // nearest, exact halves away from zero

} // namespace morvel::payroll
