/*
 * Adds up a year of pay-list rows into twelve month records for one kind of tax, for one employee
 * or for all, and wraps them as data for a report. Rows from the month tables are sorted so that
 * each employee's month forms one run. A run is gathered into a single record, completed with
 * derived sums, and added to its month only if its tax kind is the wanted one. The kind comes from
 * the note of the module 9 row, so it is known only when the whole run has been read.
 */
#include "payroll/core/wage_sheets/wage_sheet_summary.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"

#include <algorithm>
#include <vector>

namespace morvel::payroll {

namespace {

// The order is shared with the field names in wage_sheet_summary_fields: sums reach the report by
// position, so SAdvance, at 12, lands in "zaloha_na_dan". A new sum needs its place in both lists.
enum SummarySum {
    SGross,
    SSocialBase,
    SSocialPremium,
    SHealthBase,
    SHealthPremium,
    SPartialBase,
    SDeductionTaxpayer,
    SDeductionDisability,
    SDeductionOther,
    SDeductionsTotal,
    SComputedWage,
    SRoundedWage,
    SAdvance,
    SChildAdvantage,
    SCredit,
    SBonus,
    SAdvanceAfterCredit,
};

struct SummaryRow {
    int employee = 0;
    int month = 0;
    int module = 0;
    double value = 0;
    QString note;
};

// One employee's sums in one month. The kind stays empty, which counts as unidentified, unless a
// module 9 row brings a note.
struct EmployeeMonth {
    int employee = 0;
    int month = 0;
    QString kind;
    std::array<qint64, summary_sums> sums{};
};

// "12 345" gives 12345; blank text or text with other characters gives no value rather than 0.
std::optional<qint64> whole_number(QString text) {
    text.remove(QLatin1Char(' '));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Values are assigned, not added: a second row of the same module in one month replaces the first.
// Rounding is done per row, so the month totals are sums of whole crowns.
void take_summary_row(const SummaryRow& r, EmployeeMonth& m) {
    const qint64 value = qint64(crowns_half_even(r.value));
    auto set = [&](SummarySum s) { m.sums[size_t(s)] = value; };
    switch (r.module) {
    case 2: set(SGross); break;
    case 61: set(SSocialBase); break;
    case 7: set(SSocialPremium); break;
    case 62: set(SHealthBase); break;
    case 8: set(SHealthPremium); break;
    case 63: set(SPartialBase); break;
    case 81: set(SDeductionTaxpayer); break;
    case 83: set(SDeductionDisability); break;
    case 84: set(SDeductionOther); break;
    case 64: set(SAdvance); break;
    case 65: set(SChildAdvantage); break;
    case 9: {
        // The note has fixed positions: eight characters of kind, then ten for the computed wage
        // and ten for the rounded one. Both kinds that of_kind compares are exactly eight letters
        // long.
        m.kind = r.note.left(8);
        if (!r.note.isEmpty()) {
            const auto computed = whole_number(r.note.mid(8, 10)), rounded = whole_number(r.note.mid(18, 10));
            // The two wages are taken together or not at all; if either cannot be read, both stay
            // as they were.
            if (computed && rounded) {
                m.sums[SComputedWage] = *computed;
                m.sums[SRoundedWage] = *rounded;
            }
        }
        // The sign picks the sum: -500 goes to SBonus with its minus kept, while 500 or 0 goes to
        // SAdvanceAfterCredit.
        m.sums[r.value < 0 ? SBonus : SAdvanceAfterCredit] = value;
        break;
    }
    default: break;
    }
}

// The comparison is exact, case included, so a note with some other text belongs to no kind and is
// left out of all three summaries.
bool of_kind(const QString& kind, SummaryTaxKind wanted) {
    switch (wanted) {
    case SummaryTaxKind::Unidentified: return kind.trimmed().isEmpty();
    case SummaryTaxKind::Advance: return kind == QStringLiteral("zálohová");
    case SummaryTaxKind::Withholding: return kind == QStringLiteral("srážková");
    }
    return false;
}

// Must run once per employee and month, after the last row of the run, as it needs the final parts
// and the kind.
void finish(EmployeeMonth& m, SummaryTaxKind wanted, std::array<SummaryMonth, 12>& months) {
    m.sums[SDeductionsTotal] = m.sums[SDeductionTaxpayer] + m.sums[SDeductionDisability] + m.sums[SDeductionOther];
    // The credit cannot exceed the advance: an advance of 1000 with an advantage of 1500 gives
    // 1000.
    m.sums[SCredit] = std::min(m.sums[SAdvance], m.sums[SChildAdvantage]);
    if (m.month < 1 || m.month > 12 || !of_kind(m.kind, wanted)) return;
    for (int s = 0; s < summary_sums; ++s) months[size_t(m.month - 1)].sums[size_t(s)] += m.sums[size_t(s)];
}

// Display text only; its capitals differ from the note's spelling that of_kind compares.
QString summary_kind_text(SummaryTaxKind kind) {
    switch (kind) {
    case SummaryTaxKind::Unidentified: return QStringLiteral("bez identifikace");
    case SummaryTaxKind::Advance: return QStringLiteral("Zálohová");
    case SummaryTaxKind::Withholding: return QStringLiteral("Srážková");
    }
    return {};
}

} // namespace

const QStringList& wage_sheet_summary_fields() {
    static const QStringList fields{
        QStringLiteral("hruba_mzda"),       QStringLiteral("socialni_zaklad"),   QStringLiteral("socialni_koruny"),
        QStringLiteral("zdravotni_zaklad"), QStringLiteral("zdravotni_koruny"),  QStringLiteral("dilci_zaklad"),
        QStringLiteral("odp_poplatnik"),    QStringLiteral("odp_invalidita"),    QStringLiteral("odp_ostatni"),
        QStringLiteral("odp_celkem"),       QStringLiteral("mzda_vypoctena"),    QStringLiteral("mzda_zaokrouhlena"),
        QStringLiteral("zaloha_na_dan"),    QStringLiteral("danove_zvyhodneni"), QStringLiteral("sleva_na_dani"),
        QStringLiteral("danovy_bonus"),     QStringLiteral("zaloha_po_sleve")};
    return fields;
}

std::array<SummaryMonth, 12> wage_sheet_summary(store::Database& payroll, SummaryTaxKind kind,
                                                const std::optional<int>& employee) {
    std::array<SummaryMonth, 12> months;
    // Months are numbered up front, so one without a table or matching rows still appears, with
    // its number.
    for (int m = 0; m < 12; ++m) months[size_t(m)].month = m + 1;
    std::vector<SummaryRow> rows;
    for (int month = 1; month <= 12; ++month) {
        const QString table = pay_list_name(month);
        if (!payroll.tableExists(table)) continue;
        QString sql = QStringLiteral("SELECT Cislo_pracovnika, Modul, Hodnota, Poznamka FROM %1"
                                     " WHERE Modul IN (2, 61, 7, 62, 8, 63, 81, 83, 84, 64, 65, 9)")
                          .arg(table);
        QVariantList params;
        if (employee) {
            sql += QStringLiteral(" AND Cislo_pracovnika = ?");
            params << *employee;
        }
        // Reading in Pocitadlo order settles which of several rows of one module comes last and so
        // counts.
        store::Query q = payroll.query(sql + QStringLiteral(" ORDER BY Pocitadlo"), params);
        while (q.next()) rows.push_back({q.value(0).toInt(), month, q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString()});
    }
    // The sort has to be stable to keep that order among equal rows. Employee and month come first
    // so that each pair forms one unbroken run.
    std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
        return std::tie(a.employee, a.month, a.module) < std::tie(b.employee, b.month, b.module);
    });
    EmployeeMonth current;
    bool open = false;
    for (const SummaryRow& r : rows) {
        if (open && (r.employee != current.employee || r.month != current.month)) {
            finish(current, kind, months);
            open = false;
        }
        if (!open) {
            current = EmployeeMonth{r.employee, r.month, {}, {}};
            open = true;
        }
        take_summary_row(r, current);
    }
    // No later row closes the last run, so it is closed here; with no rows at all nothing was
    // opened.
    if (open) finish(current, kind, months);
    return months;
}

// The kind and employee only supply labels here, so they have to be the ones the months were
// computed for.
report::DataSources wage_sheet_summary_sources(const std::array<SummaryMonth, 12>& months, SummaryTaxKind kind,
                                               const std::optional<SummaryEmployee>& employee, int year) {
    QStringList fields{QStringLiteral("mesic")};
    fields << wage_sheet_summary_fields();
    auto table = std::make_shared<report::MemoryDataset>(fields);
    for (const SummaryMonth& m : months) {
        // The month goes first to match "mesic" at the head of the field list.
        QVariantList row{m.month};
        for (qint64 s : m.sums) row << s;
        table->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("frxDBDataset1"), table);
    if (employee) {
        sources.set(QStringLiteral("jmeno_pracovnika"), employee->surname.trimmed() + QLatin1Char(' ') + employee->first_name.trimmed());
        sources.set(QStringLiteral("cislo_pracovnika"), employee->number);
    } else {
        sources.set(QStringLiteral("jmeno_pracovnika"), QStringLiteral("Všichni pracovníci"));
        sources.set(QStringLiteral("cislo_pracovnika"), QString());
    }
    sources.set(QStringLiteral("rok"), year);
    sources.set(QStringLiteral("typ_dane"), summary_kind_text(kind));
    return sources;
}

} // namespace morvel::payroll
