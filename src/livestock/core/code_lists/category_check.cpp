/*
 * Checks a category typed in the edit window and decides whether it may be saved or deleted. The
 * form check gathers all findings in one list, first the plain fields, then the asset fields if
 * the record kind needs them, then rules A to D through the rule checks. The save and delete
 * refusals work on bare numbers instead and protect the grouping by hundreds, where 200 is the
 * header of 201 to 299.
 */
#include "livestock/core/code_lists/category_check.h"

#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/livestock_code_lists.h"

#include <cmath>

namespace morvel::livestock {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

void check_asset_fields(const CategoryForm& f, QStringList& out) {
    if (blank(f.accounting_group)) out << QStringLiteral("Nezadali jste účetní skupinu.");
    if (blank(f.depreciation_group)) out << QStringLiteral("Nezadali jste účetní odpisovou skupinu.");
    if (blank(f.accounting_percent)) out << QStringLiteral("Nezadali jste % účetních odpisů.");
    // A text that is no number becomes 0 and falls under the "1 or 2" message; blank text has its
    // own message.
    const int tax_group = f.tax_group.trimmed().toInt();
    if (blank(f.tax_group))
        out << QStringLiteral("Nezadali jste daňovou skupinu.");
    else if (tax_group != 1 && tax_group != 2)
        out << QStringLiteral("Daňová skupina musí mít hodnotu 1 nebo 2.");
    // Exactly one of percentage and year must be filled in. Each of these findings is pushed as
    // two entries, so the list holds more lines than findings.
    const bool percent = !blank(f.tax_percent), year = !blank(f.which_year);
    if (!percent && !year)
        out << QStringLiteral("Musíte zadat buď \"% daňových odpisů\"") << QStringLiteral("     nebo \"který rok\".");
    if (percent && year)
        out << QStringLiteral("Nelze zadávat současně \"% daňových") << QStringLiteral("     odpisů\" a \"který rok\".");
    // A tax depreciation by years has no percentage to weigh against the group.
    if (percent && (tax_group == 1 || tax_group == 2) && !tax_percent_fits_group(tax_group, typed_amount(f.tax_percent)))
        out << QStringLiteral("Chybná kombinace") << QStringLiteral("   \"daňová skupina - daňové procento\".");
    if (year && f.which_year.trimmed().toInt() != 1) out << QStringLiteral("\"Který rok\" musí mít hodnotu 1.");
}

} // namespace

// "12,5" gives 12.5, while "1.200,5" becomes "1.200.5", which doesn't parse and gives 0.
double typed_amount(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : 0;
}

bool tax_percent_fits_group(int group, double percent) {
    // The 0.001 absorbs rounding of doubles: anything this close to zero counts as no percentage,
    // and 20 passes for group 1 while 20.01 doesn't.
    if (std::abs(percent) < 0.001) return false;
    const double bound = group == 1 ? 20 : group == 2 ? 11 : -1;
    return bound > 0 && percent <= bound + 0.001;
}

QStringList check_category_form(const CategoryForm& f, const LivestockCodeLists& lists) {
    QStringList out;
    if (blank(f.number)) out << QStringLiteral("Nezadali jste číslo kategorie.");
    if (blank(f.name)) out << QStringLiteral("Nezadali jste kategorii slovy.");
    // A group header has only a number and a name, so nothing further is asked of it.
    if (!f.category_panel) return out;
    if (blank(f.synthetic_account)) out << QStringLiteral("Nezadali jste syntetický účet.");
    if (blank(f.analytic_account)) out << QStringLiteral("Nezadali jste analytický účet.");
    if (blank(f.output)) out << QStringLiteral("Nezadali jste výkon.");
    if (f.record_kind == ItemRecordsWithAssets) check_asset_fields(f, out);
    // Rules A and C are compulsory and rules B and D optional, so an empty B or D is skipped, not
    // passed to a check that would reject it. Spaces alone are not empty here and do reach the
    // check.
    if (f.movements.isEmpty())
        out << QStringLiteral("A: nezadali jste povolené pohyby.");
    else
        check_movements_rule(f.movements, lists, out);
    if (!f.transfers.isEmpty()) check_transfers_rule(f.transfers, f.number.toInt(), lists, out);
    if (f.stables.isEmpty())
        out << QStringLiteral("C: nezadali jste povolená čísla stájí.");
    else
        check_stables_rule(f.stables, lists, out);
    if (!f.centres.isEmpty()) check_centres_rule(f.centres, out);
    return out;
}

QStringList no_findings_lines() {
    return {QString(), QString(), QString(25, QLatin1Char(' ')) + QStringLiteral("BEZ  CHYBY")};
}

QString category_save_refusal(int number, int former, const LivestockCodeLists& lists) {
    // An unchanged number is the category's own record, not a duplicate; with `former` at -1 an
    // existing number is refused.
    if (number != former && lists.category_exists(number))
        return QStringLiteral("Kategorie číslo %1 již v souboru existuje.").arg(number);
    // Integer division drops the last two digits: 245 / 100 * 100 is 200, so 245 needs 200 to
    // exist. A header such as 300 needs nothing above it.
    const int header = number / 100 * 100;
    if (number % 100 != 0 && !lists.category_exists(header))
        return QStringLiteral("Kategorii číslo %1 nelze zapsat, protože není definovaná skupina %2.").arg(number).arg(header);
    return {};
}

QString category_delete_refusal(int number, const LivestockCodeLists& lists) {
    if (number % 100 != 0) return {};
    // For header 200 this looks at 201 to 299, so no category is left without its header; an
    // ordinary category returns above.
    for (int n = number + 1; n <= number + 99; ++n)
        if (lists.category_exists(n))
            return QStringLiteral("Skupinu %1 nelze vypustit, neboť obsahuje konkrétní kategorie.").arg(number);
    return {};
}

} // namespace morvel::livestock
