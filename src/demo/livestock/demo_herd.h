#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration farm's livestock folder: the seven tables and the control record, movement
// types, cattle and pig categories, stables, partners, and the opening balances of the pig groups
// and of about two hundred head of cattle with ear tags. A folder that already holds categories is
// left as it is. Throws on a file or table fault.
void fill_demo_herd(const QString& firm_folder, int year, const QString& install_root);

} // namespace morvel::demo
