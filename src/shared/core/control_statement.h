#pragma once
#include <QString>
#include <QStringList>

#include "platform/date_value.h"

namespace morvel {

// The control-statement section ("A.1.", "A.2.", "A.4.", "A.5.", "B.1.", "B.2.", "B.3.") that the
// first set VAT code suggests; "???" when the codes suggest none. amount: the document's three
// bases plus three taxes; over 10 000 CZK or with §44 set a supply goes into A.4. / B.2.
QString control_statement_section(const QString& code1, const QString& code2, const QString& code3,
                                  bool section44, double amount);

// A document with a VAT code belongs to a section unless one of its codes is of an import or of a
// supply outside the control statement (7, 8, 9, 12, 13, 43, 44, 45: an intra-EU supply, an export,
// an exempt supply); a document without a code needs none.
bool control_statement_section_required(const QString& code1, const QString& code2, const QString& code3);

// The control-statement data of one entry as its window holds them.
struct ControlStatementEntry {
    QString dic;           // DIČ of the partner
    QString vat_document;  // VAT document number
    QString codes[3];      // VAT codes, read as integers
    QString taxes[3];      // tax amounts with the decimal comma
    QString bases[3];      // base amounts with the decimal comma
    DateValue supply_date; // date of taxable supply (takes no part in the checks)
    QString section;       // first four characters of the chosen section, e.g. "A.4."
    int subject = 0;       // subject of supply, 0 = none
    int regime = 0;
    bool ratio = false;
    bool section44 = false;
};

// Every fault of the entry as one line for the check-message memo; empty for a correct entry.
QStringList check_control_statement_entry(const ControlStatementEntry& entry);

} // namespace morvel
