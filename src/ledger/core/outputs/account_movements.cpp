/*
 * Builds the data for two printouts of one account, its single postings and its monthly turnovers,
 * and lists the accounts posted to in a year. Both builders turn a MovementRequest into SQL over
 * UCTOVANO with bound values, add one dataset and attach the same header texts. The postings stay
 * behind a live query that is run again as the report is read, while the turnovers are gathered
 * into memory at once. turnover_sources does not call turnover_months_fault, so the check of the
 * month boxes is up to the caller.
 */
#include "ledger/core/outputs/account_movements.h"

#include "ledger/core/outputs/query_dataset.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <array>

namespace morvel::ledger {

namespace {

// Indexed by the number of a MovementOrder, so the columns must stand in the order of that enum:
// Batch takes DAVKA, Date takes DATUM_ZUCTOVANI.
const char* const kMovementOrders[] = {"DAVKA", "DOKLAD", "DATUM_ZUCTOVANI", "ST", "VYKON"};

void add_values(report::DataSources& sources, const MovementRequest& r) {
    sources.set(QStringLiteral("filtr"), QStringLiteral("Měsíc ") + r.month_from + QStringLiteral(" - ") + r.month_to)
        .set(QStringLiteral("firma"), r.firm_folder)
        .set(QStringLiteral("vcetne_poc_stavu"), r.with_opening ? QStringLiteral("Včetně počátečních stavů (měsíc 0)")
                                                                : QStringLiteral("Bez počátečních stavů"));
}

// The account's balance over the rows of the condition; blank when there is none. Each side is
// summed on its own, so that an account with credits only still has a balance.
QVariant balance(store::Database& db, const MovementRequest& r, int last_month) {
    // total() gives 0.0 when it has no rows, so count(*) is what tells a missing balance from one
    // of zero. With year 2025 and last_month 2 the sum takes January and February 2025, every row
    // of earlier years and the rows of month 0; with last_month 0 nothing of 2025 is left but
    // month 0.
    return db.scalar(QStringLiteral("SELECT CASE WHEN count(*) = 0 THEN NULL ELSE total(KCS_MD) - total(KCS_DAL) END "
                                    "FROM UCTOVANO WHERE SU = ? AND AU = ? AND (MESIC_ZUCTOVANI = 0 OR "
                                    "ROK_ZUCTOVANI < ? OR (MESIC_ZUCTOVANI <= ? AND ROK_ZUCTOVANI = ?))"),
                     {r.su, r.au, r.year, last_month, r.year});
}

} // namespace

QList<MovementAccount> movement_accounts(store::Database& db, int year) {
    QList<MovementAccount> accounts;
    // The name comes from a subquery, so an account missing from Osnova is still listed, with an
    // empty name.
    store::Query q = db.query(
        QStringLiteral("SELECT SU, AU, total(KCS_MD), total(KCS_DAL), (SELECT Nazev FROM Osnova o WHERE o.Su = u.SU AND "
                       "o.Au = u.AU LIMIT 1) FROM UCTOVANO u WHERE MESIC_ZUCTOVANI > 0 AND ROK_ZUCTOVANI = ? "
                       "GROUP BY SU, AU ORDER BY SU, AU"),
        {year});
    while (q.next())
        accounts << MovementAccount{int(q.int64(0)), int(q.int64(1)), q.value(2).toDouble(), q.value(3).toDouble(),
                                    q.value(4).toString()};
    return accounts;
}

report::DataSources movement_sources(store::Database& db, const MovementRequest& r) {
    const int from = to_int_or_throw(r.month_from), to = to_int_or_throw(r.month_to);
    QString where = QStringLiteral("ROK_ZUCTOVANI = ? AND MESIC_ZUCTOVANI >= ? AND MESIC_ZUCTOVANI <= ?");
    QVariantList params{r.su, r.au, r.year, from, to};
    // The added OR parts need the outer brackets, because the account condition is joined in front
    // with AND: without them rows of other accounts would come in.
    if (r.with_opening) {
        where = QStringLiteral("((") + where +
                QStringLiteral(") OR (MESIC_ZUCTOVANI = 0 AND ROK_ZUCTOVANI = ?) OR ROK_ZUCTOVANI < ?)");
        params << r.year << r.year;
    }
    const QString sql = QStringLiteral("SELECT * FROM UCTOVANO WHERE SU = ? AND AU = ? AND %1 ORDER BY MESIC_ZUCTOVANI, %2, POCITADLO")
                            .arg(where, QString::fromLatin1(kMovementOrders[int(r.order)]));
    report::DataSources sources;
    // The dataset keeps a reference to db, so the database must outlive the returned sources.
    sources.add(QStringLiteral("Pohyby na uctu"), std::make_shared<QueryDataset>(db, sql, params));
    add_values(sources, r);
    return sources;
}

QString turnover_months_fault(const QString& month_from, const QString& month_to) {
    if (month_from == QLatin1String("0")) return QStringLiteral("Měsíc od musí být větší než 0.");
    // Equal months pass, so 3 to 3 is one month.
    if (to_int_or_throw(month_to) < to_int_or_throw(month_from))
        return QStringLiteral("Měsíc od musí být menší než Měsíc do.");
    return {};
}

report::DataSources turnover_sources(store::Database& db, const MovementRequest& r) {
    // The template names the turnovers "obrat_md" and "obrat_dal"; the columns under their
    // long names stay for templates written against them.
    auto data = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("su"), QStringLiteral("au"), QStringLiteral("mesic_zuctovani"), QStringLiteral("SUM OF kcs_md"),
        QStringLiteral("SUM OF kcs_dal"), QStringLiteral("pocatek"), QStringLiteral("zustatek"),
        QStringLiteral("obrat_md"), QStringLiteral("obrat_dal")});
    store::Query q = db.query(QStringLiteral("SELECT MESIC_ZUCTOVANI, total(KCS_MD), total(KCS_DAL) FROM UCTOVANO "
                                             "WHERE SU = ? AND AU = ? AND ROK_ZUCTOVANI = ? AND MESIC_ZUCTOVANI >= ? "
                                             "AND MESIC_ZUCTOVANI <= ? GROUP BY MESIC_ZUCTOVANI ORDER BY MESIC_ZUCTOVANI"),
                              {r.su, r.au, r.year, to_int_or_throw(r.month_from), to_int_or_throw(r.month_to)});
    while (q.next()) {
        const int month = int(q.int64(0));
        const double md = q.value(1).toDouble(), dal = q.value(2).toDouble();
        // Balances are kept for months 1-12 only, as the balance list of the year holds.
        const bool listed = month >= 1 && month <= 12;
        // The values follow the column names by position, with the turnovers written twice for
        // their two names. For March the opening balance takes months up to 2 and the closing
        // balance months up to 3.
        data->add_row({r.su, r.au, month, md, dal, listed ? balance(db, r, month - 1) : QVariant(),
                       listed ? balance(db, r, month) : QVariant(), md, dal});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("Obraty na uctu"), data);
    add_values(sources, r);
    return sources;
}

} // namespace morvel::ledger
