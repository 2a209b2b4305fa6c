#include "service/core/payroll_utilities/card_survey_values.h"

#include "platform/store/database.h"
#include "service/core/salary_survey/isp_card_values.h"
#include "service/core/salary_survey/isp_table.h"
#include "shared/core/action_error.h"

namespace morvel::service {

CardSurveyValues read_card_survey_values(store::Database& payroll, qint64 id) {
    CardSurveyValues out;
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Os_karty WHERE Pocitadlo = ?"), {id});
    const bool found = q.next();
    out.values = isp_card_values_shown(found ? q.value(QStringLiteral("Udaj_pro_ISP")).toString() : QString());
    for (const QString& code : isp_text_item_codes()) out.items[code] = found ? q.value(code).toString() : QString();
    return out;
}

void save_card_survey_values(store::Database& payroll, qint64 id, const CardSurveyValues& values) {
    QStringList sets{QStringLiteral("Udaj_pro_ISP = ?")};
    QVariantList params{isp_card_field(values.values)};
    for (const QString& code : isp_text_item_codes()) {
        sets << code + QStringLiteral(" = ?");
        params << values.items.value(code);
    }
    params << id;
    const int changed =
        payroll.exec(QStringLiteral("UPDATE Os_karty SET %1 WHERE Pocitadlo = ?").arg(sets.join(QStringLiteral(", "))), params);
    if (changed == 0)
        throw ActionError(QStringLiteral("Osobní karta již v souboru není (mezitím ji někdo smazal) - nic nebylo uloženo."));
}

} // namespace morvel::service
