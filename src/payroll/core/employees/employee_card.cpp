#include "payroll/core/employees/employee_card.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/employees/identity_carry.h"
#include "payroll/core/tables/table_rows.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {

const QString cards = QStringLiteral("Os_karty");

} // namespace

CardIdentity identity_of(const CardValues& card) {
    return CardIdentity{card.value(QStringLiteral("Cislo")).toInt(), card.value(QStringLiteral("Prijmeni")).toString(),
                        card.value(QStringLiteral("Jmeno")).toString(), card.value(QStringLiteral("Titul")).toString()};
}

CardValues read_card(store::Database& payroll, qint64 id) {
    return read_row(payroll, cards, id);
}

CardValues new_card_values(const StatutoryParameters& statutory) {
    return CardValues{
        {QStringLiteral("Pocitadlo"), 0},          {QStringLiteral("Clenstvi_OS"), false},
        {QStringLiteral("Zamestnanec"), true},     {QStringLiteral("Duchodce"), false},
        {QStringLiteral("Student"), false},        {QStringLiteral("tpd"), 40},
        {QStringLiteral("Vyplatni_misto"), 1},     {QStringLiteral("Jake_socialni"), 1},
        {QStringLiteral("Jake_zdravotni"), 1},     {QStringLiteral("Jaka_dan"), 1},
        {QStringLiteral("Odp_poplatnik"), statutory.taxpayer_credit},
        {QStringLiteral("Osamela_osoba"), false},  {QStringLiteral("Cssz_druh_cinnosti"), QStringLiteral("1")},
        {QStringLiteral("CSSZ102"), QStringLiteral("0")}, {QStringLiteral("CSSZ111"), QStringLiteral("0")},
        {QStringLiteral("Id_rpd"), 0},             {QStringLiteral("Id_rpd_min"), 0},
    };
}

bool employee_number_taken(store::Database& payroll, int number) {
    return payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Os_karty WHERE Cislo = ?"), {number}).toInt() > 0;
}

QString number_taken_text(int number) {
    return QStringLiteral("Pracovník číslo %1 už existuje - hodnoty nelze zapsat.").arg(number);
}

qint64 save_card(store::Database& payroll, const CardValues& card, const CardIdentity& shown) {
    const CardIdentity entered = identity_of(card);
    if (entered.number != shown.number && employee_number_taken(payroll, entered.number))
        throw ActionError(number_taken_text(entered.number));
    const qint64 id = card.value(QStringLiteral("Pocitadlo")).toLongLong();
    if (id == 0) {
        CardValues values = card;
        values.remove(QStringLiteral("Pocitadlo"));
        qint64 stored = 0;
        payroll.transaction([&] { stored = payroll.insert(cards, values); }, {cards});
        return stored;
    }
    if (shown.number == 0 || entered == shown) {
        payroll.transaction([&] { update_row(payroll, cards, id, card); }, {cards});
        return id;
    }
    carry_identity(payroll, shown, entered, [&](store::Database& folder) { update_row(folder, cards, id, card); });
    return id;
}

} // namespace morvel::payroll
