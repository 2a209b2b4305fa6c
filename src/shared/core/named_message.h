#pragma once
#include <QString>

namespace morvel {

// A message about a field (or a grid's column) that names it: "„Měsíc“: Není platné celé číslo";
// the message alone without a name.
QString named_message(const QString& name, const QString& message);

} // namespace morvel
