#include "service/core/charts/chart_from_model.h"

#include "ledger/core/vat/vat_analytic_accounts.h"

namespace morvel::service {

QVariantList ChartAccount::values() const {
    QVariantList v{Su, Au, Nazev, Aktivni, Priznani};
    for (int s : St)
        v.append(s);
    v.append(Stod);
    v.append(Stdo);
    return v;
}

CostCentreSlots Dopln_strediska(const std::array<QString, cost_centre_slot_count>& edits) {
    CostCentreSlots centres;
    centres.fill(no_cost_centre);
    int next = 0;
    for (const QString& edit : edits) {
        const QString text = edit.trimmed();
        if (!text.isEmpty()) centres[next++] = text.toInt();
    }
    if (next == 0) centres[0] = 0;
    return centres;
}

std::vector<ChartAccount> chart_from_model(const std::vector<ModelAccount>& model,
                                           const CostCentreSlots& centres, const VatRateSet& rates) {
    const QList<ledger::VatAnalyticAccount> vat = ledger::vat_analytic_accounts(rates);
    std::vector<ChartAccount> chart;
    chart.reserve(model.size() + vat.size());
    for (const ModelAccount& m : model) {
        ChartAccount row{m.Su, 0, m.Nazev, m.Aktivni, m.Priznani, {}, no_cost_centre, no_cost_centre};
        row.St.fill(no_cost_centre);
        std::copy(centres.begin(), centres.end(), row.St.begin());
        chart.push_back(row);
        if (m.Su != model_vat_account) continue;
        for (const ledger::VatAnalyticAccount& a : vat) {
            ChartAccount analytic = row;
            analytic.Au = a.au;
            analytic.Nazev = a.name;
            chart.push_back(std::move(analytic));
        }
    }
    return chart;
}

TableLayout osnova_layout() {
    TableLayout t;
    t.fileName = QStringLiteral("Osnova.db");
    t.fields = {{"Pocitadlo", FieldKind::AutoInc, 0}, {"Su", FieldKind::SmallInt, 0},
                {"Au", FieldKind::SmallInt, 0},       {"Nazev", FieldKind::Text, 40},
                {"Aktivni", FieldKind::Text, 3},      {"Priznani", FieldKind::Text, 3}};
    for (int i = 1; i <= 10; ++i)
        t.fields.append({QStringLiteral("St%1").arg(i), FieldKind::SmallInt, 0});
    t.fields.append({"Stod", FieldKind::SmallInt, 0});
    t.fields.append({"Stdo", FieldKind::SmallInt, 0});
    t.indexes = {{"Index1", {"Pocitadlo"}, true, false}, {"By_Ucet", {"Su", "Au", "Pocitadlo"}, false, true}};
    return t;
}

QString missing_model_message(ChartKind kind) {
    const QString file =
        kind == ChartKind::Business ? QStringLiteral("uc_VZOR_HOS.DB") : QStringLiteral("uc_VZOR_PRI.DB");
    const QString what =
        kind == ChartKind::Business ? QStringLiteral("hospodářské") : QStringLiteral("příspěvkové");
    return QStringLiteral("Soubor \"%1\" (vzorová účtová osnova pro %2 organizace)\r\nnebyl nalezen.\r\n\r\n"
                          "Účtovou osnovu proto nelze založit.")
        .arg(file, what);
}

QString chart_exists_question() {
    return QStringLiteral("Účtový rozvrh již existuje. Přepsat?");
}

QString chart_founded_message() {
    return QStringLiteral("Účtový rozvrh byl založen.");
}

} // namespace morvel::service
