/*
 * Defines the fields and indexes of the survey table, with the list of its text item codes. The
 * layout draws its last fields from that list, so a code added there becomes a column too. The
 * name is a parameter because the run first creates the same structure under a work name.
 */
#include "service/core/salary_survey/isp_table.h"

namespace morvel::service {

const QStringList& isp_text_item_codes() {
    static const QStringList codes{QStringLiteral("AA0750"), QStringLiteral("AA0085"), QStringLiteral("AA0568"),
                                   QStringLiteral("AA1598"), QStringLiteral("AA1597"), QStringLiteral("AA1596"),
                                   QStringLiteral("AA1595"), QStringLiteral("AA1587"), QStringLiteral("AA1586"),
                                   QStringLiteral("AA0745"), QStringLiteral("AA1591"), QStringLiteral("AA1592"),
                                   QStringLiteral("AA1593"), QStringLiteral("AA1594"), QStringLiteral("AA0749"),
                                   QStringLiteral("AA0603"), QStringLiteral("AA0744")};
    return codes;
}

store::TableDef isp_table_layout(const QString& name) {
    store::TableBuilder b(name);
    // The order of the calls is the order of the fields: U3 and Jmeno come ahead of U1, and U1 to
    // U61 each occur once.
    b.autoInc(QStringLiteral("Pocitadlo")).integer(QStringLiteral("U3")).text(QStringLiteral("Jmeno"), 30);
    b.integer(QStringLiteral("U1")).integer(QStringLiteral("U2")).integer(QStringLiteral("U4")).integer(QStringLiteral("U5"));
    b.text(QStringLiteral("U6"), 1).text(QStringLiteral("U7"), 3).text(QStringLiteral("U8"), 10);
    b.integer(QStringLiteral("U9")).integer(QStringLiteral("U10")).integer(QStringLiteral("U11"));
    // The loops name the fields from their number: U12 to U19 are number fields, U20 to U52
    // integers, and U53 is a number field again between integers.
    for (int u = 12; u <= 19; ++u) b.number(QStringLiteral("U%1").arg(u));
    for (int u = 20; u <= 52; ++u) b.integer(QStringLiteral("U%1").arg(u));
    b.number(QStringLiteral("U53"));
    for (int u = 54; u <= 60; ++u) b.integer(QStringLiteral("U%1").arg(u));
    b.text(QStringLiteral("U61"), 6);
    for (const QString& code : isp_text_item_codes()) b.text(code, 20);
    b.primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")});
    b.index(QStringLiteral("By_cislo"), {QStringLiteral("U3"), QStringLiteral("Jmeno")});
    b.index(QStringLiteral("By_jmeno"), {QStringLiteral("Jmeno"), QStringLiteral("U3")});
    return b.build();
}

} // namespace morvel::service
