#pragma once
#include <QString>

namespace morvel {

// The calculator of the suite: a program of the settings (Morvel.ini, section "Kalkulacka", key
// "Program", a program and its arguments), started without a shell; a message when it is missing.
QString calculator_setting();
void start_calculator();

} // namespace morvel
