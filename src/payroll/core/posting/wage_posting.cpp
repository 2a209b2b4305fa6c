#include "payroll/core/posting/wage_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

bool is_posted_amount(double amount) { return std::fabs(amount) > 0.001; }

QString origin_of(int code) { return QStringLiteral("mzdy ") + zero_pad(code, 3); }

// The earlier wage rows of the month taken back from the lines: what remains is the difference.
void take_back_earlier_rows(store::Database& ledger_db, int year, int month, WorkingList& lines) {
    store::Query q = ledger_db.query(
        QStringLiteral("SELECT Puvod, COALESCE(Su, 0), COALESCE(Au, 0), COALESCE(St, 0), COALESCE(Vykon, 0), "
                       "COALESCE(Kcs_MD, 0), COALESCE(Kcs_Dal, 0) FROM Uctovano WHERE Rok_zuctovani = ? "
                       "AND Mesic_zuctovani = ? AND UPPER(Puvod) LIKE ? ORDER BY Pocitadlo"),
        {year, month, QStringLiteral("%") + wage_origin_mark + QStringLiteral("%")});
    while (q.next()) {
        bool number = false;
        int code = q.value(0).toString().mid(5, 3).toInt(&number);
        if (!number) code = 999;
        const PostingKey key{code, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()};
        const double debit = q.value(5).toDouble(), credit = q.value(6).toDouble();
        if (is_posted_amount(debit)) lines.addDebit(key, -debit);
        if (is_posted_amount(credit)) lines.addCredit(key, -credit);
    }
}

struct RowMaker {
    const WagePostingSetup& setup;
    const PostingTexts& texts;
    const ledger::LedgerControlRecord& control;
    qint64 document;

    ledger::JournalRow row(const PostingKey& key, double debit, double credit) const {
        const int month = setup.month, year = setup.year;
        const DateValue month_end = DateValue::fromYmd(year, month, days_in_month(month, year));
        ledger::JournalRow r{
            {QStringLiteral("Mesic_zuctovani"), month},
            {QStringLiteral("Datum_Zuctovani"), QVariant::fromValue(month_end)},
            {QStringLiteral("Doklad"), document},
            {QStringLiteral("Su"), key.su},
            {QStringLiteral("Au"), key.au},
            {QStringLiteral("St"), key.centre},
            {QStringLiteral("Vykon"), key.output == 0 ? QVariant() : QVariant(key.output)},
            {QStringLiteral("Kcs_MD"), debit},
            {QStringLiteral("Kcs_Dal"), credit},
            {QStringLiteral("Kcs"), is_posted_amount(debit) ? debit : credit},
            {QStringLiteral("Text"), texts.text(key.code, is_posted_amount(debit) ? 1 : 2, key.au)},
            {QStringLiteral("Puvod"), origin_of(key.code)},
        };
        const bool invoice = (is_posted_amount(debit) && control.is_customer_account(key.su)) ||
                             (is_posted_amount(credit) && control.is_supplier_account(key.su));
        const bool payment = (is_posted_amount(credit) && control.is_customer_account(key.su)) ||
                             (is_posted_amount(debit) && control.is_supplier_account(key.su));
        if (invoice || payment) r.insert(QStringLiteral("Cfa"), month * 10000 + year);
        if (invoice) {
            r.insert(QStringLiteral("Datum_vystaveni"), QVariant::fromValue(month_end));
            const DateValue due = month == 12 ? DateValue::fromYmd(year + 1, 1, 15) : DateValue::fromYmd(year, month + 1, 15);
            r.insert(QStringLiteral("Datum_splatnosti"), QVariant::fromValue(due));
        }
        return r;
    }

    void append(const WorkingList& lines, QList<ledger::JournalRow>& rows) const {
        for (const PostingLine& line : lines.lines()) {
            if (line.key.su == 0) continue;
            if (is_posted_amount(line.debit)) rows << row(line.key, line.debit, 0);
            if (is_posted_amount(line.credit)) rows << row(line.key, 0, line.credit);
        }
    }
};

} // namespace

QString wage_closed_month_text(int month, int year) { return ledger::closed_month_run_text(month, year, QStringLiteral("mezd")); }

PostingTexts::PostingTexts(store::Database& payroll, const PayrollSettingsRecord& settings)
    : by_insurer_(settings.health_account_by_insurer),
      employee_health_au_(settings.health_employee_accounts[3]),
      employer_health_au_(settings.health_employer_accounts[3]) {
    if (payroll.tableExists(QStringLiteral("Ridici"))) {
        store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, text FROM Ridici ORDER BY Pocitadlo"));
        while (q.next())
            if (!columns_.contains(q.value(0).toInt())) columns_.insert(q.value(0).toInt(), q.value(1).toString());
    }
    if (payroll.tableExists(QStringLiteral("Zdr_poj"))) {
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Nazev FROM Zdr_poj ORDER BY Pocitadlo"));
        while (q.next())
            if (!insurers_.contains(q.value(0).toInt())) insurers_.insert(q.value(0).toInt(), q.value(1).toString());
    }
}

QString PostingTexts::columnName(int column) const {
    return columns_.value(column, QStringLiteral("neznámý sloupec"));
}

QString PostingTexts::insurerName(int number) const {
    const auto it = insurers_.constFind(number);
    return it == insurers_.constEnd() ? QStringLiteral("%1  -  ústav  nenalezen").arg(number)
                                      : QStringLiteral("%1 - %2").arg(number).arg(*it);
}

QString PostingTexts::text(int code, int side, int au) const {
    switch (code) {
    case 101: return QStringLiteral("nákladové mzdy");
    case 102: return QStringLiteral("haléřové dorovnání");
    case 103: return QStringLiteral("naturální mzda");
    case 201: return QStringLiteral("sociální dávky");
    case 301: return QStringLiteral("sociální pojištění pracovník");
    case 302:
        return by_insurer_ && side == 2 ? insurerName(au - employee_health_au_)
                                        : QStringLiteral("zdravotní pojištění pracovník");
    case 303: return QStringLiteral("daň z příjmu");
    case 396: return QStringLiteral("II. pilíř");
    case 397: return QStringLiteral("příspěvek odborový svaz");
    case 398: return QStringLiteral("záloha");
    case 399: return QStringLiteral("k výplatě");
    case 401: return QStringLiteral("sociální pojištění nákladové");
    case 402: return QStringLiteral("sociální pojištění odvod");
    case 501: return QStringLiteral("zdravotní pojištění nákladové");
    case 502: return by_insurer_ ? insurerName(au - employer_health_au_) : QStringLiteral("zdravotní pojištění odvod");
    case 901: return QStringLiteral("1/2 náhrad (soc. poj. nákl.)");
    case 902: return QStringLiteral("1/2 náhrad (soc. poj. odvod)");
    case 903: return QStringLiteral("slevy soc. poj. (náklady)");
    case 904: return QStringLiteral("slevy soc. poj. (odvody)");
    case 999: return QStringLiteral("oprava s protokolem");
    default: break;
    }
    if (code >= 202 && code <= 299) return columnName(code - 200);
    if (code >= 304 && code <= 395) return columnName(code - 300);
    return QStringLiteral("neidentifikovaná položka");
}

WagePostingOutcome post_wage_batch(store::Database& payroll, const QString& ledger_folder, const WagePostingSetup& setup,
                                   const WageBatch& batch, qint64 document,
                                   std::optional<store::Database::LockWait> lock_wait) {
    WagePostingOutcome out;
    const PostingTexts texts(payroll, setup.settings);
    const QString control_path = ledger::ledger_control_path(ledger_folder);
    const ledger::LedgerControlRecord control =
        control_path.isEmpty() ? ledger::LedgerControlRecord{} : ledger::LedgerControlRecord::load(control_path);
    const RowMaker maker{setup, texts, control, document};

    ledger::PostingRequest request;
    request.origin = origin_of(101);
    request.year = setup.year;
    request.month = setup.month;
    request.batch = ledger::BatchRule::highest_plus_one();
    // A rule without an account leaves its side out and the run says so beforehand; the rest
    // is posted, so the document is not refused for it.
    request.balanced_documents = false;
    request.closed_month_text = [&](int month) { return wage_closed_month_text(month, setup.year); };
    request.lock_wait = lock_wait;
    // The earlier rows are read inside the write, so that two postings of the month cannot both
    // take back the same rows or the same batch.
    request.before_append = [&](store::Database& ledger_db, QList<ledger::JournalRow>& rows) {
        WorkingList difference = batch.lines;
        take_back_earlier_rows(ledger_db, setup.year, setup.month, difference);
        rows.clear();
        maker.append(difference, rows);
        maker.append(batch.full_lines, rows);
    };
    store::Database ledger_db(ledger_folder);
    out.result = ledger::post_to_journal(ledger_db, {}, request);
    if (!out.result.posted()) return out;

    const QString record_path = payroll_settings_path(payroll.folder());
    PayrollSettingsRecord record = PayrollSettingsRecord::load(record_path);
    out.posted_on = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    record.month_posted_marks[setup.month - 1] = out.posted_on;
    record.save(record_path);
    return out;
}

} // namespace morvel::payroll
