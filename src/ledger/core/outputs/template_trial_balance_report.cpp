/*
 * Hands a computed trial balance to its report templates. template_trial_balance_data makes the
 * dataset alone, template_trial_balance_sources adds the window's and the firm's texts to the same
 * data, and export_trial_balance_xlsx writes a workbook from a template and such sources.
 * adjust_trial_balance_template changes a loaded template in place, so it has to run before that
 * template is used for output.
 */
#include "ledger/core/outputs/template_trial_balance_report.h"

#include "platform/report/dataset.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

const QStringList kAmountFields{QStringLiteral("Pocatek"), QStringLiteral("Obrat_MD"), QStringLiteral("Obrat_DAL"),
                                QStringLiteral("Zustatek")};

// A substring test that ignores case, so an amount is also found inside a longer expression, such
// as a sum over Obrat_MD.
bool names_amount(const QString& expression) {
    for (const QString& f : kAmountFields)
        if (expression.contains(f, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

report::DataSources template_trial_balance_data(const TemplateTrialBalance& balance) {
    // The row values below follow these names by position, so both lists must change together.
    auto mem = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("SU"), QStringLiteral("AU"),
                                                                   QStringLiteral("Pocatek"), QStringLiteral("Obrat_MD"),
                                                                   QStringLiteral("Obrat_DAL"), QStringLiteral("Zustatek"),
                                                                   QStringLiteral("Nazev"), QStringLiteral("SU_text")});
    // The subtotals name their synthetic account with three digits, as the rows print it.
    for (const TemplateTrialBalanceRow& r : balance.rows)
        mem->add_row({r.su, r.au, r.pocatek, r.obrat_md, r.obrat_dal, r.zustatek, r.nazev, synthetic_account_text(r.su)});
    report::DataSources sources;
    sources.add(QStringLiteral("frMem"), mem);
    return sources;
}

report::DataSources template_trial_balance_sources(const TemplateTrialBalance& balance,
                                                   const TemplateTrialBalanceTexts& t, int year, const FirmSetup& firm) {
    report::DataSources sources = template_trial_balance_data(balance);
    // One error to a line; with no errors the text is empty.
    sources.set(QStringLiteral("Chyby"), balance.errors.join(QLatin1Char('\n')))
        .set(QStringLiteral("Adr1"), firm.adr1)
        .set(QStringLiteral("Adr2"), firm.adr2)
        .set(QStringLiteral("Adr3"), firm.adr3)
        .set(QStringLiteral("ObdobiOd"), t.month_from)
        .set(QStringLiteral("ObdobiDo"), t.month_to)
        .set(QStringLiteral("SuOd"), t.su_from)
        .set(QStringLiteral("SuDo"), t.su_to)
        .set(QStringLiteral("Rok"), QString::number(year));
    return sources;
}

// Bands are hidden here but not shown again, so each run needs a freshly loaded template.
void adjust_trial_balance_template(report::Report& report, bool analytic, bool thousands, bool data_only) {
    for (report::Band& band : report.bands) {
        if (band.name.compare(QStringLiteral("GroupFooter1"), Qt::CaseInsensitive) == 0 && !analytic)
            band.visible = false;
        if (data_only && (band.kind == report::BandKind::Title || band.kind == report::BandKind::PageHeader))
            band.visible = false;
        // The rest of the loop concerns number formats, which stay as the template has them unless
        // thousands is on.
        if (!thousands) continue;
        // A field with no format stays so; an amount with one loses its decimals, as the values
        // are already whole thousands.
        for (report::Item& item : band.items)
            if (item.kind == report::ItemKind::Field && names_amount(item.text) && !item.format.isEmpty())
                item.format = QStringLiteral("# ##0");
    }
}

void export_trial_balance_xlsx(const report::Report& report, const report::DataSources& sources, const QString& path) {
    report::ReportDocument doc(report, sources);
    report::write_xlsx(doc, path);
}

} // namespace morvel::ledger
