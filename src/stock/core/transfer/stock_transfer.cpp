#include "stock/core/transfer/stock_transfer.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/movements/entry_form.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/core/valuation/moving_average.h"

#include <cmath>

namespace morvel::stock {

namespace {

int number_or_zero(const QString& text) { return text.trimmed().toInt(); }

QString quoted(const char* what) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(what)); }

double unit_price(double value, double quantity) {
    return std::fabs(quantity) > 0.0001 ? to_cents(value / quantity) : 0;
}

QVariantHash movement_row(const TransferRequest& r, const StockCard& card, int code, double quantity, double value,
                          double price) {
    QVariantHash row{
        {QStringLiteral("pohyb"), code},
        {QStringLiteral("mnozstvi"), quantity},
        {QStringLiteral("celkem_Kc"), value},
        {QStringLiteral("cena"), price},
        {QStringLiteral("sklad"), card.store},
        {QStringLiteral("mat_sk"), card.group},
        {QStringLiteral("Nomenklatura"), card.nomenclature},
        {QStringLiteral("Nazev"), card.name},
        {QStringLiteral("MJ"), card.unit},
        {QStringLiteral("ucetni_obdobi"), r.month},
        {QStringLiteral("datum"), r.date.isNull() ? QVariant() : QVariant::fromValue(r.date)},
        {QStringLiteral("doklad"), r.document},
        {QStringLiteral("Text"), r.text},
        {QStringLiteral("stav_mno"), card.quantity},
        {QStringLiteral("stav_Kc"), card.value},
        {QStringLiteral("polozka_ucetnictvi"), 0},
    };
    for (int n = 0; n < 4; ++n)
        if (r.indications[n]) row.insert(QStringLiteral("ind_%1").arg(n + 1), *r.indications[n]);
    return row;
}

} // namespace

QStringList transfer_faults(const TransferForm& f, const StockCard& source, const StockControlRecord& control) {
    QStringList faults;
    if (number_or_zero(f.store) == source.store && number_or_zero(f.group) == source.group &&
        f.nomenclature.trimmed() == source.nomenclature.trimmed())
        faults << QStringLiteral("Nové hodnoty jsou shodné s hodnotami původními.");
    if (f.store.trimmed().isEmpty()) faults << QStringLiteral("Není zadaný sklad.");
    if (f.group.trimmed().isEmpty()) faults << QStringLiteral("Není zadaná materiálová skupina.");
    else if (!within_codes(number_or_zero(f.group))) faults << group_range_message();
    if (f.nomenclature.trimmed().isEmpty()) faults << QStringLiteral("Není zadaná nomenklatura.");
    const std::optional<double> quantity = typed_number(f.quantity);
    if (!quantity || std::fabs(*quantity) < 0.0001) faults << QStringLiteral("Není zadané množství.");
    // The posting keys hold 8 digits of a document.
    const qint64 document = f.document.trimmed().toLongLong();
    if (document <= 0) faults << QStringLiteral("Není zadané číslo dokladu.");
    else if (document > 99999999) faults << QStringLiteral("Číslo dokladu může mít nejvýše 8 číslic.");
    const int month = number_or_zero(f.month);
    if (month == 0) faults << QStringLiteral("Není zadaný měsíc zúčtování.");
    else if (month > 12) faults << QStringLiteral("Chybně zadaný měsíc zúčtování.");
    const int minus = number_or_zero(f.minusCode), plus = number_or_zero(f.plusCode);
    if (minus == 0) faults << QStringLiteral("Není zadaný pohyb pro %1.").arg(quoted("převod mínus"));
    else if (!within_codes(minus)) faults << movement_type_range_message();
    else if (!control.is_issue(minus)) faults << QStringLiteral("Pohyb pro %1 není výdej.").arg(quoted("převod mínus"));
    if (plus == 0) faults << QStringLiteral("Není zadaný pohyb pro %1.").arg(quoted("převod plus"));
    else if (!within_codes(plus)) faults << movement_type_range_message();
    else if (control.is_issue(plus)) faults << QStringLiteral("Pohyb pro %1 není příjem.").arg(quoted("převod plus"));
    return faults;
}

TransferRequest transfer_request(const TransferForm& f) {
    TransferRequest r;
    r.store = number_or_zero(f.store);
    r.group = number_or_zero(f.group);
    r.nomenclature = f.nomenclature.trimmed();
    r.quantity = typed_number(f.quantity).value_or(0);
    r.document = f.document.trimmed().toInt();
    r.month = number_or_zero(f.month);
    r.minusCode = number_or_zero(f.minusCode);
    r.plusCode = number_or_zero(f.plusCode);
    return r;
}

TransferValues transfer_values(const StockCard& source, double quantity) {
    TransferValues v;
    v.quantity = quantity;
    v.value = std::fabs(quantity - source.quantity) <= 0.001 ? source.value : to_cents(source.stockPrice * quantity);
    v.sourceQuantityAfter = written(source.quantity - quantity, 3);
    v.sourceValueAfter = written(source.value - v.value, 2);
    return v;
}

TransferPreview preview_transfer(store::Database& db, const TransferRequest& r) {
    TransferPreview p;
    p.source = read_card(db, r.sourceId);
    p.target = find_card(db, r.store, r.group, r.nomenclature);
    if (p.source) {
        p.values = transfer_values(*p.source, r.quantity);
        p.negative = p.values.sourceQuantityAfter < -0.0001;
    }
    return p;
}

TransferOutcome write_transfer(store::Database& db, const TransferRequest& r) {
    TransferOutcome out;
    db.transaction(
        [&] {
            std::optional<StockCard> source = read_card(db, r.sourceId);
            if (!source)
                throw ActionError(QStringLiteral("Původní položka ceníku nebyla nalezena (někdo ji mezitím smazal). "
                                                 "Přesun nebyl proveden."));
            const TransferValues v = transfer_values(*source, r.quantity);
            source->quantity = v.sourceQuantityAfter;
            source->value = v.sourceValueAfter;
            source->lastIssueDate = r.date;
            source->lastIssueDocument = r.document;
            source->lastIssueCode = r.minusCode;
            update_card(db, *source);
            out.issueId = db.insert(movements_table, movement_row(r, *source, r.minusCode, -v.quantity, -v.value,
                                                                  source->stockPrice));

            StockCard target;
            if (std::optional<StockCard> existing = find_card(db, r.store, r.group, r.nomenclature)) {
                target = *existing;
                target.quantity = written(target.quantity + v.quantity, 3);
                target.value = written(target.value + v.value, 2);
                if (std::fabs(target.quantity) > 0.0001) target.stockPrice = unit_price(target.value, target.quantity);
            } else {
                target.store = r.store;
                target.group = r.group;
                target.nomenclature = r.nomenclature;
                target.name = source->name;
                target.unit = source->unit;
                target.quantity = v.quantity;
                target.value = v.value;
                target.stockPrice = unit_price(v.value, v.quantity);
            }
            target.lastReceiptDate = r.date;
            target.lastReceiptDocument = r.document;
            target.lastReceiptCode = r.plusCode;
            if (target.id)
                update_card(db, target);
            else
                insert_card(db, target);
            out.receiptId = db.insert(movements_table, movement_row(r, target, r.plusCode, v.quantity, v.value,
                                                                    unit_price(v.value, v.quantity)));
            out.source = *source;
            out.target = target;
        },
        {cards_table, movements_table});
    return out;
}

QList<StockCard> transfer_target_cards(store::Database& db, const TransferForm& form, qint64 source_id) {
    QStringList where{QStringLiteral("Pocitadlo <> ?")};
    QVariantList params{source_id};
    if (!form.store.trimmed().isEmpty()) {
        where << QStringLiteral("sklad = ?");
        params << form.store.trimmed().toInt();
    }
    if (!form.group.trimmed().isEmpty()) {
        where << QStringLiteral("mat_sk = ?");
        params << form.group.trimmed().toInt();
    }
    const QString prefix = form.nomenclature.trimmed();
    store::Query q = db.query(QStringLiteral("SELECT * FROM cenik WHERE %1 ORDER BY sklad, mat_sk, Nomenklatura, Pocitadlo")
                                  .arg(where.join(QStringLiteral(" AND "))),
                              params);
    QList<StockCard> out;
    while (q.next()) {
        StockCard card = StockCard::from_record(q.record());
        if (card.nomenclature.startsWith(prefix, Qt::CaseInsensitive)) out << card;
    }
    return out;
}

} // namespace morvel::stock
