#include "demo/demo_firm.h"
#include "platform/store/database.h"
#include "service/core/morvel9/morvel9_export.h"
#include "service/core/morvel9/morvel9_schema.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "support/firebird_scratch.h"
#include "support/temp_folder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

namespace {

struct Count {
    const char* target;
    const char* module;
    const char* source;  // a month table's stem: every existing month is counted
    const char* where;   // rows of the source the export takes
    const char* amount;  // a source amount the target's `sum` column must add up to
    const char* sum;
};

// Rows and amounts of a source table (all months of a monthly one).
std::pair<qint64, double> source_totals(const QString& firm, const Count& c) {
    store::Database db(firm + QLatin1Char('/') + QLatin1String(c.module));
    QStringList tables;
    if (db.tableExists(QLatin1String(c.source)))
        tables << QLatin1String(c.source);
    else
        for (int m = 1; m <= 12; ++m)
            if (db.tableExists(QStringLiteral("%1%2").arg(QLatin1String(c.source)).arg(m, 2, 10, QLatin1Char('0'))))
                tables << QStringLiteral("%1%2").arg(QLatin1String(c.source)).arg(m, 2, 10, QLatin1Char('0'));
    qint64 rows = 0;
    AmountSum sum;
    for (const QString& t : tables) {
        store::Query q = db.query(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3")
                                      .arg(QLatin1String(c.amount ? c.amount : "0"), t, QLatin1String(c.where)));
        while (q.next()) {
            ++rows;
            sum.add(round_decimal(q.value(0).toDouble(), 2, DecimalRounding::HalfEven));
        }
    }
    return {rows, sum.value()};
}

} // namespace

TEST(DemoMorvel9Export, EveryTableOfTheDemonstrationFirmArrivesWhole) {
    TempFolder temp;
    temp.write(QStringLiteral("root/Morvel.ini"), "[data]\nroot=" + temp.file(QStringLiteral("root/data")).toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file(QStringLiteral("root"))), QString());
    const QString firm = temp.file(QStringLiteral("root/data/") + demo::demo_firm_folder());

    test::FirebirdScratch target;
    create_morvel9_database(target.settings());
    ExportRequest request{firm, target.settings(), {}};
    // The demonstration ledger keeps no calculation units and no last year's costs: those two boxes
    // would end the run with their missing tables.
    for (const ExportBox& box : export_boxes())
        if (box.enabled && box.name != QLatin1String("scKalkJed") && box.name != QLatin1String("scMinRok"))
            request.ticked << box.name;
    ExportProgress quiet;
    run_morvel9_export(request, quiet);

    const Count counts[] = {
        {"uctovano", "Ucet", "Uctovano", "1", "Kcs_MD", "castka_md"},
        {"adresy", "Ucet", "Adresy", "Cislo IS NULL OR Cislo <> -1", nullptr, nullptr},
        {"rozvrh", "Ucet", "Osnova", "1", nullptr, nullptr},
        {"strediska", "Ucet", "Stredisk", "1", nullptr, nullptr},
        {"vykony", "Ucet", "Vykony", "1", nullptr, nullptr},
        {"texty", "Ucet", "Texty", "1", nullptr, nullptr},
        {"banky", "Vuradur", "Banka", "1", nullptr, nullptr},
        {"odberna_mista", "Vuradur", "Odb_mist", "1", nullptr, nullptr},
        {"neskladove_polozky", "Vuradur", "FNesPol", "1", "CelkemBez", "celkem"},
        {"mistnosti", "Inv_maj", "Mistnost", "1", nullptr, nullptr},
        {"osoby", "Inv_maj", "Osoby", "1", nullptr, nullptr},
        {"staje", "Zodoziv", "Staje", "1", nullptr, nullptr},
        {"dod_odb", "Zodoziv", "Dod_odb", "1", nullptr, nullptr},
        {"druhy_pohybu_zvirat", "Zodoziv", "Pohyby", "1", nullptr, nullptr},
        {"kategorie", "Zodoziv", "Kateg", "1", "Cena_prirustku", "cena_prirustku"},
        {"predpis_zvirat", "Zodoziv", "Predpis", "1", nullptr, nullptr},
        {"blok", "Mzdy", "Blok", "1", nullptr, nullptr},
        {"hrube", "Mzdy", "Hrube", "1", "Kc_cel", "kc_cel"},
        {"listin", "Mzdy", "Listin", "1", "Hodnota", "hodnota"},
        {"stroje", "Mzdy", "Stroje", "1", nullptr, nullptr},
        {"druhy_pohybu", "Zudodo", "druh_poh", "1", nullptr, nullptr},
        {"mat_skupiny", "Zudodo", "Skupiny", "1", nullptr, nullptr},
        {"cenik", "Zudodo", "cenik", "1", "Kcs_celkem", "skladova_celkem"},
        {"pohyby_zasob", "Zudodo", "Pohyby", "1", "celkem_Kc", "cena_celkem"},
        {"pred_zas", "Zudodo", "Pred_zas", "1", nullptr, nullptr},
    };
    QStringList selects;
    for (const Count& c : counts)
        selects << QStringLiteral("select '#%1', count(*), cast(coalesce(sum(%2), 0) as numeric(18,2)) from %1")
                       .arg(QLatin1String(c.target), QLatin1String(c.sum ? c.sum : "0"));
    selects << QStringLiteral("select '#hodnoty', count(*), 0 from hodnoty");
    const QString out = target.isql(selects.join(QLatin1String(";\n")) + QStringLiteral(";\n"));

    const auto read_back = [&](const QString& table) -> std::pair<qint64, double> {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("#%1\\s+(\\d+)\\s+(-?[\\d.]+)").arg(table)).match(out);
        if (!m.hasMatch()) return {-1, 0};
        return {m.captured(1).toLongLong(), m.captured(2).toDouble()};
    };
    int filled = 0;
    for (const Count& c : counts) {
        const auto [rows, sum] = source_totals(firm, c);
        const auto [target_rows, target_sum] = read_back(QLatin1String(c.target));
        EXPECT_EQ(target_rows, rows) << c.target << "\n" << out.toStdString();
        EXPECT_NEAR(target_sum, sum, 0.001) << c.target;
        if (rows > 0) ++filled;
    }
    // The demonstration firm has data in most modules: an export that reads nothing proves nothing.
    EXPECT_GE(filled, 20);
    // Nine work-in-progress values and the payroll and stock control records' values.
    EXPECT_GE(read_back(QStringLiteral("hodnoty")).first, 9 + 30 + 20);
}
