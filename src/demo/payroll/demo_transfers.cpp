#include "demo/payroll/demo_transfers.h"

#include "demo/ledger/demo_addresses.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/paylist/pay_list_column_change.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/bank_files/bank_folders.h"

#include <QDir>

namespace morvel::demo {

namespace {

const QString transfer_column_name = QStringLiteral("Výplata na účet");

struct OwnAccount {
    int employee;
    const char* account;  // passes its check digits
    int bank;
};
const OwnAccount own_accounts[] = {{1, "6534699458", 800}, {2, "4588712073", 100}, {3, "833629532", 300},
                                   {6, "4186790482", 2010}, {9, "9411338613", 800}, {10, "19-7090418727", 100}};

// The column after the last deduction, named for the transfer; its number, 0 when it cannot be added.
int add_transfer_column(store::Database& payroll, int year) {
    const QString record_path = payroll::payroll_settings_path(payroll.folder());
    payroll::PayrollSettingsRecord record = payroll::PayrollSettingsRecord::load(record_path);
    const int existing = payroll.scalar(QStringLiteral("SELECT Sloupec FROM Ridici WHERE Modul = 10 AND text = ?"),
                                        {transfer_column_name}).toInt();
    if (existing != 0) return existing;
    const int column = record.module_last_column(10) + 1;
    payroll::StatutoryParameters statutory =
        payroll::read_statutory_parameters(payroll.folder(), year, record.employer_social_rate);
    const payroll::ColumnChangeResult added = payroll::pridavame_sloupec_do_VL(
        payroll.folder(), record, statutory, {QStringLiteral("10"), QString::number(column)});
    if (!added.done) return 0;
    payroll.exec(QStringLiteral("UPDATE Ridici SET text = ? WHERE Modul = 10 AND Sloupec = ?"), {transfer_column_name, column});
    return column;
}

// What the payment window's pages need beyond the payment date: the name the bank files carry,
// the account paid from and the folder "Mzdy/Banka" of the files.
void set_order_pages(const QString& payroll_folder) {
    const QString path = payroll::bank_record_path(payroll_folder);
    payroll::BankRecord record = payroll::BankRecord::load_or_defaults(path);
    if (!record.text("jmeno_organizace").trimmed().isEmpty()) return;
    const QString kb = QStringLiteral("1928374653");  // the firm's account at Komerční banka
    const QString cs = QStringLiteral("7024145185");  // and the one at Česká spořitelna the wages go from
    record.set_text("jmeno_organizace", QString::fromUtf8(demo_firm_address().name).left(20));
    record.set_text("tisk_ucet", kb);
    record.set_text("tisk_kod_banky", QStringLiteral("0100"));
    record.set_text("tisk_banka", QStringLiteral("Komerční banka"));
    record.set_text("tisk_pobocka", QStringLiteral("Praha 1"));
    const QString folder = QDir(payroll_folder).filePath(QStringLiteral("Banka"));
    require_private_folder(folder);
    const QString firm_folder = bank_files::firm_folder_of(payroll_folder);
    record.set_text("kb_z_uctu", kb);
    record.set_text("cs_z_uctu", cs);
    // Kept relative to the firm, which is built under another name and may be copied.
    for (const char* entry : {"kb_soubor", "cs_soubor"})
        record.set_text(entry, bank_files::keep_bank_folder(firm_folder, QStringLiteral("mzdy_") + QLatin1String(entry),
                                                            folder, 30));
    record.set_text("kb_pobocka", QStringLiteral("1"));
    record.set_text("kb_stanice", QStringLiteral("1"));
    record.set_text("kb_klient", QStringLiteral("1"));
    record.page = 4;  // Česká spořitelna
    record.save(path);
}

} // namespace

void pay_demo_employees_by_transfer(store::Database& payroll, int year) {
    set_order_pages(payroll.folder());
    if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Os_karty WHERE Cely_plat_sporit > 0")).toInt() > 0) return;
    const int column = add_transfer_column(payroll, year);
    if (column == 0) return;
    payroll.transaction([&] {
        // The pay stays owed (331/001, paid by transfer) until the bank statement pays it.
        if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctuj_ci WHERE Sloupec = ?"), {column}).toInt() == 0)
            payroll.exec(QStringLiteral("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES"
                                        " (?, 331, 0, 0, 0, 331, 1, 0, 0)"),
                         {column});
        for (const OwnAccount& a : own_accounts) {
            payroll.exec(QStringLiteral("UPDATE Os_karty SET Cely_plat_sporit = ? WHERE Cislo = ?"), {column, a.employee});
            // No amount of its own: the item takes the whole net pay the pay list holds.
            payroll.insert(QStringLiteral("Fixni"), {{QStringLiteral("Cislo_pracovnika"), a.employee},
                                                    {QStringLiteral("Sloupec"), column},
                                                    {QStringLiteral("Kcs"), 0},
                                                    {QStringLiteral("Ucet"), QString::fromLatin1(a.account)},
                                                    {QStringLiteral("Kod_banky"), a.bank},
                                                    {QStringLiteral("Variabilni"), QString::number(a.employee)},
                                                    {QStringLiteral("Konstantni"), 138},
                                                    {QStringLiteral("Specificky"), QString()}});
        }
    });
}

} // namespace morvel::demo
