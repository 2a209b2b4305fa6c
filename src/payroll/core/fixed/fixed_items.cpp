#include "payroll/core/fixed/fixed_items.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

int whole(const QString& text) { return text.trimmed().toInt(); }

} // namespace

FixedItem fixed_item_of(const store::Record& r) {
    auto blank_zero = [&](const char* field) {
        const int n = r.integer(QLatin1String(field));
        return n == 0 ? QString() : QString::number(n);
    };
    return {r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.integer(QStringLiteral("Cislo_pracovnika")),
            r.integer(QStringLiteral("Sloupec")), QString::number(r.integer(QStringLiteral("Kcs"))),
            {r.text(QStringLiteral("Ucet")), blank_zero("Kod_banky"), r.text(QStringLiteral("Variabilni")),
             blank_zero("Konstantni"), r.text(QStringLiteral("Specificky"))}};
}

QList<FixedItem> fixed_items_of(store::Database& payroll, int employee) {
    QList<FixedItem> items;
    store::Query q = payroll.query(
        QStringLiteral("SELECT * FROM Fixni WHERE Cislo_pracovnika = ? ORDER BY Sloupec, Pocitadlo"), {employee});
    while (q.next()) items << fixed_item_of(q.record());
    return items;
}

void delete_fixed_item(store::Database& payroll, qint64 id) {
    payroll.transaction([&] { payroll.exec(QStringLiteral("DELETE FROM Fixni WHERE Pocitadlo = ?"), {id}); });
}

bool column_allows_negative(const QString& column_name) { return column_name.contains(QStringLiteral("---")); }

std::optional<FixedItemFault> fixed_item_fault(const FixedItem& item, const PayrollSettingsRecord& layout,
                                               const QString& bank_message, bool with_employee) {
    using F = FixedItemField;
    if (with_employee && item.employee == 0) return FixedItemFault{QStringLiteral("Nezadali jste číslo pracovníka."), F::Employee};
    if (item.column == 0) return FixedItemFault{QStringLiteral("Nezadali jste sloupec."), F::Column};
    if (!is_fixed_item_column(layout, item.column))
        return FixedItemFault{QStringLiteral("Sloupec musí být v intervalu %1.").arg(fixed_item_columns_text(layout)), F::Column};
    bool number = false;
    item.amount.trimmed().toInt(&number);
    if (blank(item.amount) || !number) return FixedItemFault{QStringLiteral("Nezadali jste koruny."), F::Amount};
    if (is_deduction_column(layout, item.column) && !bank_details_complete(item.bank))
        return FixedItemFault{bank_message, F::Account};
    return std::nullopt;
}

void save_fixed_item(store::Database& payroll, FixedItem& item, const PayrollSettingsRecord& layout) {
    if (const auto fault = fixed_item_fault(item, layout, fixed_item_bank_message)) throw ActionError(fault->message);
    const BankDetails bank = is_deduction_column(layout, item.column) ? item.bank : BankDetails{};
    const QVariantList values{item.employee,         item.column,          whole(item.amount),
                              bank.account.trimmed(), whole(bank.bank_code), bank.variable_symbol.trimmed(),
                              whole(bank.constant_symbol), bank.specific_symbol.trimmed()};
    payroll.transaction([&] {
        if (item.id == 0) {
            payroll.exec(QStringLiteral("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky, Variabilni,"
                                        " Konstantni, Specificky) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
            item.id = payroll.lastInsertId();
        } else if (payroll.exec(QStringLiteral("UPDATE Fixni SET Cislo_pracovnika = ?, Sloupec = ?, Kcs = ?, Ucet = ?,"
                                               " Kod_banky = ?, Variabilni = ?, Konstantni = ?, Specificky = ?"
                                               " WHERE Pocitadlo = ?"),
                                values + QVariantList{item.id}) == 0) {
            throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
        }
    });
}

QString bulk_column_fault(const PayrollSettingsRecord& layout, int column) {
    if (is_benefit_or_deduction_column(layout, column)) return {};
    return QStringLiteral("Sloupec %1 neodpovídá intervalu dávek ani srážek.").arg(column);
}

int add_column_to_employees(store::Database& payroll, int employee_from, int employee_to, int column) {
    int count = 0;
    payroll.transaction([&] {
        count = payroll.exec(QStringLiteral("INSERT INTO Fixni (Cislo_pracovnika, Sloupec) SELECT Cislo, ? FROM Os_karty"
                                            " WHERE Cislo >= ? AND Cislo <= ? ORDER BY Cislo, Pocitadlo"),
                             {column, employee_from, employee_to});
    });
    return count;
}

int zero_column_amounts(store::Database& payroll, int column) {
    int count = 0;
    payroll.transaction([&] { count = payroll.exec(QStringLiteral("UPDATE Fixni SET Kcs = 0 WHERE Sloupec = ?"), {column}); });
    return count;
}

int delete_column_items(store::Database& payroll, int column) {
    int count = 0;
    payroll.transaction([&] { count = payroll.exec(QStringLiteral("DELETE FROM Fixni WHERE Sloupec = ?"), {column}); });
    return count;
}

QList<ColumnTotal> fixed_item_totals(store::Database& payroll) {
    QList<ColumnTotal> totals;
    store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, SUM(Kcs) FROM Fixni GROUP BY Sloupec ORDER BY Sloupec"));
    while (q.next()) totals.append({q.value(0).toInt(), q.value(1).toDouble()});
    return totals;
}

QString fixed_items_unavailable(const PayrollSettingsRecord& layout) {
    if (module_used(layout, 5) || module_used(layout, 10) || module_used(layout, 13)) return {};
    return QStringLiteral("Fixní položky nelze zadávat - není definován modul 5 ani modul 10 ani modul 13.");
}

QString fixed_items_uneditable(const PayrollSettingsRecord& layout) {
    if (module_used(layout, 5) || module_used(layout, 10)) return {};
    return QStringLiteral("Fixní položky nelze zadávat - není definován modul 5 ani modul 10.");
}

QStringList fixed_item_structure(const PayrollSettingsRecord& layout, const std::function<QString(int)>& column_name) {
    const QString dashes(40, QLatin1Char('-'));
    QStringList lines;
    auto block = [&](int module, const QString& prefix) {
        if (!module_used(layout, module)) return;
        for (int c = layout.module_first_column(module); c <= layout.module_last_column(module); ++c)
            lines << prefix + zero_pad(c, 2) + QLatin1Char('-') + column_name(c);
    };
    block(5, QStringLiteral("Dávka: "));
    if (!lines.isEmpty()) lines << dashes;
    block(10, QStringLiteral("Srážka: "));
    if (module_used(layout, 10) && module_used(layout, 13)) lines << dashes;
    block(13, QString());
    return lines;
}

QString employee_name_text(store::Database& payroll, int employee) {
    store::Query q = payroll.query(QStringLiteral("SELECT Prijmeni, Jmeno FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"),
                                   {employee});
    if (!q.next()) return QStringLiteral("  pracovník není v souboru");
    return QStringLiteral("  %1  %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
}

QString archive_line(const BankDetails& d) {
    auto field = [](const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); };
    return field(d.account, 22) + field(d.bank_code, 6) + field(d.variable_symbol, 12) + field(d.constant_symbol, 6) +
           field(d.specific_symbol, 12);
}

BankDetails from_archive_line(const QString& line) {
    auto field = [&](int from, int width) { return line.mid(from, width).trimmed(); };
    auto number = [&](int from, int width) {
        const QString text = field(from, width);
        return text.isEmpty() ? QString() : QString::number(text.toInt());
    };
    return {field(0, 20), number(22, 4), field(28, 10), number(40, 4), field(46, 10)};
}

} // namespace morvel::payroll
