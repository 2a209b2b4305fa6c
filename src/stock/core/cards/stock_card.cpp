#include "stock/core/cards/stock_card.h"

#include "platform/store/database.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

namespace {

const char* const level_names[3] = {"A", "B", "C"};

QString column(const char* prefix, int level) { return QLatin1String(prefix) + QLatin1String(level_names[level]); }

QVariant date_or_blank(DateValue date) { return date.isNull() ? QVariant() : QVariant::fromValue(date); }

std::optional<StockCard> first_card(store::Database& db, const QString& where, const QVariantList& params) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM cenik WHERE ") + where + QStringLiteral(" ORDER BY Pocitadlo LIMIT 1"),
                              params);
    if (!q.next()) return std::nullopt;
    return StockCard::from_record(q.record());
}

} // namespace

StockCard StockCard::from_record(const store::Record& r) {
    StockCard c;
    c.id = r.value(QStringLiteral("Pocitadlo")).toLongLong();
    c.store = r.integer(QStringLiteral("sklad"));
    c.group = r.integer(QStringLiteral("mat_sk"));
    c.nomenclature = r.text(QStringLiteral("Nomenklatura"));
    c.name = r.text(QStringLiteral("Nazev"));
    c.unit = r.text(QStringLiteral("MJ"));
    c.vatPercent = r.number(QStringLiteral("proc_DPH"));
    c.quantity = r.number(QStringLiteral("mnozstvi"));
    c.stockPrice = r.number(QStringLiteral("cena_skladova"));
    c.value = r.number(QStringLiteral("Kcs_celkem"));
    for (int l = 0; l < 3; ++l) {
        PriceLevel& p = c.levels[l];
        p.markupPercent = r.number(column("proc_skl_prir_", l));
        p.markup = r.number(column("skladova_prirazka_", l));
        p.priceNet = r.number(column("prodejni_cena_bez_DPH_", l));
        p.vat = r.number(column("DPH_", l));
        p.priceGross = r.number(column("prodejni_cena_s_DPH_", l));
    }
    c.lastReceiptDate = r.date(QStringLiteral("posl_prijem_datum"));
    c.lastReceiptDocument = r.integer(QStringLiteral("posl_prijem_doklad"));
    c.lastReceiptCode = r.integer(QStringLiteral("posl_prijem_pohyb"));
    c.lastIssueDate = r.date(QStringLiteral("posl_vydej_datum"));
    c.lastIssueDocument = r.integer(QStringLiteral("posl_vydej_doklad"));
    c.lastIssueCode = r.integer(QStringLiteral("posl_vydej_pohyb"));
    return c;
}

QVariantHash StockCard::values() const {
    QVariantHash v{
        {QStringLiteral("sklad"), store},
        {QStringLiteral("mat_sk"), group},
        {QStringLiteral("Nomenklatura"), nomenclature},
        {QStringLiteral("Nazev"), name},
        {QStringLiteral("MJ"), unit},
        {QStringLiteral("proc_DPH"), vatPercent},
        {QStringLiteral("mnozstvi"), quantity},
        {QStringLiteral("cena_skladova"), stockPrice},
        {QStringLiteral("Kcs_celkem"), value},
        {QStringLiteral("posl_prijem_datum"), date_or_blank(lastReceiptDate)},
        {QStringLiteral("posl_prijem_doklad"), lastReceiptDocument},
        {QStringLiteral("posl_prijem_pohyb"), lastReceiptCode},
        {QStringLiteral("posl_vydej_datum"), date_or_blank(lastIssueDate)},
        {QStringLiteral("posl_vydej_doklad"), lastIssueDocument},
        {QStringLiteral("posl_vydej_pohyb"), lastIssueCode},
    };
    for (int l = 0; l < 3; ++l) {
        const PriceLevel& p = levels[l];
        v.insert(column("proc_skl_prir_", l), p.markupPercent);
        v.insert(column("skladova_prirazka_", l), p.markup);
        v.insert(column("prodejni_cena_bez_DPH_", l), p.priceNet);
        v.insert(column("DPH_", l), p.vat);
        v.insert(column("prodejni_cena_s_DPH_", l), p.priceGross);
    }
    return v;
}

std::optional<StockCard> read_card(store::Database& db, qint64 id) {
    return first_card(db, QStringLiteral("Pocitadlo = ?"), {id});
}

std::optional<StockCard> find_card(store::Database& db, int store, int group, const QString& nomenclature) {
    return first_card(db, QStringLiteral("sklad = ? AND mat_sk = ? AND UPPER(Nomenklatura) = UPPER(?)"),
                      {store, group, nomenclature});
}

void insert_card(store::Database& db, StockCard& card) { card.id = db.insert(cards_table, card.values()); }

void update_card(store::Database& db, const StockCard& card) {
    const QVariantHash values = card.values();
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << card.id;
    db.exec(QStringLiteral("UPDATE cenik SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Pocitadlo = ?"),
            params);
}

bool delete_empty_card(store::Database& db, qint64 id) {
    return db.exec(QStringLiteral("DELETE FROM cenik WHERE Pocitadlo = ? AND COALESCE(mnozstvi, 0) = 0 AND COALESCE(Kcs_celkem, 0) = 0"), {id}) == 1;
}

} // namespace morvel::stock
