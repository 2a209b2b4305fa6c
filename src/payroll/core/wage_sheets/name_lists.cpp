#include "payroll/core/wage_sheets/name_lists.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

enum NameListLayout { NWhole, NNumbered, NPlain, NBlock, NRate };

QString card_name(const NameListCard& c) { return c.surname.trimmed() + QStringLiteral("  ") + c.first_name.trimmed(); }

} // namespace

EmploymentMonth employment_month(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const int month = text.toInt(&ok);
    if (!ok || month < 0 || month > 12) return {false, std::nullopt};
    return {true, month};
}

bool employed_in_month(const std::optional<int>& month, int year, DateValue from, DateValue to) {
    if (!month) return true;
    const int key = year * 100 + *month;
    auto key_of = [](DateValue d) { return d.date().year() * 100 + d.date().month(); };
    if (!from.isNull() && key_of(from) > key) return false;
    if (!to.isNull() && key_of(to) < key) return false;
    return true;
}

std::vector<NameListCard> read_name_list_cards(store::Database& payroll, const OutputFilter& filter,
                                               const std::optional<int>& month, int year) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, Ulice, Bydliste, PSC, rc, narozen, pomer_od,"
                                       " pomer_do, Sazba_OT FROM Os_karty WHERE 1 = 1") +
                        filter.condition(QStringLiteral("Cislo"), params) + filter.order(QStringLiteral("Cislo"));
    std::vector<NameListCard> cards;
    store::Query q = payroll.query(sql, params);
    while (q.next()) {
        NameListCard c;
        c.number = q.value(0).toInt();
        c.surname = q.value(1).toString();
        c.first_name = q.value(2).toString();
        c.title = q.value(3).toString();
        c.street = q.value(4).toString();
        c.town = q.value(5).toString();
        c.postcode = q.value(6).toString();
        c.birth_number = q.value(7).toString();
        c.born = DateValue::fromIso(q.value(8).toString());
        c.from = DateValue::fromIso(q.value(9).toString());
        c.to = DateValue::fromIso(q.value(10).toString());
        c.personal_class_rate = q.value(11).toDouble();
        if (employed_in_month(month, year, c.from, c.to)) cards.push_back(c);
    }
    return cards;
}

QString name_list_default_title(NameList list) {
    switch (list) {
    case NameList::Employees: return QStringLiteral("J M E N N Ý     S E Z N A M");
    case NameList::Signatures: return QStringLiteral("Podpisová listina");
    case NameList::PersonalData: return QStringLiteral("Přehled osobních dat");
    case NameList::PersonalClassRates: return QStringLiteral("SAZBY  ZA  OSOBNÍ  TŘÍDU");
    }
    return {};
}

SheetForm name_list_form(NameList list, const NameListOptions& options) {
    SheetForm f;
    f.firm_frame = true;
    f.width = 190;
    f.font_size = 8.5;
    f.line_height = 4.6;
    f.footer = QStringLiteral("konec stránky: ");
    f.layouts.resize(NRate + 1);
    f.layouts[NWhole] = {{0, 190}};
    f.layouts[NNumbered] = {{0, 22, Qt::AlignRight}, {28, 95}, {125, 65}};
    f.layouts[NPlain] = {{0, 120}, {125, 65}};
    f.layouts[NBlock] = {{0, 35}, {35, 70, Qt::AlignLeft, true}, {108, 35}, {143, 47}};
    f.layouts[NRate] = {{0, 22, Qt::AlignRight}, {28, 110}, {140, 50, Qt::AlignRight}};
    const QString name_caption = QStringLiteral("p ř í j m e n í   -   j m é n o");
    switch (list) {
    case NameList::Employees:
        f.name = QStringLiteral("QuickRep1");
        f.title = QStringLiteral("jmenný seznam");
        break;
    case NameList::Signatures:
        f.name = QStringLiteral("QuickRep1");
        f.title = QStringLiteral("podpisová listina");
        f.line_height = 8;
        if (options.show_number)
            f.column_heading = {{NNumbered, {QStringLiteral("číslo")}},
                                {NNumbered, {QStringLiteral("pracovníka"), name_caption, QStringLiteral("p o d p i s")}}};
        else
            f.column_heading = {{NPlain, {name_caption, QStringLiteral("p o d p i s")}}};
        for (const QString& line : options.introduction)
            if (!line.trimmed().isEmpty()) {
                for (const QString& l : options.introduction) f.column_heading.push_back({NWhole, {l}});
                break;
            }
        break;
    case NameList::PersonalData:
        f.name = QStringLiteral("QuickRep1");
        f.title = QStringLiteral("přehled osobních dat");
        f.closing_line = true;
        break;
    case NameList::PersonalClassRates:
        f.name = QStringLiteral("QuickRep1");
        f.title = QStringLiteral("sazby za osobní třídu");
        f.closing_line = true;
        f.column_heading = {{NRate, {QStringLiteral("číslo")}},
                            {NRate, {QStringLiteral("pracovníka"), name_caption, QStringLiteral("sazba za osobní třídu")}}};
        break;
    }
    return f;
}

SheetLines name_list_lines(NameList list, const std::vector<NameListCard>& cards, const NameListOptions& options) {
    SheetLines lines(name_list_form(list, options));
    for (const NameListCard& c : cards) {
        switch (list) {
        case NameList::Employees: {
            QString name = card_name(c);
            if (options.show_end_month && !c.to.isNull())
                name += QStringLiteral("   *") + zero_pad(c.to.date().month(), 2) + QLatin1Char('*');
            if (options.show_number) lines.add(NNumbered, {QString::number(c.number), name});
            else lines.add(NPlain, {name});
            break;
        }
        case NameList::Signatures: {
            const QString name = c.surname.trimmed() + QStringLiteral("   ") + c.first_name.trimmed();
            const QString signature = QString(40, QLatin1Char('.'));
            if (options.show_number) lines.add(NNumbered, {QString::number(c.number), name, signature});
            else lines.add(NPlain, {name, signature});
            break;
        }
        case NameList::PersonalData: {
            QString name = card_name(c);
            if (!c.title.trimmed().isEmpty()) name += QStringLiteral(",  ") + c.title.trimmed();
            lines.add(NBlock, {QStringLiteral("číslo pracovníka:"), QString::number(c.number), QStringLiteral("pracovní poměr trval")});
            lines.add(NBlock, {QString(), name, QStringLiteral("OD"), c.from.toText()});
            lines.add(NBlock, {QString(), c.street, QStringLiteral("DO"), c.to.toText()});
            lines.add(NBlock, {QString(), c.town, QStringLiteral("datum narození:"), c.born.toText()});
            lines.add(NBlock, {QString(), c.postcode, QStringLiteral("rodné číslo:"), c.birth_number});
            lines.rule();
            break;
        }
        case NameList::PersonalClassRates:
            if (options.show_number && std::fabs(c.personal_class_rate) > 0.001)
                lines.add(NRate, {QString::number(c.number), card_name(c), format_grouped(c.personal_class_rate)});
            break;
        }
    }
    return lines;
}

} // namespace morvel::payroll
