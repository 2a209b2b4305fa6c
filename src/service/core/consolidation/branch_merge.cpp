#include "service/core/consolidation/branch_merge.h"

#include "ledger/core/posting/journal_posting.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "platform/store/sql_tokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel::service {

namespace {

// The linked name of the branch's table within the result's connection.
const QString branch_table = QStringLiteral("PobockaTabulka");

QStringList numbered(const QString& stem, int from, int to) {
    QStringList names;
    for (int i = from; i <= to; ++i) names << stem + QString::number(i);
    return names;
}

// Columns of one merge: named ones, or every column but the excluded ones.
struct MergedColumns {
    QStringList named;
    QStringList excluded;
};

QString module_file(const QString& firm, const QString& module, const QString& file) {
    const QString folder = find_entry(firm, module);
    return folder.isEmpty() ? QString() : find_entry(folder, file);
}

// Appends every row of the branch's table to the result's table of the same name in one
// transaction: the columns both have, of those the merge takes.
void append_table(const QString& branch, const QString& result, const QString& module, const QString& table,
                  const MergedColumns& columns) {
    const QString source = module_file(branch, module, table + QStringLiteral(".db"));
    if (source.isEmpty()) return;
    const QString result_module = find_entry(result, module);
    if (result_module.isEmpty())
        throw FileError(QStringLiteral("Výsledná firma nemá složku %1.").arg(module));
    store::Database db(result_module);
    if (!db.tableExists(table))
        throw FileError(QStringLiteral("Výsledná firma nemá tabulku %1/%2.db.").arg(module, table));
    db.linkTable(branch_table, source);
    const store::TableDef target = db.tableDef(table);
    const store::TableDef from = db.tableDef(branch_table);
    QStringList names;
    for (const store::FieldDef& f : target.fields) {
        if (f.type == store::FieldType::AutoInc || !from.field(f.name)) continue;
        const bool taken = columns.named.isEmpty()
                               ? !columns.excluded.contains(f.name, Qt::CaseInsensitive)
                               : columns.named.contains(f.name, Qt::CaseInsensitive);
        if (taken) names << store::quote_identifier(f.name);
    }
    if (names.isEmpty()) return;
    const QString list = names.join(QStringLiteral(", "));
    db.transaction(
        [&] {
            db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                        .arg(store::quote_identifier(table), list, branch_table));
        },
        {table, branch_table});
}

// Hrube<MM> or Listin<MM> for every month.
void merge_monthly(const QString& branch, const QString& result, const QString& stem, const MergedColumns& columns) {
    for (int month = 1; month <= 12; ++month) {
        const QString table = stem + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        const QString source = module_file(branch, QStringLiteral("Mzdy"), table + QStringLiteral(".db"));
        if (source.isEmpty()) continue;
        const QString result_payroll = find_entry(result, QStringLiteral("Mzdy"));
        if (result_payroll.isEmpty()) throw FileError(QStringLiteral("Výsledná firma nemá složku Mzdy."));
        if (find_entry(result_payroll, table + QStringLiteral(".db")).isEmpty()) {
            store::Database(QFileInfo(source).absolutePath()).copyTableTo(table, result_payroll);
            continue;
        }
        append_table(branch, result, QStringLiteral("Mzdy"), table, columns);
    }
}

const MergedColumns& gross_wage_columns() {
    static const MergedColumns columns{
        QStringList{"Mesic", "Cislo_pracovnika", "Prijmeni", "Jmeno", "Modul", "Sloupec", "Sloupec_slovy", "Dny_od",
                    "Dny_neod", "Hod_od", "Hod_neod", "Hod_vedl", "Datum", "Stredisko", "Vykon", "Stroj", "Kc1", "Kc2",
                    "Kc3", "Kc4", "Kc_cel", "Text"} +
            numbered(QStringLiteral("Volit_"), 1, 10),
        {}};
    return columns;
}

const MergedColumns& pay_list_columns() {
    static const MergedColumns columns{QStringList{"Mesic", "Cislo_pracovnika", "Prijmeni", "Jmeno", "Modul", "Sloupec",
                                                   "Co_je_to", "Hodnota", "Poznamka", "Mod_sl"} +
                                           numbered(QStringLiteral("Volit_"), 1, 10),
                                       {}};
    return columns;
}

} // namespace

void merge_ispv_settings(const QString& branch, const QString& result) {
    const QString source = module_file(branch, QStringLiteral("Mzdy"), QStringLiteral("ispv_ind.ini"));
    if (source.isEmpty()) return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("Soubor %1 nelze číst.").arg(source));
    const QByteArray added = in.readAll();
    const QString folder = find_entry(result, QStringLiteral("Mzdy"));
    if (folder.isEmpty()) throw FileError(QStringLiteral("Výsledná firma nemá složku Mzdy."));
    QString target = find_entry(folder, QStringLiteral("ispv_ind.ini"));
    if (target.isEmpty()) target = QDir(folder).filePath(QStringLiteral("ispv_ind.ini"));
    QByteArray lines;
    QFile existing(target);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("Soubor %1 nelze číst.").arg(target));
        lines = existing.readAll();
        existing.close();
        if (!lines.isEmpty() && !lines.endsWith('\n')) lines += "\r\n";
    }
    SaveFile out(target);
    if (!open_private_for_writing(out) || out.write(lines + added) < 0 || !out.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat.").arg(target));
}

namespace {

// A branch's journal row as it is, every column but `Pocitadlo` (new in the result) and
// `Kontrola`: a VAT amount of 0 stays 0, a blank stays blank (unlike the year-end's copy).
ledger::JournalRow branch_journal_row(const store::Query& row) {
    ledger::JournalRow out;
    const QStringList columns = row.columnNames();
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        if (column == QLatin1String("Pocitadlo") || column == QLatin1String("Kontrola")) continue;
        const QVariant value = row.value(i);
        if (!value.isNull()) out.insert(column, value);
    }
    return out;
}

} // namespace

void merge_journal(const QString& branch, const QString& result) {
    const QString source = module_file(branch, QStringLiteral("Ucet"), QStringLiteral("Uctovano.db"));
    if (source.isEmpty()) return;
    QList<ledger::JournalRow> rows;
    {
        store::Database branch_db = store::Database::readOnly(QFileInfo(source).absolutePath());
        store::Query q = branch_db.query(QStringLiteral("SELECT * FROM Uctovano ORDER BY Pocitadlo"));
        while (q.next()) rows << branch_journal_row(q);
    }
    if (rows.isEmpty()) return;
    const QString ledger_folder = find_entry(result, QStringLiteral("Ucet"));
    if (ledger_folder.isEmpty()) throw FileError(QStringLiteral("Výsledná firma nemá složku Ucet."));
    ledger::PostingRequest request;
    request.year = rows.front().value(QStringLiteral("Rok_zuctovani")).toInt();
    request.rows_keep_period = true;  // the branch's years, months and batches stay as they were
    const ledger::PostingResult posted = ledger::post_to_journal(ledger_folder, rows, request);
    if (!posted.posted())
        throw FileError(QStringLiteral("Účetní záznamy pobočky %1 nelze přidat: %2")
                            .arg(branch, posted.message.isEmpty() ? posted.cause : posted.message));
}

void merge_chart_of_accounts(const QString& branch, const QString& result) {
    append_table(branch, result, QStringLiteral("Ucet"), QStringLiteral("Osnova"),
                 {QStringList{"Su", "Au", "Nazev", "Aktivni", "Priznani", "StOd", "StDo"} + numbered(QStringLiteral("St"), 1, 10),
                  {}});
}

void merge_gross_wages(const QString& branch, const QString& result) {
    merge_monthly(branch, result, QStringLiteral("Hrube"), gross_wage_columns());
}

void merge_pay_lists(const QString& branch, const QString& result) {
    merge_monthly(branch, result, QStringLiteral("Listin"), pay_list_columns());
}

void merge_employee_cards(const QString& branch, const QString& result) {
    append_table(branch, result, QStringLiteral("Mzdy"), QStringLiteral("Os_karty"),
                 {{}, {"Pocitadlo", "Id_rpd_min", "klice", "ZNACKA", "DOVOLENA_NEVYCERPANO_HOD"}});
}

void merge_fixed_assets(const QString& branch, const QString& result) {
    append_table(branch, result, QStringLiteral("Inv_maj"), QStringLiteral("Daz"), {{}, {"Pocitadlo", "cz_c"}});
}

void merge_wage_compensations(const QString& branch, const QString& result) {
    append_table(branch, result, QStringLiteral("Mzdy"), QStringLiteral("Nahrady"),
                 {{"VYTVORENO", "ZMENENO", "CISLO_PRACOVNIKA", "ID_HRUBE", "MESIC", "TYP_NAHRADY", "TYP_OBDOBI",
                   "CISLO_DOKLADU", "TRVANI_OD", "TRVANI_DO", "DNU_KALENDARNICH", "DNU_PRACOVNICH", "PRUM_HOD_VYDELEK",
                   "RED_HOD_VYDELEK", "FOND_A", "FOND_B", "FOND_C", "HOD_NAHRADA_A", "HOD_NAHRADA_B", "NAHRADA_A",
                   "NAHRADA_B", "CELKOVA_NAHRADA", "VYLOUCENE_DNY"},
                  {}});
}

} // namespace morvel::service
