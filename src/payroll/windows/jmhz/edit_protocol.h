#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QTableWidget;

class QWidget;

namespace morvel::payroll {

// The state of a record edited in a list window: changed since loaded, being added, with errors.
struct EditFlags {
    bool changed = false;
    bool adding = false;
    bool has_errors = false;
    bool loading = false;  // controls are being filled: their change handlers mark nothing
};

// The question before an edited record is left. Unchanged: leave. With errors: "Pokračovat v
// editaci?" (Yes stays, No drops the edits). Without: save, drop or stay (Yes, No, Cancel).
// Gives whether the record may be left; the flags are cleared when the edits were dropped or saved.
bool confirm_leave_edited_record(QWidget* window, EditFlags& flags, const std::function<void()>& save);

// Fills the red memo with the faults, shows it only when there are some, and sets has_errors.
void show_record_faults(QPlainTextEdit* memo, const QStringList& faults, EditFlags& flags);

// A red memo for the faults of a record, hidden while there are none.
QPlainTextEdit* fault_memo(QWidget* parent, const char* name);

// The panel shown while a record is changed: its fault memo with "Uložit" (acUlozit) and
// "Storno" (acStorno).
QWidget* save_panel(QWidget* parent, QPlainTextEdit*& memo, const std::function<void()>& save,
                    const std::function<void()>& cancel);

// The employees of the cards with their marks (`znacka`) in column 0, each mark written back to its
// card as it is clicked or ticked by Space in any cell of its row; `columns` are the card's columns of the other grid columns (dates shown
// as d.m.yyyy).
void fill_marked_cards(QTableWidget* grid, const QString& payroll_folder, const QStringList& columns);
void connect_marks_to_cards(QTableWidget* grid, const std::function<QString()>& payroll_folder);

} // namespace morvel::payroll
