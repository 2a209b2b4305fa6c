#include "service/core/ledger_files/turnover_checks.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <QSet>
#include <bitset>

namespace morvel::service {

namespace {

using Centres = std::bitset<100>;

void permit(Centres& permitted, const QVariant& centre) {
    if (centre.isNull()) return;
    const int c = centre.toInt();
    if (c >= 0 && c <= 99) permitted.set(c);
}

Centres permitted_slots(const store::Query& row, int first) {
    Centres permitted;
    for (int i = 0; i < 10; ++i)
        if (row.value(first + i).toInt() != -1) permit(permitted, row.value(first + i));
    return permitted;
}

// The cost centres of the rows the query returns; `any` tells whether it returned a row.
Centres used_centres(store::Database& db, const QString& sql, const QVariantList& params, bool* any) {
    store::Query rows = db.query(sql, params);
    Centres used;
    *any = false;
    while (rows.next()) {
        *any = true;
        permit(used, rows.value(0));
    }
    return used;
}

QString slot_columns() {
    QStringList names;
    for (int i = 1; i <= 10; ++i) names << QStringLiteral("St%1").arg(i);
    return names.join(QStringLiteral(", "));
}

} // namespace

UnusedEntries accounts_without_turnover(store::Database& db, const ledger::RunProgress& progress) {
    UnusedEntries out;
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toLongLong();
    store::Query chart = db.query(QStringLiteral("SELECT Su, Au, %1 FROM Osnova ORDER BY Su, Au").arg(slot_columns()));
    qint64 position = 0;
    while (chart.next()) {
        const int su = chart.value(0).toInt(), au = chart.value(1).toInt();
        const QString account = zero_pad(su, 3) + u'/' + zero_pad(au, 3);
        bool any = false;
        const Centres used =
            used_centres(db, QStringLiteral("SELECT DISTINCT St FROM Uctovano WHERE Su = ? AND Au = ?"), {su, au}, &any);
        if (!any) {
            out.entries << QStringLiteral("Účet %1 nemá obrat.").arg(account);
        } else {
            const Centres idle = permitted_slots(chart, 2) & ~used;
            for (int c = 0; c < 100; ++c)
                if (idle.test(c)) out.centres << QStringLiteral("%1: není obrat na středisku %2 .").arg(account).arg(c);
        }
        ledger::go_on(progress, ++position, total);
    }
    return out;
}

UnusedEntries outputs_without_turnover(store::Database& db, const ledger::RunProgress& progress) {
    UnusedEntries out;
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Vykony")).toLongLong();
    store::Query outputs =
        db.query(QStringLiteral("SELECT Vykon, Stod, Stdo, %1 FROM Vykony ORDER BY Vykon").arg(slot_columns()));
    qint64 position = 0;
    while (outputs.next()) {
        const int output = outputs.value(0).toInt();
        const QString name = zero_pad(output, 3);
        bool any = false;
        const Centres used = used_centres(
            db, QStringLiteral("SELECT DISTINCT St FROM Uctovano WHERE Su >= 500 AND Su <= 699 AND Vykon = ?"), {output},
            &any);
        if (!any) {
            out.entries << QStringLiteral("Výkon %1 nemá obrat.").arg(name);
        } else {
            Centres permitted = permitted_slots(outputs, 3);
            if (!outputs.value(1).isNull() && !outputs.value(2).isNull() &&
                outputs.value(2).toInt() >= outputs.value(1).toInt())
                for (int c = outputs.value(1).toInt(); c <= outputs.value(2).toInt(); ++c) permit(permitted, c);
            const Centres idle = permitted & ~used;
            for (int c = 0; c < 100; ++c)
                if (idle.test(c)) out.centres << QStringLiteral("Výkon %1 nemá obrat na středisku %2 .").arg(name).arg(c);
        }
        ledger::go_on(progress, ++position, total);
    }
    return out;
}

QStringList addresses_without_movement(store::Database& db, const ledger::RunProgress& progress) {
    QSet<int> named;
    store::Query partners = db.query(QStringLiteral("SELECT DISTINCT Dod_odb FROM Uctovano WHERE Dod_odb IS NOT NULL"));
    while (partners.next()) named.insert(partners.value(0).toInt());
    QStringList out;
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Adresy WHERE Cislo > 0")).toLongLong();
    store::Query book =
        db.query(QStringLiteral("SELECT Cislo, Radek1, Radek4 FROM Adresy WHERE Cislo > 0 ORDER BY Cislo, Pocitadlo"));
    qint64 position = 0;
    while (book.next()) {
        if (!named.contains(book.value(0).toInt()))
            out << zero_pad(book.value(0).toInt(), 3) + QStringLiteral("   ") + book.value(1).toString() + u' ' +
                       book.value(2).toString();
        ledger::go_on(progress, ++position, total);
    }
    return out;
}

QString accounts_count_text(int count) { return QStringLiteral("Počet záznamů %1").arg(count); }
QString outputs_count_text(int count) { return QStringLiteral("Počet záznamů: %1").arg(count); }
QString addresses_count_text(int count) { return QStringLiteral("Nalezeno %1 záznamů bez pohybu.").arg(count); }

} // namespace morvel::service
