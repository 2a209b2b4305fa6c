#include "ledger/core/entry/written_document_print.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"

namespace morvel::ledger {

report::DataSources written_rows_sources(store::Database& ledger_db, const QList<qint64>& ids) {
    static const QStringList fields{"Su",      "Au",   "St",  "Vykon",          "Kcs_MD",
                                    "Kcs_Dal", "Text", "Cfa", "Datum_Zuctovani"};
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE Pocitadlo = ?")
                            .arg(fields.join(QStringLiteral(", ")), journal_table_name);
    for (const qint64 id : ids) {
        store::Query q = ledger_db.query(sql, {id});
        if (!q.next()) continue;
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        rows->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("doklad"), rows);
    return sources;
}

report::Report written_document_report(const QString& document_number) {
    const QString title = QStringLiteral("ÚČETNÍ DOKLAD č. ") + document_number;
    report::ReportBuilder b(QStringLiteral("qrUcetniDoklad"), title);
    b.master(QStringLiteral("doklad"));
    b.title(12).text(title, 0, 0, 180, 8).size(14).bold();
    b.column_header(6)
        .text(QStringLiteral("SU"), 0, 0, 12, 5)
        .bold()
        .text(QStringLiteral("AU"), 12, 0, 10, 5)
        .bold()
        .text(QStringLiteral("St."), 22, 0, 8, 5)
        .bold()
        .text(QStringLiteral("Výk."), 30, 0, 10, 5)
        .bold()
        .text(QStringLiteral("MD"), 40, 0, 28, 5)
        .bold()
        .right()
        .text(QStringLiteral("DAL"), 68, 0, 28, 5)
        .bold()
        .right()
        .text(QStringLiteral("Text"), 100, 0, 60, 5)
        .bold()
        .text(QStringLiteral("Faktura"), 160, 0, 25, 5)
        .bold()
        .right();
    b.detail(5)
        .field(QStringLiteral("Su"), 0, 0, 12, 5)
        .field(QStringLiteral("Au"), 12, 0, 10, 5)
        .field(QStringLiteral("St"), 22, 0, 8, 5)
        .field(QStringLiteral("Vykon"), 30, 0, 10, 5)
        .field(QStringLiteral("Kcs_MD"), 40, 0, 28, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .field(QStringLiteral("Kcs_Dal"), 68, 0, 28, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .field(QStringLiteral("Text"), 100, 0, 60, 5)
        .field(QStringLiteral("Cfa"), 160, 0, 25, 5)
        .right();
    b.summary(8)
        .line(40, 1, 96, 1)
        .field(QStringLiteral("SUM(Kcs_MD)"), 40, 2, 28, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .bold()
        .field(QStringLiteral("SUM(Kcs_Dal)"), 68, 2, 28, 5)
        .format(QStringLiteral("# ##0.00"))
        .right()
        .bold();
    return b.build();
}

} // namespace morvel::ledger
