/*
 * Converts a stock control record into the texts and check-box states of a settings form, and
 * back. parameter_form fills the form from a record; parameters_from_form lays the form over a
 * copy of the stored record and returns either that changed record or a refusal with the field
 * concerned. The two functions mirror each other field by field, so a setting added to one needs
 * its counterpart in the other. Neither touches a file.
 */
#include "stock/core/control/parameter_form.h"

#include "shared/core/text_format.h"

namespace morvel::stock {

namespace {

QString number(int value) { return QString::number(value); }
std::int16_t whole(const QString& text) { return static_cast<std::int16_t>(str_to_int_or_zero(text)); }
CodeRange range(const QString& from, const QString& to) { return {whole(from), whole(to)}; }

} // namespace

ParameterForm parameter_form(const StockControlRecord& r) {
    ParameterForm f;
    f.issueFrom = number(r.issue_from);
    f.undelivered = {number(r.undelivered.from), number(r.undelivered.to)};
    f.activityRequired = {number(r.activity_required[0].from), number(r.activity_required[0].to),
                          number(r.activity_required[1].from), number(r.activity_required[1].to)};
    f.invoicedCodes = {number(r.invoiced_codes.from), number(r.invoiced_codes.to)};
    f.invoicedGroups = {number(r.invoiced_groups[0].from), number(r.invoiced_groups[0].to),
                        number(r.invoiced_groups[1].from), number(r.invoiced_groups[1].to)};
    f.transfer = {number(r.transfer_plus), number(r.transfer_minus)};
    // Only 1 counts as ticked. Any other stored number shows as unticked and is written back as 2
    // on the next save.
    f.assetsByCentre = r.asset_accounts_by_centre == 1;
    f.costsByCentre = r.cost_accounts_by_centre == 1;
    f.labels = r.indication_labels;
    f.labelRequired = r.indication_required;
    f.postedIndication = number(r.posted_indication);
    // A stored value outside 1 to 3 shows as no option chosen. A stored 7 becomes 0 here, and
    // because saving skips 0, the record still holds 7 afterwards.
    f.negativeStock = r.negative_stock >= 1 && r.negative_stock <= 3 ? r.negative_stock : 0;
    f.drive = r.ledger_drive;
    return f;
}

ParameterSave parameters_from_form(const ParameterForm& f, const StockControlRecord& stored) {
    // Starting from the stored record lets the fields that are skipped below keep their old
    // values. On a refusal the record goes back unchanged.
    ParameterSave save{stored, {}, {}};
    const QString indication = f.postedIndication.trimmed();
    // The empty test must come first, since at(0) needs at least one character.
    if (indication.isEmpty() || indication.at(0) < QLatin1Char('0') || indication.at(0) > QLatin1Char('4')) {
        save.refusal = QStringLiteral("Do účetnictví lze přenášet jen pořadové číslo 0 až 4.");
        save.field = QStringLiteral("seIndikace");
        return save;
    }
    StockControlRecord& r = save.record;
    r.issue_from = whole(f.issueFrom);
    r.undelivered = range(f.undelivered[0], f.undelivered[1]);
    r.activity_required = {range(f.activityRequired[0], f.activityRequired[1]),
                           range(f.activityRequired[2], f.activityRequired[3])};
    r.invoiced_codes = range(f.invoicedCodes[0], f.invoicedCodes[1]);
    r.invoiced_groups = {range(f.invoicedGroups[0], f.invoicedGroups[1]), range(f.invoicedGroups[2], f.invoicedGroups[3])};
    r.transfer_plus = whole(f.transfer[0]);
    r.transfer_minus = whole(f.transfer[1]);
    r.asset_accounts_by_centre = f.assetsByCentre ? 1 : 2;
    r.cost_accounts_by_centre = f.costsByCentre ? 1 : 2;
    for (int n = 0; n < 4; ++n) {
        r.indication_labels[n] = f.labels[n].left(StockControlRecord::label_room);
        r.indication_required[n] = f.labelRequired[n];
    }
    // The check above leaves a first character of 0 to 4, so digitValue cannot give the -1 it
    // returns for a non-digit.
    r.posted_indication = static_cast<std::int16_t>(indication.at(0).digitValue());
    if (f.negativeStock >= 1 && f.negativeStock <= 3) r.negative_stock = static_cast<std::int16_t>(f.negativeStock);
    // Only the first character is kept, in capitals: " d:" is stored as "D".
    if (!f.drive.trimmed().isEmpty()) r.ledger_drive = f.drive.trimmed().left(1).toUpper();
    return save;
}

} // namespace morvel::stock
