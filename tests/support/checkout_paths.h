#pragma once
#include <QString>

namespace morvel::test {

// The checkout the test program was built from and its build folder. They live in one generated
// file, so that moving the checkout recompiles that file alone and the compiler cache serves the rest.
QString source_dir();
QString binary_dir();

// A file below the checkout's data folder ("sablony" for the shipped templates).
inline QString shipped_data(const QString& relative) { return source_dir() + QStringLiteral("/data/") + relative; }

} // namespace morvel::test
