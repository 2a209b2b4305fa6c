#pragma once
// A payroll folder with the monthly report's tables and one registered employee, for the tests of
// the attributes, the registration file and their windows.
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/queries/employee_queries.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/table_upgrade/jmhz_tables.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"

#include <QDate>
#include <QFile>

namespace morvel::test {

struct JmhzPayroll {
    JmhzPayroll() {
        payroll.createTable(payroll::payroll_table(QStringLiteral("Os_karty")).layout());
        payroll.addField(QStringLiteral("Os_karty"), {QStringLiteral("ZNACKA"), store::FieldType::Logical, 0});  // as upgraded
        payroll.createTable(payroll::payroll_table(QStringLiteral("Zdr_poj")).layout());
        payroll::ensure_insurer_code_column(payroll);
        for (const store::TableDef& def : {table_upgrade::jmhz_attributes_table_def(), table_upgrade::jmhz_registrations_table_def(),
                                           table_upgrade::jmhz_employees_table_def(), table_upgrade::jmhz_found_values_table_def()})
            payroll.createTable(def);
        payroll.insert(QStringLiteral("Zdr_poj"), {{"Cislo", 1}, {"Nazev", "VZP"}, {"Kod_zp", "111"}});
        QFile::copy(shipped_data(QStringLiteral("sablony/atributy.db")), templates + QStringLiteral("/atributy.db"));
        QFile::setPermissions(templates + QStringLiteral("/atributy.db"), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Jan Novák, who has everything a registration of a new employment asks for.
    void registered_employee(int number = 1) {
        card(number, {{"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"Titul", "Ing."}, {"rc", "850101/1234"},
                      {"narozen", QDate(1985, 1, 1)}, {"Prijmeni_puvodni", "Novák"}, {"Misto_narozeni", "Tábor"},
                      {"Ulice", "Polní 12"}, {"Bydliste", "Tábor"}, {"PSC", "390 01"}, {"CSSZ102", "M"},
                      {"CSSZ105", "CZ"}, {"CSSZ111", "0"}, {"pomer_od", QDate(2026, 4, 1)},
                      {"Cssz_druh_cinnosti", "1"}, {"Zam_maleho_rozsahu", false}, {"Cislo_zdrav_poj", 1}});
        for (const auto& [id, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"10051", "1234567895"}, {"10091", "M"}, {"10234", "6121"}, {"10248", "H"}, {"10249", "1"},
                 {"10255", "1"}, {"10238", "A"}, {"10527", "Tábor, farma"}, {"10528", "Tábor"}, {"10529", "552046"}})
            payroll::set_employee_attribute(payroll, number, QString::fromLatin1(id), QString::fromUtf8(value));
    }
    void card(int number, const QVariantHash& fields) {
        QVariantHash row = fields;
        row.insert(QStringLiteral("Cislo"), number);
        payroll.insert(QStringLiteral("Os_karty"), row);
    }

    TempFolder temp;
    QString payroll_folder = temp.mkdir(QStringLiteral("Mzdy"));
    QString templates = temp.mkdir(QStringLiteral("sablony"));
    QString outputs = temp.mkdir(QStringLiteral("vystupy"));
    store::Database payroll{payroll_folder};
};

} // namespace morvel::test
