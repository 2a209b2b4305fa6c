#pragma once
#include <QString>

#include <cmath>

namespace morvel::livestock {

// "103 - Krávy": a code-list number with its name, as the browses show them.
inline QString number_and_name(int number, const QString& name) {
    return QString::number(number) + QStringLiteral(" - ") + name.trimmed();
}

// A whole number shown in full (an ear tag, a holding); empty when it is 0.
inline QString whole_or_empty(double x) { return std::abs(x) <= 0.001 ? QString() : QString::number(x, 'f', 0); }

} // namespace morvel::livestock
