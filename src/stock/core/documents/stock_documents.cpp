/*
 * Classifies stock documents, lists them, and prepares their data for printing from the Pohyby
 * table. A document has no row of its own: it is the group of movements that share a month, a
 * number and a movement type, so each function selects or groups by that key. The kind of a
 * document comes from the control record's code ranges, once in document_kind and again as SQL in
 * add_kinds, and the two must agree. Filter texts and keys reach the queries as bound parameters,
 * whose order must follow the question marks. Only correct_document_address writes.
 */
#include "stock/core/documents/stock_documents.h"

#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/stock_session.h"
#include "stock/core/tables/stock_tables.h"

#include <cmath>

namespace morvel::stock {

DocumentKind document_kind(const StockControlRecord& control, int code) {
    // Transfers are tested first because their codes also fall into the other ranges. With the
    // defaults, 49 lies below the issue start of 50 and would count as a receipt, while 99 would
    // count as an issue.
    if (code == control.transfer_plus || code == control.transfer_minus) return DocumentKind::Transfer;
    if (!control.is_issue(code)) return DocumentKind::Receipt;
    // The invoiced range matters only for codes that are already issues. With issues from 50 and
    // an invoiced range of 40 to 60, code 45 is a receipt, 55 a sale and 70 an issue.
    return control.invoiced_codes.holds(code) ? DocumentKind::Sale : DocumentKind::Issue;
}

QStringList document_print_actions(const StockControlRecord& control, int code) {
    switch (document_kind(control, code)) {
    case DocumentKind::Receipt: return code == 0 ? QStringList() : QStringList{QStringLiteral("acPrijemka")};
    case DocumentKind::Issue: return {QStringLiteral("acVydejka")};
    case DocumentKind::Sale: return {QStringLiteral("acDodaciList"), QStringLiteral("acProdejka")};
    case DocumentKind::Transfer: return {QStringLiteral("acPrevodka")};
    }
    return {};
}

namespace {

// A prefix of a column written as text, or a part of an upper-cased text; values as parameters.
void add_prefix(QStringList& where, QVariantList& params, const QString& column, const QString& typed) {
    // A blank field adds neither a condition nor a parameter, so the two lists stay in step.
    if (typed.isEmpty()) return;
    where << QStringLiteral("substr(TO_TEXT(%1), 1, length(?)) = ?").arg(column);
    // The text is bound twice, once for its length and once for the comparison. Typing 12 finds
    // 12, 120 and 1234 but not 312.
    params << typed << typed;
}

void add_part(QStringList& where, QVariantList& params, const QString& column, const QString& typed) {
    if (typed.isEmpty()) return;
    where << QStringLiteral("instr(UPPER(%1), UPPER(?)) > 0").arg(column);
    params << typed;
}

// Repeats the rules of document_kind as SQL and joins the ticked kinds with OR. Each branch
// appends its parameters in the order of its own question marks, so a changed condition needs its
// params line changed with it.
void add_kinds(QStringList& where, QVariantList& params, const StockControlRecord& c, const DocumentFilter& f) {
    const QString not_transfer = QStringLiteral("pohyb <> ? AND pohyb <> ?");
    const QVariantList transfer_codes{c.transfer_plus, c.transfer_minus};
    QStringList kinds;
    if (f.receipts) {
        kinds << QStringLiteral("(%1 AND pohyb < ?)").arg(not_transfer);
        params << transfer_codes << c.issue_from;
    }
    if (f.issues) {
        // An issue is a code from the issue start up that lies outside the invoiced range; the
        // sales branch takes the codes inside it. BETWEEN includes both ends, as CodeRange::holds
        // does. With the default range (0, 0), each code from 50 up except the transfer codes is
        // an issue.
        kinds << QStringLiteral("(%1 AND pohyb >= ? AND (pohyb < ? OR pohyb > ?))").arg(not_transfer);
        params << transfer_codes << c.issue_from << c.invoiced_codes.from << c.invoiced_codes.to;
    }
    if (f.sales) {
        kinds << QStringLiteral("(%1 AND pohyb >= ? AND pohyb BETWEEN ? AND ?)").arg(not_transfer);
        params << transfer_codes << c.issue_from << c.invoiced_codes.from << c.invoiced_codes.to;
    }
    if (f.transfers) {
        kinds << QStringLiteral("(pohyb = ? OR pohyb = ?)");
        params << transfer_codes;
    }
    // The outer parentheses keep the OR together once the caller joins this condition to the
    // others with AND. With no kind ticked nothing is added, so all kinds pass.
    if (!kinds.isEmpty()) where << QLatin1Char('(') + kinds.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

const QString document_condition = QStringLiteral("ucetni_obdobi = ? AND doklad = ? AND pohyb = ?");

// The order of period, number and code matches the question marks of document_condition; change
// both together.
QVariantList key_params(const DocumentKey& key) {
    return {key.period, key.number, key.code};
}

// Serves both as the SELECT list and as the field names of the dataset, so position i means the
// same column in the query and in the row.
const QStringList movement_columns{
    "Pocitadlo", "ucetni_obdobi", "pohyb",     "datum",       "sklad",      "mat_sk",    "Nomenklatura",
    "Nazev",     "MJ",            "doklad",    "mnozstvi",    "cena",       "celkem_Kc", "Stredisko",
    "Vykon",     "Text",          "stav_mno",  "stav_Kc",     "ind_1",      "ind_2",     "ind_3",
    "ind_4",     "dod_list",      "odberatel", "odb_misto",   "adr1",       "adr2",      "adr3",
    "adr4",      "prodejni_cena_bez_DPH",      "procento_DPH", "cis_fa",    "polozka_ucetnictvi"};

// Shared by the document and the transfer datasets. The condition goes into the SQL as text, so
// callers pass fixed conditions and put the values into params. With computed set, three fields
// follow the table's columns, and the values appended to each row must keep their order.
std::shared_ptr<report::MemoryDataset> movements_of(store::Database& db, const QString& condition,
                                                    const QVariantList& params, bool computed) {
    QStringList fields = movement_columns;
    if (computed) fields << "cal_cena_vcetne" << "cal_celkem_bez" << "cal_celkem_vcetne";
    auto data = std::make_shared<report::MemoryDataset>(fields);
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM Pohyby WHERE %2 ORDER BY Pocitadlo")
                                  .arg(movement_columns.join(QStringLiteral(", ")), condition),
                              params);
    const int date_column = int(movement_columns.indexOf(QStringLiteral("datum")));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < movement_columns.size(); ++i)
            row << (i == date_column ? QVariant(DateValue::fromIso(q.value(i).toString()).date()) : q.value(i));
        if (computed) {
            const double net = q.value(QStringLiteral("prodejni_cena_bez_DPH")).toDouble();
            const double rate = q.value(QStringLiteral("procento_DPH")).toDouble();
            const double quantity = q.value(QStringLiteral("mnozstvi")).toDouble();
            // The unit price with VAT is rounded before it is multiplied, so the line total equals
            // quantity times the price shown. A net 10.03 at 21 % gives 12.1363, rounded to 12.14,
            // and three pieces make 36.42, where the unrounded price would give 36.41.
            const double gross = round_to(2, false, net + net * rate / 100);
            row << gross << round_to(2, false, net * quantity) << round_to(2, false, gross * quantity);
        }
        data->add_row(row);
    }
    return data;
}

} // namespace

QList<DocumentListRow> list_stock_documents(store::Database& db, const StockControlRecord& control,
                                            const DocumentFilter& filter) {
    QStringList where;
    QVariantList params;
    add_prefix(where, params, QStringLiteral("doklad"), filter.number.trimmed());
    add_prefix(where, params, QStringLiteral("ucetni_obdobi"), filter.period.trimmed());
    add_prefix(where, params, QStringLiteral("pohyb"), filter.code.trimmed());
    // The text is taken as typed, without the trimming done for number, period and code, so a
    // leading space is part of the prefix.
    if (!filter.nomenclature.isEmpty()) {
        where << QStringLiteral("substr(Nomenklatura, 1, length(?)) = ?");
        params << filter.nomenclature << filter.nomenclature;
    }
    add_part(where, params, QStringLiteral("adr1"), filter.partner);
    add_part(where, params, QStringLiteral("Nazev"), filter.itemName);
    if (filter.day) {
        where << QStringLiteral("substr(datum, 1, 10) = ?");
        // Only the first ten characters of the column are compared, the length of a date such as
        // 2024-03-05, so a time after it does not matter.
        params << filter.day->toIsoDate();
    }
    // Parameters bind by position, so each condition must add its values in the same sequence as
    // its text.
    add_kinds(where, params, control, filter);
    QList<DocumentListRow> rows;
    // The conditions apply to movements before grouping. A document of 100 and 50 whose second
    // item fails the item name filter is therefore listed with 100.
    store::Query q = db.query(QStringLiteral("SELECT ucetni_obdobi, doklad, pohyb, SUM(celkem_Kc) FROM Pohyby %1 "
                                             "GROUP BY ucetni_obdobi, doklad, pohyb "
                                             "ORDER BY ucetni_obdobi DESC, doklad DESC, pohyb")
                                  .arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "))),
                              params);
    while (q.next()) rows.append({{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}, q.value(3).toDouble()});
    return rows;
}

std::shared_ptr<report::MemoryDataset> document_movements(store::Database& db, const DocumentKey& key) {
    return movements_of(db, document_condition, key_params(key), true);
}

std::shared_ptr<report::MemoryDataset> transfer_movements(store::Database& db, const DocumentKey& key) {
    // The movement type is left out because the two halves carry different codes, by default 49
    // and 99. A condition on the type would return just one of them.
    return movements_of(db, QStringLiteral("ucetni_obdobi = ? AND doklad = ?"), {key.period, key.number}, false);
}

std::shared_ptr<report::MemoryDataset> document_list_dataset(const QList<DocumentListRow>& rows) {
    auto data = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("ucetni_obdobi"), QStringLiteral("doklad"), QStringLiteral("pohyb"), QStringLiteral("celkem")});
    for (const DocumentListRow& r : rows) data->add_row({r.key.period, r.key.number, r.key.code, r.total});
    return data;
}

// Sorts each movement's amount into the base of its rate, then rounds the bases and works out the
// VAT from them. The rounded parts are what is added up, so the total agrees with the figures
// shown beside it.
VatRecapitulation vat_recapitulation(store::Database& db, const DocumentKey& key, const StockVatRates& rates) {
    VatRecapitulation recap;
    recap.rate = {rates.first, rates.second, rates.third};
    AmountSum zero;
    std::array<AmountSum, 3> bases;
    store::Query q = db.query(
        QStringLiteral("SELECT mnozstvi, prodejni_cena_bez_DPH, procento_DPH FROM Pohyby WHERE ") + document_condition,
        key_params(key));
    while (q.next()) {
        // Issues carry negative quantities: the base of a sale is the amount turned.
        const double amount = -q.value(0).toDouble() * q.value(1).toDouble();
        const double rate = q.value(2).toDouble();
        // Rates are doubles, so they are compared within 0.001 and not for equality. Zero is
        // tested first, so a row at 0 % goes to the zero base even if one of the three configured
        // rates is 0 too.
        if (std::abs(rate) < 0.001) {
            zero.add(amount);
            continue;
        }
        for (int i = 0; i < 3; ++i)
            if (std::abs(rate - recap.rate[size_t(i)]) < 0.001) {
                bases[size_t(i)].add(amount);
                // Stops at the first match, so two equal configured rates do not count the row
                // twice.
                break;
            }
    }
    recap.base0 = round_to(2, false, zero.value());
    AmountSum total;
    total.add(recap.base0);
    for (size_t i = 0; i < 3; ++i) {
        recap.base[i] = round_to(2, false, bases[i].value());
        // VAT is taken from the rounded base as a whole, not summed row by row: 100.10 at 21 %
        // gives 21.021, rounded to 21.02, and 121.12 with VAT.
        recap.vat[i] = round_to(2, false, recap.base[i] * recap.rate[i] / 100);
        recap.withVat[i] = sum_amounts({recap.base[i], recap.vat[i]});
        total.add(recap.withVat[i]);
    }
    // Up to the next whole crown from a haller above one; counted in hallers so that no binary
    // noise of the sum decides.
    const qint64 hallers = std::llround(total.value() * 100);
    // Adding 99 before the integer division lifts any started crown: 12101 hallers give 12200 /
    // 100 = 122, while an exact 12100 gives 12199 / 100 = 121.
    recap.total = double((hallers + 99) / 100);
    return recap;
}

std::array<QString, 4> document_address(store::Database& db, const DocumentKey& key) {
    store::Query q = db.query(
        QStringLiteral("SELECT adr1, adr2, adr3, adr4 FROM Pohyby WHERE %1 ORDER BY Pocitadlo LIMIT 1").arg(document_condition),
        key_params(key));
    // A key without movements gives four empty lines and no error.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

void correct_document_address(store::Database& db, const DocumentKey& key, const std::array<QString, 4>& address) {
    db.transaction(
        [&] {
            QVariantList params;
            // Each line is cut to 30 characters. The four address values must precede the key,
            // because SET comes before WHERE in the statement.
            for (const QString& line : address) params << line.left(30);
            params << key_params(key);
            db.exec(QStringLiteral("UPDATE Pohyby SET adr1 = ?, adr2 = ?, adr3 = ?, adr4 = ? WHERE ") + document_condition,
                    params);
        },
        {movements_table});
}

} // namespace morvel::stock
