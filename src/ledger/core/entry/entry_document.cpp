/*
 * Reads one side of a posting line and tests or empties the VAT panel of the entered document.
 */
#include "ledger/core/entry/entry_document.h"

#include "ledger/core/entry/entry_text_rules.h"

namespace morvel::ledger {

LineSide line_side(const PostingGrid& grid, int line, bool debit) {
    // The four cells are neighbours in EntryColumn: credit starts at 6, so columns 6, 7, 8 and 9
    // are read; reordering the enum breaks this.
    const int first = debit ? col_md_su : col_dal_su;
    return {grid.at(line, first), grid.at(line, first + 1), grid.at(line, first + 2),
            grid.at(line, first + 3)};
}

bool VatPanel::any_code() const {
    for (const QString& code : codes)
        if (udaj_zadan(code)) return true;
    return false;
}

void VatPanel::clear_amounts() {
    vat_document.clear();
    bank.clear();
    for (int r = 0; r < 3; ++r) {
        codes[r].clear();
        taxes[r] = QStringLiteral("0,00");
        bases[r] = QStringLiteral("0,00");
    }
}

void VatPanel::clear_all() {
    clear_amounts();
    dic.clear();
    section.clear();
    subject = 0;
    regime = 0;
    ratio = false;
    section44 = false;
}

} // namespace morvel::ledger
