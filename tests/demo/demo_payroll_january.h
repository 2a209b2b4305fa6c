#pragma once
#include "demo/demo_firm.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <memory>

namespace morvel::test {

// The demonstration firm founded in an install root of its own, with January's pay computed as the
// clerk does it first; `computed` tells whether both went through.
struct DemoPayrollJanuary {
    DemoPayrollJanuary() {
        temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
        if (!demo::zaloz_demo(temp.file("root")).isEmpty()) return;
        folder = temp.file("root/data/DEMO26/Mzdy");
        payroll = std::make_unique<store::Database>(folder);
        request.year = 2026;
        request.month = 1;
        request.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(folder));
        request.statutory = payroll::read_statutory_parameters(folder, 2026, request.settings.employer_social_rate);
        computed = payroll::compute_net_pay(*payroll, request).outcome == payroll::NetPayResult::Outcome::Done;
    }
    // The sum of the January pay list's rows that pass `where`.
    double sum(const QString& where) const {
        return payroll->scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM Listin01 WHERE ") + where).toDouble();
    }

    TempFolder temp;
    QString folder;
    std::unique_ptr<store::Database> payroll;
    payroll::NetPayRequest request;
    bool computed = false;
};

} // namespace morvel::test
