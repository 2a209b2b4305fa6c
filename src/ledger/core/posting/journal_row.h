#pragma once
#include <QVariantHash>

namespace morvel::ledger {

// One row for the journal `Uctovano`, column name -> value; columns left out stay empty.
using JournalRow = QVariantHash;

} // namespace morvel::ledger
