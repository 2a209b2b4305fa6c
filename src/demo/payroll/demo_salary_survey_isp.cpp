/*
 * Prepares the ISP salary survey in three parts: a source for each survey item, the employer's
 * items, and one shared set of values for the cards. An existing ISP_1.txt stops all three, cards
 * included. The last part only updates rows, so the cards must be there first.
 */
#include "demo/payroll/demo_salary_survey_isp.h"

#include "demo/ledger/demo_addresses.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_card_values.h"
#include "service/core/salary_survey/isp_employer.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_text_file.h"

#include <QFileInfo>

namespace morvel::demo {

void fill_demo_salary_survey_isp(store::Database& payroll) {
    const QString folder = payroll.folder();
    if (QFileInfo::exists(service::isp_file_path(folder, QStringLiteral("ISP_1.txt")))) return;
    QStringList sources;
    // Editable items start as X and the rest keep their built-in source. The assignments below
    // replace entries by zero-based position, so sources[16] is the seventeenth item and the list
    // needs at least 31.
    for (const service::IspItem& item : service::isp_items()) sources << (item.editable ? QStringLiteral("X") : item.source);
    const QString ico = QString::fromLatin1(demo_firm_address().ico);
    sources[0] = QStringLiteral("1");
    sources[1] = ico + QLatin1Char('/') + ico;
    sources[16] = QStringLiteral("HR01");    // unworked hours with compensation: the hourly wage's
    sources[20] = sources[21] = sources[22] = QStringLiteral("KARTA");
    sources[23] = QStringLiteral("STALY");
    // Columns 1 and 2 are the hourly wage and the column prepare_demo_net_pay assigns to the
    // salary; moving either one means changing these sources.
    sources[29] = QStringLiteral("VL01+02");  // the hourly wage and the salary
    sources[30] = QStringLiteral("VL02");
    service::write_isp_sources(folder, sources);

    service::IspEmployer e;
    e.legal_form = QStringLiteral("331");
    e.nuts = QStringLiteral("CZ0521");
    e.budgeted = QStringLiteral("10");
    e.salary_funds = QStringLiteral("4200000");
    e.average_count = QStringLiteral("9,5");
    e.registered_count = QStringLiteral("10");
    e.salaries = QStringLiteral("4000000");
    e.extra_budget = QStringLiteral("0");
    e.submitter = QString::fromUtf8(demo_firm_address().name);
    e.author = QStringLiteral("Alena Mzdová");
    e.phone = QStringLiteral("495000111");
    e.mail = QStringLiteral("mzdy@example.cz");
    e.agreement = 0;
    service::write_isp_employer(folder, e);

    // Education, state, occupation, state administration, legal relation, -, class, grade,
    // tariff, job position, district of work.
    const QString values = service::isp_card_field({QStringLiteral("10"), QStringLiteral("CZ"), QStringLiteral("31234"),
                                                    QStringLiteral("0"), QStringLiteral("1"), QString(), QStringLiteral("9"),
                                                    QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1220"),
                                                    QStringLiteral("CZ0521")});
    // COALESCE makes NULL count as empty, so both kinds of blank card are filled and values
    // already entered stay.
    payroll.exec(QStringLiteral("UPDATE Os_karty SET Udaj_pro_ISP = ? WHERE COALESCE(Udaj_pro_ISP, '') = ''"), {values});
}

} // namespace morvel::demo
