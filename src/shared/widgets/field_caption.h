#pragma once
#include <QString>

class QWidget;

namespace morvel {

// The name a user reads for a field: its accessible name, else the text of the label that
// names it (the label's buddy), without its Alt-key mark and closing colon; empty when none.
QString field_caption(const QWidget* field);

// A message about a field (or a grid's column) that names it: "„Měsíc“: Není platné celé číslo";
// the message alone without a name.
QString named_message(const QString& name, const QString& message);
QString message_naming_field(const QWidget* field, const QString& message);

} // namespace morvel
