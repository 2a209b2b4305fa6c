#pragma once
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_batch.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_run.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

namespace morvel::test {

// A 2025 payroll (not a leap year) surveyed for months 1-6. Employee 25 started on 15 March and
// has wages, notes, sickness and compensations; employee 26 left on 31 May; employee 27 has a
// gross-wage row but no pay-list row.
struct SurveyFirm {
    TempFolder temp;
    FirmFixture firm{temp, QStringLiteral("FIRMA25")};
    store::Database db{firm.payrollFolder()};
    QStringList sources;

    SurveyFirm() {
        payroll::create_missing_payroll_tables(db);
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc, narozen, pomer_od, pomer_do, tpd, PdovH2akt, PdovH4akt,"
                " Udaj_pro_ISP, Volit_3, AA0744, AA0085) VALUES"
                " (25, 'Novák', 'Jan', '800101/1234', '1980-01-01', '2025-03-15', NULL, 40, 250.5, 260,"
                "  '*10*SK*31234*0*1**12*3*1*1220*CZ0201*', 7, '12,5', ''),"
                " (26, 'Malá', 'Eva', '855101/1234', NULL, '2024-01-01', '2025-05-31', 20, 0, 0, '', 0, '', '2'),"
                " (27, 'Bez', 'Listiny', '800101/1234', NULL, NULL, NULL, 40, 0, 0, '', 0, '', '')");
        for (int m : {3, 4}) db.createTable(payroll::month_table_layout("Hrube", m));
        for (int m : {1, 3, 4, 5, 6}) db.createTable(payroll::month_table_layout("Listin", m));
        gross(3, 25, 1, 1, 0, 8, "");
        gross(3, 25, 4, 30, 2.5, 20, "Nemoc");
        gross(4, 25, 1, 2, 0, 4, "");
        gross(4, 25, 1, 3, 0, 6, "");
        gross(4, 25, 4, 31, 1, 0, "ošetřování");  // a small letter is no sickness row
        gross(4, 25, 4, 32, 3, 0, "Ostatní");
        gross(4, 27, 1, 1, 0, 5, "");
        pay(3, 25, 1, 1, 20000, "ST PLAT *25000*");
        pay(4, 25, 1, 1, 20000, "ST PLAT *26000*");
        pay(4, 25, 1, 2, 1500, "OS OH 1 a OS OH 3 *1500*");
        pay(4, 25, 1, 5, 3000, "ST PLAT");  // no amount: changes nothing
        pay(4, 25, 10, 7, 500, "");
        pay(4, 25, 7, 20, 4500, "");
        pay(4, 25, 8, 21, 1500, "");
        pay(4, 25, 52, 0, 100.5, "");
        pay(5, 25, 52, 0, 101.5, "");
        pay(5, 25, 53, 0, 1000, "");
        pay(5, 25, 82, 0, 333.6, "");
        pay(3, 26, 1, 1, 10000, "");
        pay(3, 26, 54, 0, 7.5, "");
        pay(4, 26, 54, 0, 1.25, "");
        pay(4, 26, 54, 0, 1.25, "");
        compensation(25, 3, 0, 1.5, 1234.5, "2:30", "1:00", "0:15");
        compensation(25, 4, 0, 1.0, 100.25, "0:45", "0:00", "0:00");
        compensation(25, 7, 0, 5, 999, "9:00", "9:00", "9:00");  // after the period
        compensation(25, 4, 1, 5, 999, "9:00", "9:00", "9:00");  // another kind

        for (const service::IspItem& item : service::isp_items()) sources << (item.editable ? QStringLiteral("X") : item.source);
        sources[0] = "6";
        sources[1] = "12345678/123456";
        sources[15] = "HR01";
        sources[16] = "hr02+03 ";
        sources[20] = "KARTA";
        sources[21] = "karta";
        sources[22] = "VOL3";
        sources[23] = "STALY";
        sources[24] = "OSOH3";
        sources[25] = "OSOH1";
        sources[27] = "VOL3";
        sources[29] = "VL01+05-07";
        sources[30] = "VL01-01";
        sources[60] = "VL05";
        sources[63] = "VL20";
    }

    void gross(int month, int employee, int module, int column, double days, double hours, const char* text) {
        db.exec(QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Dny_neod, Hod_neod, Text)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)").arg(payroll::month_table_name("Hrube", month)),
                {month, employee, module, column, days, hours, QString::fromUtf8(text)});
    }
    void pay(int month, int employee, int module, int column, double value, const char* note) {
        db.exec(QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka)"
                        " VALUES (?, ?, ?, ?, ?, ?)").arg(payroll::month_table_name("Listin", month)),
                {month, employee, module, column, value, QString::fromUtf8(note)});
    }
    void compensation(int employee, int month, int kind, double days, double total, const char* a, const char* b,
                      const char* c) {
        db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Typ_nahrady, Dnu_pracovnich, Celkova_nahrada, Fond_A,"
                " Fond_B, Fond_C) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {employee, month, kind, days, total, a, b, c});
    }

    service::IspRunInput input() const {
        service::IspRunInput in;
        in.payroll_folder = firm.payrollFolder();
        in.year = 2025;
        in.sources = sources;
        in.unit_code = "U-7";
        return in;
    }
    QVariantHash record_of(int employee) {
        for (const QVariantHash& r : service::isp_records(firm.payrollFolder(), false))
            if (r.value("U3").toInt() == employee) return r;
        return {};
    }
};

} // namespace morvel::test
