#include "service/core/ledger_files/departmental_statement.h"

#include "ledger/core/parameter_statements/statement_diskette.h"
#include "platform/code_page.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/ledger_files/oem_letters.h"
#include "shared/core/action_error.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace morvel::service {

namespace {

bool digit_or_star(QChar c) { return c.isDigit() || c == u'*'; }

bool rule_line_ok(const QString& l) {
    if (l.size() < 24) return false;
    if (!l[0].isDigit() || !digit_or_star(l[1]) || !digit_or_star(l[2]) || l[3] != u'/') return false;
    for (int i : {4, 5, 6, 8, 9, 11, 12, 13})
        if (!digit_or_star(l[i])) return false;
    if (l[7] != u'-' || l[10] != u' ' || l[14] != u':') return false;
    for (int i : {15, 16, 17, 18, 20, 21, 22, 23})
        if (!l[i].isDigit()) return false;
    return true;
}

QString key_of(int su, int au, int centre, int output) {
    return zero_pad(su, 3) + u'/' + zero_pad(au, 3) + u'-' + zero_pad(centre, 2) + u' ' + zero_pad(output, 3);
}

} // namespace

QList<DepartmentalRule> departmental_rules(const QStringList& lines, QStringList* faults) {
    QList<DepartmentalRule> rules;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty()) continue;
        if (!rule_line_ok(line)) {
            if (faults) *faults << QStringLiteral("řádek %1:   %2").arg(i + 1).arg(line);
            continue;
        }
        rules.append({line.left(14), line.mid(15, 2), line.mid(17, 2), line.mid(20, 4)});
    }
    return rules;
}

std::optional<DepartmentalRule> departmental_rule_for(const QList<DepartmentalRule>& rules, const QString& key) {
    for (const DepartmentalRule& r : rules) {
        bool match = r.key.size() == key.size();
        for (int i = 0; match && i < key.size(); ++i) match = r.key[i] == u'*' || r.key[i] == key[i];
        if (match) return r;
    }
    return std::nullopt;
}

double round_departmental(double a, DepartmentalRounding rounding) {
    const auto whole = [](double x) { return round_decimal(x, 0, DecimalRounding::HalfEven); };
    switch (rounding) {
    case DepartmentalRounding::None: return a;
    case DepartmentalRounding::Crowns: return whole(a);
    case DepartmentalRounding::Thousands: return whole(a / 1000);
    case DepartmentalRounding::ThousandsOneDecimal: return whole(a / 100) / 10;
    case DepartmentalRounding::ThousandsTwoDecimals: return whole(a / 10) / 100;
    }
    return a;
}

QString departmental_record(const DepartmentalRequest& r, int su, const DepartmentalRule& rule, double amount) {
    const bool cost = su >= 500 && su <= 599;
    const QString hundredths =
        fixed_decimal_text(round_decimal(std::fabs(amount) * 100, 0, DecimalRounding::HalfEven), 0).rightJustified(13, u'0');
    return ledger::ico8(r.ico) + spaces(6) + QStringLiteral("N ") + zero_pad(days_in_month(r.month, r.year), 2) +
           zero_pad(r.month, 2) + (cost ? QStringLiteral("7782") : QStringLiteral("7781")) + zero_pad(su, 3) + u'1' +
           rule.oddil + rule.paragraf + rule.polozka + spaces(2) + (cost ? QStringLiteral("A     ") : spaces(6)) +
           (amount < 0 ? u'-' : u'+') + hundredths + spaces(17);
}

DepartmentalRecords departmental_records(store::Database& db, const QList<DepartmentalRule>& rules,
                                         const DepartmentalRequest& r) {
    DepartmentalRecords out;
    if (r.centres.isEmpty()) return out;
    QStringList centre_terms;
    QVariantList params{r.year, r.month};
    for (const int centre : r.centres) {
        centre_terms << QStringLiteral("St = ?");
        params << centre;
    }
    store::Query q = db.query(
        QStringLiteral("SELECT Su, Au, St, Vykon, TOTAL(Kcs_MD), TOTAL(Kcs_Dal) FROM Uctovano WHERE Su >= 501 AND "
                       "Su <= 699 AND Rok_zuctovani = ? AND Mesic_zuctovani <= ? AND (%1) GROUP BY Su, Au, St, Vykon "
                       "ORDER BY Su, Au, St, Vykon")
            .arg(centre_terms.join(QStringLiteral(" OR "))),
        params);
    while (q.next()) {
        int su = q.value(0).toInt();
        if (su == 599 || su == 699) su = 549;
        const double debit = q.value(4).toDouble(), credit = q.value(5).toDouble();
        const double amount = su >= 500 && su <= 599 ? debit - credit : credit - debit;
        if (std::fabs(amount) <= 0.001) continue;
        const QString key = key_of(su, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt());
        const std::optional<DepartmentalRule> rule = departmental_rule_for(rules, key);
        if (!rule) {
            out.missing << QStringLiteral("Nebyl nalezen kód: ") + key;
            continue;
        }
        const double rounded = round_departmental(amount, r.rounding);
        if (std::fabs(rounded) > 0.001) out.records << departmental_record(r, su, *rule, rounded);
    }
    return out;
}

QString append_departmental_records(const QString& folder, const QString& ico, const QStringList& records,
                                    bool* appended) {
    if (appended) *appended = false;
    QString name;
    try {
        name = ledger::muzo_file_name(ico);
    } catch (const ActionError& refused) {
        return refused.message();
    }
    const QString path = resolve_path(QDir(folder).filePath(name));
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Na disketě není soubor s údaji o rozvaze a výsledovce MÚZO,\nsoubor proto nelze nahrát.\n\n"
                              "Soubor vytvoříte v účetnictví při sestavení rozvahy a výsledovky.");
    QStringList lines;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        const QByteArray code = line.mid(20, 4);
        if (code == "7781" || code == "7782")
            return QStringLiteral("Soubor na disketě už obsahuje údaje rezortního výkazu.\nOpakované nahrání není možné.");
        lines << from_code_page(line, CodePage::Windows1250);
    }
    file.close();
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    write_text_file(path, lines + records, false);
    if (appended) *appended = true;
    return QStringLiteral("Soubor je nahraný na disketě.");
}

} // namespace morvel::service
