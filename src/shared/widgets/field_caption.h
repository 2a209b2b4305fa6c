#pragma once
#include "shared/core/named_message.h"

#include <QString>

class QWidget;

namespace morvel {

// The name a user reads for a field: its accessible name, else the text of the label that
// names it (the label's buddy), without its Alt-key mark and closing colon; empty when none.
QString field_caption(const QWidget* field);

// A message about a field that names it by its caption (see named_message).
QString message_naming_field(const QWidget* field, const QString& message);

} // namespace morvel
