#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's assets folder: the seven asset tables with rooms, persons and groups,
// twenty-nine register assets of several depreciation groups and methods (placed in earlier years and
// this one, one disposed of, one with its price raised), each kind placed by a rule of its own account and forty small assets, one of them partly
// disposed of. The register's monthly and tax values are computed as the asset card computes them.
// Throws on a fault.
void fill_demo_assets(const QString& firm_folder, int year);

} // namespace morvel::demo
