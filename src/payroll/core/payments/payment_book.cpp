#include "payroll/core/payments/payment_book.h"

#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"

#include <QSet>

namespace morvel::payroll {

namespace {

QString employee_book_name(store::Database& payroll, int employee) {
    store::Query q = payroll.query(
        QStringLiteral("SELECT Prijmeni, Jmeno, Titul FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"), {employee});
    if (!q.next()) return {};
    QString name = q.value(0).toString().trimmed() + QStringLiteral("  ") + q.value(1).toString().trimmed();
    if (!q.value(2).toString().trimmed().isEmpty()) name += QStringLiteral("  ") + q.value(2).toString().trimmed();
    return name;
}

} // namespace

std::optional<PaymentEntryFault> payment_book_fault(const PaymentEntries& entries, store::Database& invoicing,
                                                    const QString& invoicing_folder) {
    const QString number = entries.value(QStringLiteral("kniha_cislo")).trimmed();
    const QString due = entries.value(QStringLiteral("kniha_splatnost")).trimmed();
    if (number.isEmpty()) return PaymentEntryFault{QStringLiteral("Nezadali jste pořadové číslo knihy."), QStringLiteral("kniha_cislo")};
    if (!ledger::is_book_number(number.toInt())) return PaymentEntryFault{ledger::book_number_fault(), QStringLiteral("kniha_cislo")};
    if (!invoicing.tableExists(ledger::book_table_name(number.toInt())))
        return PaymentEntryFault{QStringLiteral("Soubor \"KNIHA%1.DB\" v adresáři \"%2\" nebyl nalezen.\n\nSoubor založíte ve fakturaci.")
                                     .arg(number, invoicing_folder.toUpper()),
                                 QStringLiteral("kniha_cislo")};
    if (due.isEmpty()) return PaymentEntryFault{QStringLiteral("Nezadali jste datum splatnosti."), QStringLiteral("kniha_splatnost")};
    if (!is_valid_ddmmyy(due))
        return PaymentEntryFault{QStringLiteral("Datum splatnosti nemá správnou strukturu."), QStringLiteral("kniha_splatnost")};
    return std::nullopt;
}

qint64 book_invoice_number(int month, int employee) { return qint64(month) * 1000000 + employee; }

int payments_already_in_book(store::Database& invoicing, int book, const QList<GatheredPayment>& payments, int year,
                             int month) {
    QSet<qint64> numbers;
    for (const GatheredPayment& p : payments) numbers.insert(book_invoice_number(month, p.employee));
    int found = 0;
    for (qint64 number : numbers)
        found += invoicing
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cfa = ? AND Rok = ?").arg(ledger::book_table_name(book)),
                             {number, year})
                     .toInt();
    return found;
}

int enter_payments_into_book(store::Database& invoicing, int book, store::Database& payroll,
                             const QList<GatheredPayment>& payments, int year, int month, const QDate& due,
                             const QDate& today) {
    const QString table = ledger::book_table_name(book);
    QHash<int, QString> names;
    for (const GatheredPayment& p : payments)
        if (p.employee != 0 && !names.contains(p.employee)) names.insert(p.employee, employee_book_name(payroll, p.employee));
    invoicing.transaction([&] {
        int order = invoicing.scalar(QStringLiteral("SELECT Por_cislo FROM %1 ORDER BY Pocitadlo DESC LIMIT 1").arg(table)).toInt();
        for (const GatheredPayment& p : payments) {
            const double amount = double(p.line.hellers) / 100.0;
            invoicing.insert(table, {{QStringLiteral("Por_cislo"), ++order},
                                     {QStringLiteral("Rok"), year},
                                     {QStringLiteral("Cfa"), book_invoice_number(month, p.employee)},
                                     {QStringLiteral("Datum_doruceni"), today},
                                     {QStringLiteral("Datum_splatnosti"), due},
                                     {QStringLiteral("Fakturovano"), amount},
                                     {QStringLiteral("Zbyva"), amount},
                                     {QStringLiteral("Za_co"), p.line.payee_text.left(30)},
                                     {QStringLiteral("Dodavatel"), p.employee},
                                     {QStringLiteral("Ucet"), p.line.account.left(20)},
                                     {QStringLiteral("Kod_banky"), p.line.bank_code.toInt()},
                                     {QStringLiteral("Variabilni"), p.line.variable_symbol.left(10)},
                                     {QStringLiteral("Konstantni"), p.line.constant_symbol.toInt()},
                                     {QStringLiteral("specificky"), p.line.specific_symbol.left(10)},
                                     {QStringLiteral("blok"), false},
                                     {QStringLiteral("Adr1"), names.value(p.employee).left(30)}});
        }
    });
    return int(payments.size());
}

} // namespace morvel::payroll
