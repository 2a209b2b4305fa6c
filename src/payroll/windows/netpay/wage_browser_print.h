#pragma once

class QWidget;

namespace morvel::payroll {

struct BrowserFilter;
struct PayrollSession;

// The pay-list page of the wage browser through the template "mz_prohlizeni_listin.fr3" (its
// dataset "Listin", variables "roro" the year and "firma" the firm folder's name).
void print_pay_list_browse(QWidget* parent, const PayrollSession& session, const BrowserFilter& filter);

} // namespace morvel::payroll
