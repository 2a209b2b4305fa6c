#include "livestock/core/registers/pig_register.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/registers/cattle_register.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/report/output_file.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/action_error.h"
#include "shared/core/file_names.h"
#include "shared/core/text_format.h"

#include <QDir>

#include <cmath>

namespace morvel::livestock {

namespace {

QString pig_two(int n) { return zero_pad(n, 2); }

QString key_of(const QString& holding, int month, int kind, int code, const QString& partner) {
    return holding + pig_two(month) + QString::number(kind) + pig_two(code) + partner;
}

// A count or stock in five digits; false when it cannot be held there.
bool five_digits(int n, QString& out) {
    if (n < 0 || n > 99999) return false;
    out = zero_pad(n, 5);
    return true;
}

} // namespace

PigReportChoice check_pig_report(const PigReportInput& in) {
    PigReportChoice c;
    auto fail = [&c](const char* text, const char* field) {
        c.fault = QString::fromUtf8(text);
        c.field = QString::fromLatin1(field);
        return c;
    };
    c.month_from = in.month_from.trimmed().toInt();
    c.month_to = in.month_to.trimmed().toInt();
    c.category_from = in.category_from.trimmed().toInt();
    c.category_to = in.category_to.trimmed().toInt();
    c.sows = in.sows.trimmed().toInt();
    for (const QString& m : in.movements)
        if (!m.trimmed().isEmpty()) c.movements << m.trimmed().toInt();
    if (c.month_to < c.month_from) return fail("Interval pro zpracování je chybně zadaný.", "Edit1");
    if (in.category_from.trimmed().isEmpty()) return fail("Nezadali jste dolní interval pro kategorii zvířat.", "Edit3");
    if (in.category_to.trimmed().isEmpty()) return fail("Nezadali jste horní interval pro kategorii zvířat.", "Edit4");
    if (c.category_to < c.category_from) return fail("Nestandardní zadání intervalu u kategorie.", "Edit3");
    if (in.sows.trimmed().isEmpty()) return fail("Nezadali jste číslo kategorie pro prasnice.", "Edit5");
    if (c.sows < c.category_from || c.sows > c.category_to)
        return fail("Prasnice nejsou v intervalu pro sledování v ÚE.", "Edit5");
    if (in.folder.trimmed().isEmpty()) return fail("Není zadaná cesta pro uložení textového souboru.", "Edit6");
    if (!in.folder_exists) {
        c.fault = QStringLiteral("Adresář \"%1\" neexistuje.").arg(in.folder.trimmed());
        c.field = QStringLiteral("Edit6");
    }
    return c;
}

QString pig_holding_digits(double stable_register_number) {
    return register_digits(stable_register_number, 8).left(8);
}

QString pig_partner_digits(double partner) {
    if (std::fabs(partner) <= 0.001) return QStringLiteral("00000000");
    return (register_digits(partner, 0) + QStringLiteral("00000000")).left(8);
}

PigRegisterList pig_register_list(store::Database& db, const LivestockCodeLists& lists, const PigReportChoice& c) {
    PigRegisterList list;
    const auto add = [&](int month, int kind, int code, const QString& partner, int stable, int count) {
        list[key_of(pig_holding_digits(lists.stable_register_number(stable)), month, kind, code, partner)] += count;
    };
    const auto always = [&c](int movement) { return c.movements.contains(movement); };
    store::Query items = db.query(QStringLiteral("SELECT * FROM %1 WHERE Kategorie >= ? AND Kategorie <= ? ORDER BY Pocitadlo")
                                      .arg(item_records_table),
                                  {c.category_from, c.category_to});
    while (items.next()) {
        const store::Record r = items.record();
        const int stable = r.integer(QStringLiteral("Staj"));
        const int in_month = r.integer(QStringLiteral("mesic_zuctovani_zar")),
                  out_month = r.integer(QStringLiteral("mesic_zuctovani_vyr"));
        const int in_move = r.integer(QStringLiteral("Pohyb_zar")), out_move = r.integer(QStringLiteral("Pohyb_vyr"));
        const double from = r.number(QStringLiteral("odkud")), to = r.number(QStringLiteral("kam"));
        if (in_month >= c.month_from && in_month <= c.month_to && in_move != 0 && (std::fabs(from) > 0.001 || always(in_move)))
            add(in_month, PigEvent, lists.register_event(in_move), pig_partner_digits(from), stable, 1);
        if (out_month >= c.month_from && out_month <= c.month_to && out_move != 0 && (std::fabs(to) > 0.001 || always(out_move)))
            add(out_month, PigEvent, lists.register_event(out_move), pig_partner_digits(to), stable, 1);
        if (in_month < c.month_from && (out_month == 0 || out_month >= c.month_from))
            add(0, OpeningStock, 0, QStringLiteral("00000000"), stable, 1);
        if (r.integer(QStringLiteral("Kategorie")) == c.sows)
            for (int m = c.month_from; m <= c.month_to; ++m)
                if (in_month <= m && (out_month == 0 || out_month > m))
                    add(m, SowsAtMonthEnd, 0, QStringLiteral("00000000"), stable, 1);
    }
    store::Query groups = db.query(
        QStringLiteral("SELECT * FROM %1 WHERE Kategorie >= ? AND Kategorie <= ? AND mesic_zuctovani >= ? AND mesic_zuctovani <= ? "
                       "ORDER BY Pocitadlo")
            .arg(group_records_table),
        {c.category_from, c.category_to, c.month_from, c.month_to});
    while (groups.next()) {
        const store::Record r = groups.record();
        const int movement = r.integer(QStringLiteral("Pohyb"));
        const double partner = r.number(QStringLiteral("odkud_kam"));
        if (std::fabs(partner) <= 0.01 && !always(movement)) continue;
        const int pieces = r.integer(QStringLiteral("Ksp"));
        add(r.integer(QStringLiteral("mesic_zuctovani")), PigEvent, lists.register_event(movement), pig_partner_digits(partner),
            r.integer(QStringLiteral("Staj")), movement > 49 ? -pieces : pieces);
    }
    // Sows kept as a group count by their stock at each month's end, as item-record sows do.
    for (int m = c.month_from; m <= c.month_to; ++m) {
        store::Query sows = db.query(
            QStringLiteral("SELECT Staj, SUM(Ksp) AS SQL_Ksp FROM %1 WHERE Kategorie = ? AND (mesic_zuctovani IS NULL OR "
                           "mesic_zuctovani <= ?) GROUP BY Staj ORDER BY Staj")
                .arg(group_records_table),
            {c.sows, m});
        while (sows.next()) {
            const int count = sows.value(1).toInt();
            if (count != 0) add(m, SowsAtMonthEnd, 0, QStringLiteral("00000000"), sows.value(0).toInt(), count);
        }
    }
    store::Query opening = db.query(
        QStringLiteral("SELECT Kategorie, Staj, SUM(Ksp) AS SQL_Ksp FROM %1 WHERE (mesic_zuctovani IS NULL OR mesic_zuctovani < ?) "
                       "AND Kategorie >= ? AND Kategorie <= ? GROUP BY Kategorie, Staj ORDER BY Kategorie, Staj")
            .arg(group_records_table),
        {c.month_from, c.category_from, c.category_to});
    while (opening.next()) {
        const store::Record r = opening.record();
        add(0, OpeningStock, 0, QStringLiteral("00000000"), r.integer(QStringLiteral("Staj")), r.integer(QStringLiteral("SQL_Ksp")));
    }
    return list;
}

QString pig_register_file_name(const QString& code, int month_to, int year) {
    return checked_file_name(code + pig_two(month_to) + pig_two(year % 100) + QStringLiteral(".txt"),
                             QStringLiteral("Kód hospodářství"));
}

QList<PigRegisterFile> pig_register_files(store::Database& db, const PigRegisterList& list, int year) {
    // The first stable of each holding with a four-character code names its file.
    QMap<QString, QString> codes;
    store::Query stables = db.query(QStringLiteral("SELECT Cislo_UE, Cislo_UE_prasata FROM %1 ORDER BY Pocitadlo").arg(stables_table));
    while (stables.next()) {
        const store::Record r = stables.record();
        const QString code = r.text(QStringLiteral("Cislo_UE_prasata"));
        const QString holding = register_digits(std::floor(r.number(QStringLiteral("Cislo_UE")) / 100 + 1e-6), 8);
        if (code.size() == 4 && !codes.contains(holding)) codes.insert(holding, code);
    }
    QList<PigRegisterFile> files;
    const QString yyyy = QString::number(year);
    const QStringList keys = list.keys();
    int running = 0;
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        const QString holding = key.left(8), month = key.mid(8, 2), code = key.mid(11, 2), partner = key.mid(13, 8);
        const int kind = key.mid(10, 1).toInt(), count = list.value(key);
        const bool first = i == 0 || keys[i - 1].left(8) != holding;
        const bool last = i + 1 == keys.size() || keys[i + 1].left(8) != holding;
        if (first) {
            PigRegisterFile f;
            f.holding = holding;
            f.code = codes.value(holding);
            files << f;
            running = kind == OpeningStock ? count : 0;
        }
        PigRegisterFile& f = files.last();
        const auto sows_line = [&](const QString& m, int sows) {
            QString n;
            if (!five_digits(sows, n)) f.fault = QStringLiteral("Počet prasnic %1 nelze uvést v hlášení.").arg(sows);
            f.lines << holding + QStringLiteral("00") + m + yyyy + QStringLiteral("09") + QStringLiteral("00000") +
                           QStringLiteral("00000000") + QStringLiteral("000") + QStringLiteral("00000") + n;
        };
        if (kind == PigEvent) {
            const int before = running;
            running += code.toInt() <= 30 ? count : -count;
            QString c, b, a;
            if (!five_digits(count, c) || !five_digits(before, b) || !five_digits(running, a))
                f.fault = QStringLiteral("Hospodářství %1, měsíc %2: počet zvířat %3 nebo stav %4 nelze uvést v hlášení.")
                              .arg(holding, month)
                              .arg(count)
                              .arg(running);
            f.lines << holding + QStringLiteral("00") + month + yyyy + code + c + partner + QStringLiteral("000") + b + a;
        } else if (kind == SowsAtMonthEnd) {
            sows_line(month, count);
        }
        if (kind != SowsAtMonthEnd &&
            (last || (month != QStringLiteral("00") && keys[i + 1].mid(8, 2) != month)))
            sows_line(month, 0);
    }
    return files;
}

PigWriteResult write_pig_register_files(const QString& livestock_folder, const QString& folder,
                                        const QList<PigRegisterFile>& files, int month_to, int year, const QDate& today) {
    PigWriteResult result;
    const QString archive = QDir(livestock_folder).filePath(pig_archive_folder + QLatin1Char('/') + pig_two(today.day()) +
                                                            pig_two(today.month()) + pig_two(today.year() % 100));
    for (const PigRegisterFile& f : files) {
        // Without its code the file's name would be another holding's too, so it is not written.
        if (f.code.isEmpty()) {
            result.refused << QStringLiteral("Nebyla nelezena stáj ÚE prasata: %1.").arg(f.holding);
            continue;
        }
        if (!f.fault.isEmpty()) {
            result.refused << f.fault;
            continue;
        }
        QByteArray bytes;
        for (const QString& line : f.lines) bytes += line.toLatin1() + "\r\n";
        QString name;
        try {
            name = pig_register_file_name(f.code, month_to, year);
        } catch (const ActionError& refused) {
            result.refused << refused.message();
            continue;
        }
        const QString path = QDir(folder).filePath(name);
        report::save_file(path, bytes);
        result.written << path;
        try {
            if (!make_private_folder(archive)) throw FileError(archive);
            report::save_file(QDir(archive).filePath(name), bytes);
        } catch (const FileError&) {
            result.failed_copies << name;
        }
    }
    return result;
}

} // namespace morvel::livestock
