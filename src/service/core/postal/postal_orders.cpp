#include "service/core/postal/postal_orders.h"

#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/ini_access.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::service {

namespace {

const QString section = QStringLiteral("Ceska_posta");

const char* const sort_columns[] = {nullptr, "Adresat", "Ulice", "Cast_obce", "Obec", "PSC", "Kcs"};

PostalOrder order_of(const store::Query& q) {
    PostalOrder o;
    o.id = q.int64(0);
    o.addressee = q.value(1).toString();
    o.street = q.value(2).toString();
    o.part = q.value(3).toString();
    o.municipality = q.value(4).toString();
    o.house = q.value(5).toString();
    o.postcode = q.value(6).toString();
    o.amount = q.value(7).toDouble();
    o.reference = q.value(8).toString();
    o.message = q.value(9).toString();
    o.condition = q.value(10).toInt();
    o.date = q.value(11).toString();
    o.receipt = q.value(12).toBool();
    return o;
}

const QString order_columns = QStringLiteral(
    "Pocitadlo, Adresat, Ulice, Cast_obce, Obec, Domovni_cislo, PSC, Kcs, Specifikace, Zprava, Podminka, Datum, Dodejka");

QString dotted(const QString& ddmmrr) {
    return ddmmrr.left(2) + u'.' + ddmmrr.mid(2, 2) + u'.' + ddmmrr.mid(4, 2);
}

} // namespace

QString postal_batch_table(int number) { return QStringLiteral("SL") + zero_pad(number, 6); }

store::TableDef postal_batch_def(const QString& table) {
    return store::TableBuilder(table)
        .autoInc("Pocitadlo")
        .text("Adresat", 40)
        .text("Ulice", 40)
        .text("Cast_obce", 40)
        .text("Obec", 40)
        .text("Domovni_cislo", 8)
        .text("PSC", 5)
        .number("Kcs")
        .text("Specifikace", 15)
        .text("Zprava", 60)
        .smallInt("Podminka")
        .text("Datum", 6)
        .logical("Dodejka")
        .build();
}

QString open_postal_batch(store::Database& db, int number) {
    const QString table = postal_batch_table(number);
    if (!db.tableExists(table)) db.createTable(postal_batch_def(table));
    return table;
}

PostalSettings read_postal_fee_settings(const QString& ini) {
    PostalSettings s;
    PostalRates& r = s.rates;
    r.do5000 = read_ini_integer(ini, section, QStringLiteral("Do5000"), r.do5000);
    r.do50000 = read_ini_integer(ini, section, QStringLiteral("Do50000"), r.do50000);
    r.za_navyseni = read_ini_integer(ini, section, QStringLiteral("ZaNavyseni"), r.za_navyseni);
    r.do_vlastnich_rukou = read_ini_integer(ini, section, QStringLiteral("DoVlastnichRukou"), r.do_vlastnich_rukou);
    r.do_rukou_adresata = read_ini_integer(ini, section, QStringLiteral("DoRukouAdresata"), r.do_rukou_adresata);
    r.terminovana_vyplata = read_ini_integer(ini, section, QStringLiteral("TerminovanaVyplata"), r.terminovana_vyplata);
    s.batch = read_ini_integer(ini, section, QStringLiteral("CisloSouboru"), s.batch);
    return s;
}

void write_postal_fee_settings(const QString& ini, const PostalSettings& s) {
    const PostalRates& r = s.rates;
    write_ini_integer(ini, section, QStringLiteral("Do5000"), r.do5000);
    write_ini_integer(ini, section, QStringLiteral("Do50000"), r.do50000);
    write_ini_integer(ini, section, QStringLiteral("ZaNavyseni"), r.za_navyseni);
    write_ini_integer(ini, section, QStringLiteral("DoVlastnichRukou"), r.do_vlastnich_rukou);
    write_ini_integer(ini, section, QStringLiteral("DoRukouAdresata"), r.do_rukou_adresata);
    write_ini_integer(ini, section, QStringLiteral("TerminovanaVyplata"), r.terminovana_vyplata);
    write_ini_integer(ini, section, QStringLiteral("CisloSouboru"), s.batch);
}

int postage(int condition, bool receipt, double amount, const PostalRates& r) {
    if (std::fabs(amount) < 0.001) return 0;
    int fee = 0;
    if (amount <= 5000)
        fee = r.do5000;
    else if (amount <= 50000)
        fee = r.do50000;
    else {
        fee = r.do50000;
        // Every further 10 000 Kč or part of it; in hallers, so that 60 000.01 counts twice.
        for (qint64 rest = std::llround(amount * 100) - 5000000; rest > 0; rest -= 1000000) fee += r.za_navyseni;
    }
    if (condition == 1) fee += r.do_vlastnich_rukou;
    if (condition == 2) fee += r.terminovana_vyplata;
    if (condition == 3) fee += r.do_rukou_adresata;
    if (receipt) fee += 6;
    return fee;
}

bool postal_date_ok(const QString& t) {
    if (t.size() != 6) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    const int day = t.left(2).toInt(), month = t.mid(2, 2).toInt(), year = t.mid(4, 2).toInt();
    if (year < 1 || month < 1 || month > 12) return false;
    return day >= 1 && day <= days_in_month(month, year);
}

QList<PostalOrder> postal_orders(store::Database& db, const QString& table, const PostalFilter& f) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(order_columns, table);
    QStringList where;
    QVariantList params;
    if (!f.address.trimmed().isEmpty()) {
        where << QStringLiteral("(INSTR(UPPER(Adresat), ?1) > 0 OR INSTR(UPPER(Ulice), ?1) > 0 OR "
                                "INSTR(UPPER(Cast_obce), ?1) > 0 OR INSTR(UPPER(Obec), ?1) > 0)");
        params << f.address.toUpper();
    }
    if (!f.amount.trimmed().isEmpty()) {
        where << QStringLiteral("ABS(Kcs - ?%1) < 0.001").arg(params.size() + 1);
        params << QString(f.amount).replace(u',', u'.').trimmed().toDouble();
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const int sort = f.sort >= 1 && f.sort <= 6 ? f.sort : 0;
    sql += sort ? QStringLiteral(" ORDER BY %1, Pocitadlo").arg(QLatin1String(sort_columns[sort]))
                : QStringLiteral(" ORDER BY Pocitadlo");
    QList<PostalOrder> orders;
    store::Query q = db.query(sql, params);
    while (q.next()) orders << order_of(q);
    return orders;
}

PostalOrder postal_order(store::Database& db, const QString& table, qint64 id) {
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Pocitadlo = ?").arg(order_columns, table), {id});
    return q.next() ? order_of(q) : PostalOrder{};
}

qint64 save_postal_order(store::Database& db, const QString& table, const PostalOrder& o) {
    const QVariantHash values{{"Adresat", o.addressee},
                              {"Ulice", o.street},
                              {"Cast_obce", o.part},
                              {"Obec", o.municipality},
                              {"Domovni_cislo", o.house},
                              {"PSC", o.postcode},
                              {"Kcs", o.amount},
                              {"Specifikace", o.reference},
                              {"Zprava", o.message},
                              {"Podminka", o.condition},
                              {"Datum", o.condition >= 2 ? QVariant(o.date) : QVariant()},
                              {"Dodejka", o.receipt}};
    qint64 id = o.id;
    db.transaction(
        [&] {
            if (o.id == 0) {
                id = db.insert(table, values);
                return;
            }
            QStringList sets;
            QVariantList params;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                sets << it.key() + QStringLiteral(" = ?");
                params << it.value();
            }
            params << o.id;
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?").arg(table, sets.join(u',')), params);
        },
        {table});
    return id;
}

void delete_postal_order(store::Database& db, const QString& table, qint64 id) {
    db.transaction([&] { db.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(table), {id}); }, {table});
}

std::optional<EntryFault> postal_order_fault(const PostalOrder& o, const QString& amount_text) {
    if (is_blank(o.addressee)) return EntryFault{QStringLiteral("Nezadali jste adresáta."), QStringLiteral("DBEdit1")};
    if (is_blank(o.house)) return EntryFault{QStringLiteral("Nezadali jste domovní číslo."), QStringLiteral("DBEdit5")};
    if (is_blank(o.municipality)) return EntryFault{QStringLiteral("Nezadali jste obec."), QStringLiteral("DBEdit4")};
    if (is_blank(o.postcode)) return EntryFault{QStringLiteral("Nezadali jste PSČ."), QStringLiteral("DBEdit6")};
    if (is_blank(amount_text)) return EntryFault{QStringLiteral("Nezadali jste koruny."), QStringLiteral("DBEdit7")};
    if (o.condition >= 2) {
        if (is_blank(o.date)) return EntryFault{QStringLiteral("Nezadali jste datum."), QStringLiteral("DBEdit10")};
        if (!postal_date_ok(o.date)) return EntryFault{QStringLiteral("Chybně zadané datum."), QStringLiteral("DBEdit10")};
    }
    return std::nullopt;
}

QString condition_text(const PostalOrder& o) {
    switch (o.condition) {
    case 1: return QStringLiteral("do vlastních rukou");
    case 2: return QStringLiteral("vyplaťte dne ") + dotted(o.date);
    case 3: return QStringLiteral("vyplaťte dne ") + dotted(o.date) + QStringLiteral("\ndo vlastních rukou");
    default: return QStringLiteral("není");
    }
}

PostalTotals postal_totals(const QList<PostalOrder>& orders, const PostalRates& rates) {
    PostalTotals t;
    for (const PostalOrder& o : orders) {
        ++t.count;
        t.amounts += o.amount;
        t.postage += postage(o.condition, o.receipt, o.amount, rates);
    }
    return t;
}

} // namespace morvel::service
