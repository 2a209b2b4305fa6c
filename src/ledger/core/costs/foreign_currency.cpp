/*
 * Works with postings whose text carries a foreign amount and currency between three asterisks.
 * One path lists them, filtered and sorted, for a print; the other copies those of one currency
 * into the journal of a separate ledger folder, with the marked amount in place of the booked one.
 * Both select roughly in SQL and leave the decision to the same parser. The copy is built in a
 * work table under a random name and put in place only after every row has been written.
 */
#include "ledger/core/costs/foreign_currency.h"

#include "ledger/core/posting/journal_replacement.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/work_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace morvel::ledger {

std::optional<MarkedAmount> marked_amount(const QString& text) {
    if (text.count(QLatin1Char('*')) != 3) return std::nullopt;
    const qsizetype first = text.indexOf(QLatin1Char('*'));
    const qsizetype second = text.indexOf(QLatin1Char('*'), first + 1);
    const qsizetype third = text.indexOf(QLatin1Char('*'), second + 1);
    const QString amount = text.mid(first + 1, second - first - 1);
    const QString currency = text.mid(second + 1, third - second - 1);
    // Returned for unreadable marks, so the posting still shows in the list instead of vanishing.
    MarkedAmount m{0, QStringLiteral("???")};
    if (amount.isEmpty() || currency.isEmpty()) return m;
    // The program's number format: the decimal comma; a point does not convert.
    if (amount.contains(QLatin1Char('.'))) return m;
    bool ok = false;
    const double value = QString(amount).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok) return m;
    return MarkedAmount{value, currency};
}

// Names a range only when it differs from the full one it is compared with; if nothing is
// restricted, the text says so. Invoice numbers are held as doubles and cast so that they print as
// whole numbers.
QString CurrencyFilter::description() const {
    QStringList parts;
    const QString gap = QStringLiteral("   ");
    if (month_from != 1 || month_to != 12) parts << QStringLiteral("měs: %1-%2").arg(month_from).arg(month_to) + gap;
    if (document_from != 0 || document_to != 99999999)
        parts << QStringLiteral("doklad: %1-%2").arg(document_from).arg(document_to) + gap;
    if (su_from != 0 || au_from != 0 || su_to != 999 || au_to != 999)
        parts << QStringLiteral("účet: %1/%2 - %3/%4")
                         .arg(zero_pad(su_from, 3), zero_pad(au_from, 3), zero_pad(su_to, 3), zero_pad(au_to, 3)) +
                     gap;
    if (centre_from != 0 || centre_to != 99) parts << QStringLiteral("střed.: %1-%2").arg(centre_from).arg(centre_to) + gap;
    if (invoice_from != 0 || invoice_to != 999999999999.0)
        parts << QStringLiteral("Čfa: %1-%2").arg(qint64(invoice_from)).arg(qint64(invoice_to)) + gap;
    if (!currency.isEmpty()) parts << QStringLiteral("měna: ") + currency;
    return parts.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + parts.join(QString());
}

namespace {

// The LIKE is only a coarse filter, as one asterisk satisfies it. `passes` and `operative_entries`
// read the columns by position, so all three change together.
const QString kMarked = QStringLiteral(
    "SELECT Pocitadlo, Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, Kcs_MD, Kcs_Dal, "
    "Cfa, Text FROM Uctovano WHERE Text LIKE '%*%' ORDER BY Pocitadlo");

// Tests the current row of the `kMarked` query; all bounds are inclusive.
bool passes(const CurrencyFilter& f, int year, const store::Query& q) {
    const int month = q.value(1).toInt();
    // Month 0 is refused even if the range would start at 0.
    if (q.value(2).toInt() != year || month == 0 || month < f.month_from || month > f.month_to) return false;
    const qint64 doc = q.value(5).toLongLong();
    if (doc < f.document_from || doc > f.document_to) return false;
    // The account range runs over the joined number: from 311/500 to 321/100 is 311500 to 321100,
    // so 315/000 passes and 311/200 does not.
    const int account = q.value(6).toInt() * 1000 + q.value(7).toInt();
    if (account < f.su_from * 1000 + f.au_from || account > f.su_to * 1000 + f.au_to) return false;
    const int centre = q.value(8).toInt();
    if (centre < f.centre_from || centre > f.centre_to) return false;
    const double cfa = q.value(11).toDouble();
    // The margin absorbs rounding, since the invoice number is stored as a double.
    if (cfa < f.invoice_from - 0.001 || cfa > f.invoice_to + 0.001) return false;
    // Looks for the currency anywhere in the text, ignoring case, so a posting with unreadable
    // marks can still pass.
    return f.currency.isEmpty() || q.value(12).toString().toUpper().contains(f.currency.toUpper());
}

} // namespace

QList<CurrencyEntry> operative_entries(store::Database& db, int year, const CurrencyFilter& filter) {
    QList<CurrencyEntry> out;
    store::Query q = db.query(kMarked);
    while (q.next()) {
        // Postings without the three marks drop out here, before the filter is applied.
        const auto marked = marked_amount(q.value(12).toString());
        if (!marked || !passes(filter, year, q)) continue;
        CurrencyEntry e;
        e.item = q.value(0).toLongLong();
        e.month = q.value(1).toInt();
        e.year = q.value(2).toInt();
        e.batch = q.value(3).toInt();
        e.date = q.value(4).toDate();
        e.document = q.value(5).toInt();
        e.su = q.value(6).toInt();
        e.au = q.value(7).toInt();
        e.centre = q.value(8).toInt();
        // Upper case brings "eur" and "EUR" together when sorting by currency.
        e.currency = marked->currency.toUpper();
        // The booked amounts only tell the side: the marked amount goes to debit, credit or both,
        // wherever the booked one is not zero.
        if (std::fabs(q.value(9).toDouble()) > 0.001) e.md = marked->amount;
        if (std::fabs(q.value(10).toDouble()) > 0.001) e.dal = marked->amount;
        const double cfa = q.value(11).toDouble();
        if (std::fabs(cfa) > 0.01) e.invoice = cfa;
        e.text = q.value(12).toString();
        out << e;
    }
    return out;
}

// The position in this list is the `order` number that `sort_currency_entries` expects, so the two
// must stay in step.
QStringList currency_order_names() {
    return {QStringLiteral("Měsíc, SU, AU, Středisko"), QStringLiteral("Měsíc, Měna, SU, AU, Středisko"),
            QStringLiteral("Měna, SU, AU, Středisko"), QStringLiteral("Měna, Měsíc, SU, AU, Středisko"),
            QStringLiteral("SU, AU, Středisko")};
}

void sort_currency_entries(QList<CurrencyEntry>& entries, int order) {
    std::stable_sort(entries.begin(), entries.end(), [order](const CurrencyEntry& a, const CurrencyEntry& b) {
        // The item number closes each order, so postings alike in all the other keys follow their
        // sequence in the journal.
        const auto acc = [](const CurrencyEntry& e) { return std::tuple(e.su, e.au, e.centre, e.item); };
        switch (order) {
        case 1: return std::tuple(a.month, a.currency, acc(a)) < std::tuple(b.month, b.currency, acc(b));
        case 2: return std::tuple(a.currency, acc(a)) < std::tuple(b.currency, acc(b));
        case 3: return std::tuple(a.currency, a.month, acc(a)) < std::tuple(b.currency, b.month, acc(b));
        case 4: return acc(a) < acc(b);
        // Order 0, and any number not listed above, sorts by month and account.
        default: return std::tuple(a.month, acc(a)) < std::tuple(b.month, acc(b));
        }
    });
}

// Firm "001" gets the folder "CM001" under the data root.
QString foreign_ledger_folder(const QString& data_root, const QString& firm) {
    return QDir(data_root).filePath(QStringLiteral("CM") + firm);
}

// Refuses with a message, before anything is written, when the currency is blank or the folders do
// not exist; it does not create them. Errors during the copy are passed on as exceptions.
ForeignLedgerOutcome build_foreign_ledger(store::Database& db, const QString& data_root, const QString& firm,
                                          const QString& currency) {
    if (currency.trimmed().isEmpty()) return {false, 0, QStringLiteral("Nezadali jste měnu.")};
    const QString folder = foreign_ledger_folder(data_root, firm);
    const QString ucet = find_entry(folder, QStringLiteral("ucet"));
    if (!QFileInfo(folder).isDir() || ucet.isEmpty() || !QFileInfo(ucet).isDir()) {
        // Names the outermost folder that is missing: the firm's own, or `ucet` inside it.
        const QString missing = QFileInfo(folder).isDir() ? QDir(folder).filePath(QStringLiteral("ucet")) : folder;
        return {false, 0,
                QStringLiteral("Adresář \"%1\" pro cizí měnu neexistuje.\r\n\r\nZaložte ho volbou v OBSLUŽNÝCH.")
                    .arg(QDir::toNativeSeparators(missing))};
    }
    // Declared before the database, so it is released after the database object has been
    // destroyed.
    const FirmInUse foreign_ledger_in_use(folder);  // its work table is this run's
    store::Database target(ucet);
    QString fresh;
    // Draws again until the name is free, so a work table left by an earlier run is not touched.
    do {
        fresh = QStringLiteral("CM%1").arg(QRandomGenerator::global()->bounded(9999999));
    } while (target.tableExists(fresh));
    target.createTable(journal_like_table_def(fresh, true));
    const QString wanted = currency.trimmed().toUpper();
    int copied = 0;
    // Taken once, so all copied rows carry the same time of entry.
    const QDateTime now = QDateTime::currentDateTime();
    try {
        // The positions are used below: 0 to 8 are copied as they stand, 9 and 10 are the booked
        // amounts, 11 is the text, and 17 to 24 match the second list of names.
        store::Query q = db.query(QStringLiteral(
            "SELECT Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, "
            "Text, Puvod, Cfa, Kalk_jed, Nj1, Nj2, Datum_vystaveni, Datum_splatnosti, Dod_odb, A1, A2, A3, A4, "
            "Datum_Zdanitelneho_plneni FROM Uctovano WHERE Text LIKE '%*%' ORDER BY Pocitadlo"));
        target.transaction(
            [&] {
                while (q.next()) {
                    const auto marked = marked_amount(q.value(11).toString());
                    // Stricter than the list's filter: the whole marked currency has to equal the
                    // wanted one, apart from case.
                    if (!marked || marked->currency.toUpper() != wanted) continue;
                    QVariantHash row;
                    const char* copied_columns[] = {"Mesic_zuctovani", "Rok_zuctovani", "Davka", "Datum_Zuctovani",
                                                    "Doklad",          "Su",            "Au",    "St",
                                                    "Vykon"};
                    for (int i = 0; i < 9; ++i) row.insert(QString::fromLatin1(copied_columns[i]), q.value(i));
                    // As in the list, the booked amount picks the side and the marked amount is
                    // what gets stored. `Kcs` receives it in either case.
                    if (std::fabs(q.value(9).toDouble()) > 0.001) row.insert(QStringLiteral("Kcs_MD"), marked->amount);
                    if (std::fabs(q.value(10).toDouble()) > 0.001) row.insert(QStringLiteral("Kcs_Dal"), marked->amount);
                    row.insert(QStringLiteral("Kcs"), marked->amount);
                    row.insert(QStringLiteral("Text"), q.value(11));
                    row.insert(QStringLiteral("Puvod"), q.value(12));
                    // Zero values are left out of the row, so these columns are not written for
                    // them.
                    if (std::fabs(q.value(13).toDouble()) > 0.01) row.insert(QStringLiteral("Cfa"), q.value(13));
                    if (q.value(14).toInt() != 0) row.insert(QStringLiteral("Kalk_jed"), q.value(14));
                    if (std::fabs(q.value(15).toDouble()) > 0.0001) row.insert(QStringLiteral("Nj1"), q.value(15));
                    if (std::fabs(q.value(16).toDouble()) > 0.0001) row.insert(QStringLiteral("Nj2"), q.value(16));
                    row.insert(QStringLiteral("Datum_Zapisu"), now);
                    const char* more[] = {"Datum_vystaveni", "Datum_splatnosti", "Dod_odb", "A1", "A2", "A3", "A4",
                                          "Datum_Zdanitelneho_plneni"};
                    // `more[0]` stands at column 17 and `more[7]` at 24; a column added to the
                    // query before them shifts this offset.
                    for (int i = 0; i < 8; ++i) row.insert(QString::fromLatin1(more[i]), q.value(17 + i));
                    target.insert(fresh, row);
                    ++copied;
                }
            },
            {fresh});
    } catch (...) {
        // A failed copy removes its half-filled work table, and the caller still gets the original
        // exception.
        target.dropTable(fresh);
        throw;
    }
    // Whatever stops it leaves the work table, a work file by its name, to the sweep of the next
    // run that holds the folder alone.
    put_work_journal_in_place(target, fresh);
    return {true, copied,
            QStringLiteral("Soubor pro sledování cizí měny v úplném účetnictví\r\nbyl řádně vytvořen v adresáři "
                           "\"%1\".\r\n\r\nPočet zápisu v účetním souboru: %2.\r\n")
                .arg(QDir::toNativeSeparators(ucet))
                .arg(copied)};
}

} // namespace morvel::ledger
