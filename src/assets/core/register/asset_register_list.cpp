/*
 * Reads the asset register as a filtered and ordered list and tells how each line is to be marked.
 * The filter becomes SQL conditions with bound values, the order a clause made of fixed text, and
 * each result row a RegisterLine whose values are found by column name. Deleting and marking work
 * on single rows of the same table.
 */
#include "assets/core/register/asset_register_list.h"

#include "platform/store/database.h"

namespace morvel::assets {

// The captions stand in the order of RegisterShown's values; keep the two in step.
QStringList register_shown_captions() {
    return {QStringLiteral("všechny"), QStringLiteral("jen letos zařazené"), QStringLiteral("jen letos vyřazené")};
}

// Same order as the values of RegisterOrder, so a new order needs its caption at the matching
// place.
QStringList register_order_captions() {
    return {QStringLiteral("Inventárním číslem (IČ)"), QStringLiteral("Střediskem a IČ"), QStringLiteral("Účetní skupinou a IČ"),
            QStringLiteral("Daňovou skupinou a IČ"),   QStringLiteral("SKP"),             QStringLiteral("Názvem")};
}

namespace {

// Inventory numbers that are whole numbers by value first, the others after them by text.
const QString by_number = QStringLiteral("(Inv_cislo GLOB '[0-9]*' AND NOT Inv_cislo GLOB '*[^0-9]*') DESC, "
                                         "CAST(Inv_cislo AS INTEGER), Inv_cislo");

// Every order ends in by_number, which lists 9, 10 and then A5, where plain text order would put
// 10 before 9. Only constants are joined here, since the clause goes into the SQL as text and
// cannot be bound.
QString order_clause(RegisterOrder order) {
    switch (order) {
    case RegisterOrder::Number: return by_number;
    case RegisterOrder::Centre: return QStringLiteral("Stredisko, ") + by_number;
    case RegisterOrder::AccountingGroup: return QStringLiteral("Ucetni_skupina, ") + by_number;
    case RegisterOrder::TaxGroup: return QStringLiteral("Danova_skupina, ") + by_number;
    case RegisterOrder::Classification: return QStringLiteral("Skp, ") + by_number;
    case RegisterOrder::Name: return QStringLiteral("Nazev, ") + by_number;
    }
    return by_number;
}

} // namespace

// The one list gives both the SELECT its columns and the lines their keys, so the two cannot drift
// apart.
const QStringList& register_line_columns() {
    static const QStringList columns{"Inv_cislo",    "Nazev",          "Ucetni_skupina", "Odpisova_skupina",
                                     "Stredisko",    "Vykon",          "Skp",            "Mesic_zarazeni",
                                     "Rok_zarazeni", "Mesic_vyrazeni", "Vstupni_cena_ucetni_11",
                                     "Opravky_ucetni_11", "Danova_skupina"};
    return columns;
}

QList<RegisterLine> list_register(store::Database& db, const RegisterFilter& filter, int accounting_year) {
    QStringList conditions;
    QVariantList params;
    if (!filter.number.isEmpty()) {
        // instr takes the typed text literally, so % and _ are no wildcards as they would be with
        // LIKE.
        conditions << QStringLiteral("instr(upper(Inv_cislo), ?) > 0");
        params << filter.number.toUpper();
    }
    if (filter.shown == RegisterShown::PlacedThisYear) {
        conditions << QStringLiteral("Rok_zarazeni = ?");
        params << accounting_year;
    } else if (filter.shown == RegisterShown::DisposedThisYear) {
        // No year is compared, only the month. An asset with month 0 or an empty month is left
        // out.
        conditions << QStringLiteral("Mesic_vyrazeni BETWEEN 1 AND 12");
    }
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QStringList& names = register_line_columns();
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, %1 FROM Daz%2 ORDER BY %3")
                                  .arg(names.join(QStringLiteral(", ")), where, order_clause(filter.order)),
                              params);
    QList<RegisterLine> lines;
    while (q.next()) {
        RegisterLine line;
        line.row = q.int64(0);
        // Pocitadlo is column 0 of the SELECT, so the named columns start at 1.
        for (int i = 0; i < names.size(); ++i) line.values.insert(names[i], q.value(i + 1));
        lines << line;
    }
    return lines;
}

int register_row_count(store::Database& db) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz")).toInt(); }

void delete_register_row(store::Database& db, qint64 row) {
    db.exec(QStringLiteral("DELETE FROM Daz WHERE Pocitadlo = ?"), {row});
}

RegisterMark register_mark(const RegisterLine& line, int accounting_year) {
    const int disposed = line.whole("Mesic_vyrazeni");
    // Disposal is tested first: an asset placed in March and disposed of in June of the same year
    // is marked Disposed, not PlacedThisYear.
    if (disposed >= 1 && disposed <= 12) return RegisterMark::Disposed;
    return line.whole("Rok_zarazeni") == accounting_year ? RegisterMark::PlacedThisYear : RegisterMark::Plain;
}

} // namespace morvel::assets
