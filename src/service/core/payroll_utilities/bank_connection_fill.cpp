#include "service/core/payroll_utilities/bank_connection_fill.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::service {

BankFillFault bank_fill_fault(const BankConnectionFill& f) {
    const std::pair<const QString*, const char*> required[] = {
        {&f.column, "Nezadali jste sloupec."},
        {&f.account, "Nezadali jste bankovní účet."},
        {&f.bank_code, "Nezadali jste kód banky."},
        {&f.variable_symbol, "Nezadali jste variabilní symbol."},
        {&f.constant_symbol, "Nezadali jste konstantní symbol."},
    };
    for (int i = 0; i < 5; ++i)
        if (required[i].first->trimmed().isEmpty()) return {QString::fromUtf8(required[i].second), i};
    return {};
}

int fill_bank_connections(store::Database& payroll, const BankConnectionFill& f) {
    const int from = f.employee_from.trimmed().isEmpty() ? 1 : str_to_int_or_zero(f.employee_from);
    const int to = f.employee_to.trimmed().isEmpty() ? 999999 : str_to_int_or_zero(f.employee_to);
    QString sql = QStringLiteral("UPDATE Fixni SET Ucet = ?, Kod_banky = ?, Variabilni = ?, Konstantni = ?, Specificky = ?"
                                 " WHERE Cislo_pracovnika BETWEEN ? AND ? AND Sloupec = ?");
    if (f.only_without_connection)
        sql += QStringLiteral(" AND TRIM(COALESCE(Ucet, '')) = '' AND COALESCE(Kod_banky, 0) = 0"
                              " AND TRIM(COALESCE(Variabilni, '')) = '' AND COALESCE(Konstantni, 0) = 0"
                              " AND TRIM(COALESCE(Specificky, '')) = ''");
    int written = 0;
    payroll.transaction([&] {
        written = payroll.exec(sql, {f.account, str_to_int_or_zero(f.bank_code), f.variable_symbol,
                                     str_to_int_or_zero(f.constant_symbol), f.specific_symbol, from, to,
                                     str_to_int_or_zero(f.column)});
    }, {QStringLiteral("Fixni")});
    return written;
}

} // namespace morvel::service
