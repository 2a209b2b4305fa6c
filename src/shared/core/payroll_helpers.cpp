#include "shared/core/payroll_helpers.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/text_format.h"

namespace morvel {

QString wage_item_name(int group) {
    static const char* names[14] = {"hrubé mzdy",     "hrubé mzdy celkem",  "naturální mzda", "sociální dávky",
                                    "jiné dávky a náhrady", "příjem celkem", "sociální pojištění",
                                    "zdravotní pojištění", "daň",           "srážky",         "příspěvek OS",
                                    "srážky celkem",  "záloha",             "k výplatě"};
    if (group < 1 || group > 14) return QStringLiteral("neznámý modul");
    return QString::fromUtf8(names[group - 1]);
}

int disability_class_of_amount(int amount) {
    if (amount == full_disability_credit + ztpp_disability_credit) return 4;
    if (amount == ztpp_disability_credit) return 3;
    if (amount == full_disability_credit) return 2;
    if (amount == partial_disability_credit) return 1;
    if (amount == 0) return 0;
    return -1;
}

QString employee_birth_number(store::Database& payroll, int employee) {
    const QVariant rc = payroll.scalar(QStringLiteral("SELECT rc FROM os_karty WHERE cislo = ?"), {employee});
    return rc.isNull() ? QString() : rc.toString();
}

bool employee_health_insurer(store::Database& payroll, int insurer, HealthInsurer& found) {
    found = {};
    store::Query q = payroll.query(QStringLiteral("SELECT kod_zp, nazev FROM zdr_poj WHERE cislo = ?"), {insurer});
    if (!q.next()) return false;
    found.code = q.value(0).toString();
    found.name = q.value(1).toString();
    return true;
}

double employee_share_from_line(const QString& line) {
    if (!line.contains(QStringLiteral("(od pracovníka"))) return 0;
    return parse_amount(line.mid(24, 15)) + parse_amount(line.mid(67, 15));
}

void set_all_marks(store::Database& payroll, bool state) {
    payroll.exec(QStringLiteral("UPDATE os_karty SET znacka = ?"), {state});
}

} // namespace morvel
