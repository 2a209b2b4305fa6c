#pragma once
#include <QString>

class QWidget;

namespace morvel {
namespace store {
class TableCursor;
}

// The name of the field a data control of a form shows (dynamic property).
inline constexpr char data_field_property[] = "dataField";
// The value a radio button of a data-bound radio group stands for (dynamic property).
inline constexpr char data_value_property[] = "dataValue";

// Binds every data control of the form to the cursor's current row: line edits, memos, check
// boxes, combo boxes (their text) and radio groups (a widget with a data field whose radio
// buttons carry data values). The controls show the row now; each change by the user puts the
// cursor into edit and sets the field, so the caller only posts or cancels. Binding again
// re-reads the row.
void bind_form_datasource(QWidget* form, store::TableCursor& cursor);

} // namespace morvel
