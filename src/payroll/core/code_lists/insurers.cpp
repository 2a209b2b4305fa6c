#include "payroll/core/code_lists/insurers.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {
int number_or_zero(const QString& text) { return text.trimmed().toInt(); }
QString shown_number(int n) { return n == 0 ? QString() : QString::number(n); }
} // namespace

bool is_pension_fund(int number) { return number > highest_insurer_number; }

QString insurer_number_fault(int number, bool pension_fund) {
    const bool fits = pension_fund ? number > highest_insurer_number && number <= highest_fund_number
                                   : number >= 0 && number <= highest_insurer_number;
    return fits ? QString() : QStringLiteral("Číslo není v platném rozsahu.");
}

int number_for_kind(int number, bool pension_fund) {
    if (pension_fund) return number <= highest_insurer_number ? highest_insurer_number + 1 : number;
    return number > highest_insurer_number ? 0 : number;
}

QString kind_note(bool pension_fund) {
    return pension_fund ? QStringLiteral("Číslo penzijního fondu musí být v intervalu 51 až 99.")
                        : QStringLiteral("Číslo zdravotní pojišťovny musí být v intervalu 0 až 50.");
}

void ensure_insurer_code_column(store::Database& payroll) {
    if (payroll.fieldInfo(QStringLiteral("Zdr_poj"), QStringLiteral("Kod_zp")).type == store::FieldType::None)
        payroll.addField(QStringLiteral("Zdr_poj"), store::FieldDef::text(QStringLiteral("Kod_zp"), 3));
}

QList<Insurer> read_insurers(store::Database& payroll) {
    ensure_insurer_code_column(payroll);
    QList<Insurer> list;
    store::Query q = payroll.query(QStringLiteral(
        "SELECT Pocitadlo, Cislo, Nazev, Ucet, Kod_banky, Variabilni, Konstantni, Specificky, Kod_zp FROM Zdr_poj"
        " ORDER BY Cislo, Pocitadlo"));
    while (q.next()) {
        Insurer i;
        i.id = q.int64(0);
        i.number = q.value(1).toInt();
        i.name = q.value(2).toString();
        i.bank = {q.value(3).toString(), shown_number(q.value(4).toInt()), q.value(5).toString(),
                  shown_number(q.value(6).toInt()), q.value(7).toString()};
        i.code = q.value(8).toString();
        list << i;
    }
    return list;
}

void save_insurer(store::Database& payroll, Insurer& insurer) {
    if (insurer.number < 0 || insurer.number > highest_fund_number)
        throw ActionError(QStringLiteral("Číslo není v platném rozsahu."));
    ensure_insurer_code_column(payroll);
    const QVariantList values{insurer.number,
                              insurer.name,
                              insurer.bank.account,
                              number_or_zero(insurer.bank.bank_code),
                              insurer.bank.variable_symbol,
                              number_or_zero(insurer.bank.constant_symbol),
                              insurer.bank.specific_symbol,
                              insurer.code};
    payroll.transaction([&] {
        if (insurer.id == 0) {
            payroll.exec(QStringLiteral("INSERT INTO Zdr_poj (Cislo, Nazev, Ucet, Kod_banky, Variabilni, Konstantni,"
                                        " Specificky, Kod_zp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
            insurer.id = payroll.lastInsertId();
        } else if (payroll.exec(QStringLiteral("UPDATE Zdr_poj SET Cislo = ?, Nazev = ?, Ucet = ?, Kod_banky = ?,"
                                               " Variabilni = ?, Konstantni = ?, Specificky = ?, Kod_zp = ?"
                                               " WHERE Pocitadlo = ?"),
                                values + QVariantList{insurer.id}) == 0) {
            throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
        }
    });
}

void delete_insurer(store::Database& payroll, qint64 id) {
    payroll.transaction([&] { payroll.exec(QStringLiteral("DELETE FROM Zdr_poj WHERE Pocitadlo = ?"), {id}); });
}

} // namespace morvel::payroll
