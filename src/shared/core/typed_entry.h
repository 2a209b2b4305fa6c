#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace morvel {

// Input kinds of the typed edit field.
enum class EditType { etString, etInteger, etFloat, etDate, etDateTime, etCurrency, etTime, etBarCode, etPeriod };

// The field as one typed character sees it.
struct EntryState {
    QString text;
    int cursor = 0;           // caret position
    int selection_start = 0;  // start of the selected part
    int selection_length = 0;
};

// On a Czech keyboard the top row without Shift types "+ěščřžýáíé"; in number-like kinds these
// are the digits 1-9 and 0. Other characters come back unchanged.
QChar czech_top_row_digit(QChar key);

// Types one character into the state by the rules of the kind. Returns false when the
// character was refused (the state is then unchanged). Pasted characters are not keys: they are
// not read as the Czech top row and a minus does not step a date or a time.
enum class Source { keyboard, pasted };
bool type_character(EditType kind, bool negative, QChar key, EntryState& state, const QDateTime& now,
                    Source source = Source::keyboard);

// Pasted text as a number field takes it: in a decimal kind the point of a number written
// without a comma is its decimal comma ("185.5"); beside a comma the points group thousands.
QString pasted_number_text(EditType kind, const QString& text);

// Dates, times and periods as the user writes them ("d.M.yyyy", "H:mm:ss"); invalid when unreadable.
QDate read_date_text(const QString& text, const QDate& today);
QDateTime read_date_time_text(const QString& text, const QDate& today);
QTime read_time_text(const QString& text);
// The date a date field's text stands for when left: "15.3." is this year's, a bare day this
// month's; invalid for an impossible or unreadable date.
QDate typed_date(const QString& text, const QDate& today);
QString date_text(const QDate& date);
QString time_text(const QTime& time);
QString date_time_text(const QDateTime& moment);  // time left out at midnight

// The time in the text moved by whole hours within the day; an unreadable text counts from now.
QString step_time_text(const QString& text, int hours, const QDateTime& now);

// What leaving the field does to its text.
struct ExitCheck {
    QString text;             // the text to put back
    QString message;          // shown to the user when not empty
    bool keep_focus = false;  // the focus goes back into the field
};
ExitCheck check_on_exit(EditType kind, const QString& text, const QDateTime& now);
// A whole number kept as its digits (an identifier, a sum of whole crowns of twelve digits): any
// count of digits, with a sign, where the integer kind stops at 2 147 483 647.
ExitCheck check_digits_on_exit(const QString& text);

// What the cells of a grid's column take: text typed by the rules of a kind (a date column:
// d.m.yyyy, an impossible date refused), or one of a few choices (typed in either case).
struct CellRule {
    EditType kind = EditType::etString;
    int length = 0;       // characters at most; 0: no limit
    QStringList choices;  // when given, the cell holds one of them
};
// The check of a cell's text when the cell is left; a refused text keeps the cell.
ExitCheck check_cell(const CellRule& rule, const QString& text, const QDateTime& now);

} // namespace morvel
