/*
 * Keeps cash vouchers in one table: appends them, reads them back in a chosen order or by number
 * range, corrects some columns and deletes rows. Both reading functions pass their query to one
 * row reader. Storing creates a missing table, while reading, correcting and deleting take it as
 * empty. Row changes run in a transaction that names the table. The column widths stand in the
 * table definition, in the insert and partly in the correction, so a changed width must be changed
 * in each.
 */
#include "ledger/core/cash/cash_voucher_table.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

// Indexed by the list order, in step with voucher_order_names: entry 3 here is sorted by the name
// line and is shown there as "adresa". Each clause ends with the unique counter, so rows with
// equal keys keep a fixed order.
const char* const order_clauses[] = {
    "pocitadlo",
    "doklad,pocitadlo",
    "Kcs,pocitadlo",
    "od_koho_komu_1,pocitadlo",
    "dod_odb,doklad,pocitadlo",
    "dod_odb,Kcs,pocitadlo",
    "PV,doklad,pocitadlo",
    "PV,Kcs,pocitadlo",
    "PV,od_koho_komu_1,pocitadlo",
    "PV,dod_odb,doklad,pocitadlo",
    "PV,dod_odb,Kcs,pocitadlo",
};

// Turns an index from 0 into a column name from 1: index 0 gives "U1".
QString line_column(int i) {
    return QStringLiteral("U%1").arg(i + 1);
}

QList<StoredVoucher> read_vouchers(store::Query q) {
    QList<StoredVoucher> list;
    while (q.next()) {
        StoredVoucher s;
        s.id = q.value(QStringLiteral("Pocitadlo")).toLongLong();
        CashVoucher& v = s.voucher;
        // Any value other than 1, an empty one included, reads as an expense.
        v.kind = q.value(QStringLiteral("PV")).toInt() == 1 ? CashVoucher::Receipt : CashVoucher::Expense;
        v.number = q.value(QStringLiteral("Doklad")).toString();
        v.name_line = q.value(QStringLiteral("Od_koho_komu_1")).toString();
        v.address_line = q.value(QStringLiteral("Od_koho_komu_2")).toString();
        s.amount = q.value(QStringLiteral("Kcs")).toString();
        // The column holds the amount without the currency, so the label is rebuilt here: "250,00"
        // becomes "250,00 Kč". The added blank and two letters are the three characters that
        // storing takes off again.
        v.amount_label = s.amount + QStringLiteral(" Kč");
        v.in_words = q.value(QStringLiteral("Slovy")).toString();
        v.vat1 = q.value(QStringLiteral("DPH19")).toString();
        v.vat2 = q.value(QStringLiteral("DPH5")).toString();
        v.purpose = q.value(QStringLiteral("Ucel_platby")).toString();
        v.place = q.value(QStringLiteral("Kde")).toString();
        v.invoice = q.value(QStringLiteral("cfa")).toString();
        v.partner = q.value(QStringLiteral("Dod_odb")).toString();
        for (int i = 0; i < voucher_lines; ++i)
            v.lines[i] = q.value(line_column(i)).toString();
        list << s;
    }
    return list;
}

} // namespace

// The voucher number is an integer column although CashVoucher holds it as text; this lets the
// range query compare numbers, not characters.
store::TableDef cash_voucher_table_def() {
    store::TableBuilder b(cash_voucher_table);
    b.autoInc("Pocitadlo")
        .smallInt("PV")
        .integer("Doklad")
        .text("Od_koho_komu_1", 50)
        .text("Od_koho_komu_2", 50)
        .text("Kcs", 15)
        .text("Slovy", 70)
        .text("DPH19", 15)
        .text("DPH5", 15)
        .text("Ucel_platby", 50)
        .text("Kde", 30)
        .text("cfa", 12)
        .text("Dod_odb", 5);
    for (int i = 0; i < voucher_lines; ++i)
        b.text(line_column(i), 54);
    return b.build();
}

// An existing table is left as it is, whatever its columns; the definition matters only for a new
// one.
void ensure_cash_voucher_table(store::Database& ledger_db) {
    if (!ledger_db.tableExists(cash_voucher_table)) ledger_db.createTable(cash_voucher_table_def());
}

qint64 store_cash_voucher(store::Database& db, const CashVoucher& v) {
    ensure_cash_voucher_table(db);
    // The number passes through an integer, so leading zeros are not kept: "007" is read back as
    // "7". Each text is cut to its column width before the insert.
    QVariantHash row{
        {"PV", v.kind},
        {"Doklad", str_to_int_or_zero(v.number.trimmed())},
        {"Od_koho_komu_1", v.name_line.left(50)},
        {"Od_koho_komu_2", v.address_line.left(50)},
        {"Kcs", v.stored_amount().left(15)},
        {"Slovy", v.in_words.left(70)},
        {"DPH19", v.vat1.left(15)},
        {"DPH5", v.vat2.left(15)},
        {"Ucel_platby", v.purpose.left(50)},
        {"Kde", v.place.left(30)},
        {"cfa", v.invoice.left(12)},
        {"Dod_odb", v.partner.left(5)},
    };
    for (int i = 0; i < voucher_lines; ++i)
        row.insert(line_column(i), v.lines[i].left(54));
    qint64 id = 0;
    db.transaction([&] { id = db.insert(cash_voucher_table, row); }, {cash_voucher_table});
    return id;
}

// The position of a name is the order number given to cash_vouchers, so names and order_clauses
// must be extended together.
QStringList voucher_order_names() {
    return {QStringLiteral("netříděno"),
            QStringLiteral("doklad"),
            QStringLiteral("částka Kč"),
            QStringLiteral("adresa"),
            QStringLiteral("dodavatel / odběratel - doklad"),
            QStringLiteral("dodavatel / odběratel - Kč"),
            QStringLiteral("PV - doklad"),
            QStringLiteral("PV - částka Kč"),
            QStringLiteral("PV - adresa"),
            QStringLiteral("PV - dodavatel / odběratel - doklad"),
            QStringLiteral("PV - dodavatel / odběratel - Kč")};
}

QList<StoredVoucher> cash_vouchers(store::Database& db, int order) {
    if (!db.tableExists(cash_voucher_table)) return {};
    const int n = int(std::size(order_clauses));
    // An order outside the list, such as -1 or 11, falls back to entry 0, the order of storing.
    const char* clause = order_clauses[order >= 0 && order < n ? order : 0];
    // A column list cannot be bound as a query parameter, so it is put into the text; it comes
    // only from the fixed array above.
    return read_vouchers(
        db.query(QStringLiteral("SELECT * FROM pokladna ORDER BY %1").arg(QLatin1String(clause))));
}

// Both bounds belong to the range: equal bounds give the vouchers of one number, and a lower bound
// above the upper one gives none.
QList<StoredVoucher> cash_vouchers_in_range(store::Database& db, qint64 from, qint64 to) {
    if (!db.tableExists(cash_voucher_table)) return {};
    return read_vouchers(db.query(
        QStringLiteral("SELECT * FROM pokladna WHERE Doklad >= ? AND Doklad <= ? ORDER BY Doklad, Pocitadlo"),
        {from, to}));
}

// The row is found by its counter, since several vouchers may share a number. The amount, its
// words, the VAT and the accounting lines stay as stored.
bool correct_cash_voucher(store::Database& db, qint64 id, const VoucherCorrection& c) {
    if (!db.tableExists(cash_voucher_table)) return false;
    int changed = 0;
    db.transaction(
        [&] {
            changed = db.exec(QStringLiteral("UPDATE pokladna SET Doklad = ?, cfa = ?, Dod_odb = ?, "
                                             "Od_koho_komu_1 = ?, Ucel_platby = ? WHERE Pocitadlo = ?"),
                              {str_to_int_or_zero(c.number.trimmed()), c.invoice.left(12), c.partner.left(5),
                               c.name_line.left(50), c.purpose.left(50), id});
        },
        {cash_voucher_table});
    return changed > 0;
}

bool delete_cash_voucher(store::Database& db, qint64 id) {
    if (!db.tableExists(cash_voucher_table)) return false;
    // Stays 0 when no row has this counter, which gives the caller false.
    int changed = 0;
    db.transaction([&] { changed = db.exec(QStringLiteral("DELETE FROM pokladna WHERE Pocitadlo = ?"), {id}); },
                   {cash_voucher_table});
    return changed > 0;
}

} // namespace morvel::ledger
