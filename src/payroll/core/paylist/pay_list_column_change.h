#pragma once
#include <QString>
#include <QStringList>

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// A column added to or taken out of a module as typed in the column window.
struct ColumnChangeRequest {
    QString module;  // as typed; empty = 0
    QString column;
};

// What an addition or removal did: the lines of its list in order, whether it went through, and
// where a refusal of the input wants the cursor.
struct ColumnChangeResult {
    enum class Focus { None, Module, Column };
    QStringList lines;
    bool done = false;
    // The layout was taken up (done or stopped at the continuity check): the window offers no
    // second run until it is opened again.
    bool finished = false;
    Focus focus = Focus::None;
};

// Inserts column C into module M of the pay list: every later column moves up by one in the
// settings record, Ridici, the cards, the months' gross wages and pay lists, the fixed items, both
// posting rules and the columns the settings and Nastaveni.ini point to. All of it lands or
// nothing does, also when the program is killed (the next opening of the firm finishes it or
// throws it away); other programs' writes into the payroll folder wait while it runs. `record`
// and `statutory` (the session's) take the new values only when it lands. Throws the store's or
// file error of a failure, with nothing changed.
ColumnChangeResult pridavame_sloupec_do_VL(const QString& payroll_folder, PayrollSettingsRecord& record,
                                           StatutoryParameters& statutory, const ColumnChangeRequest& request);
// Takes column C out of module M: refused while anything still holds a value in it; otherwise every
// later column moves down by one as above, and the settings pointing at C are cleared.
ColumnChangeResult vypoustime_sloupec_z_VL(const QString& payroll_folder, PayrollSettingsRecord& record,
                                           StatutoryParameters& statutory, const ColumnChangeRequest& request);

} // namespace morvel::payroll
