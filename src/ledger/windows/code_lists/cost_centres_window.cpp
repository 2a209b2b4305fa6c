#include "ledger/windows/code_lists/cost_centres_window.h"

#include "ledger/core/code_lists/cost_centre_derivation.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/program_frame.h"

#include <QMessageBox>
#include <QTableView>

namespace morvel::ledger {

namespace {
QList<store::TableModel::Column> centre_columns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("Stred"), QStringLiteral("Středisko"), {}, right},
            {QStringLiteral("Text"), QStringLiteral("Název")},
            {QStringLiteral("Poc_osn"), QStringLiteral("Počet osnov"), {}, right},
            {QStringLiteral("Poc_vyk"), QStringLiteral("Počet výkonů"), {}, right}};
}
} // namespace

CostCentresWindow::CostCentresWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(QStringLiteral("TForm7"), QStringLiteral("Střediska"), session,
                       QStringLiteral("Stredisk"), QStringLiteral("By_Stred"), centre_columns(), parent) {
    add_action(QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); });
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); });
    add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
}

void CostCentresWindow::rebuild() {
    rebuild_cost_centres(session().database());
    reload_and_locate(*model(), grid(), 0);
}

void CostCentresWindow::showEvent(QShowEvent* event) {
    LedgerListWindow::showEvent(event);
    rebuild();
}

void CostCentresWindow::add() {
    QMessageBox::information(
        this, program_title(),
        QStringLiteral("Středisko se přidá automaticky, pokud jeho nové číslo přiřadíte k "
                       "účtovému rozvrhu nebo výkonu."));
}

void CostCentresWindow::remove() {
    QMessageBox::information(
        this, program_title(),
        QStringLiteral("Středisko se smaže automaticky, pokud nebude použito u žádného účtu "
                       "účtovému rozvrhu nebo výkonu."));
}

FieldDetailDialog* CostCentresWindow::make_detail() {
    return new FieldDetailDialog(
        QStringLiteral("TFStrDet"), QStringLiteral("Středisko"),
        {text_field(QStringLiteral("scNazev"), QStringLiteral("Název"), QStringLiteral("Text"), 20, 0)},
        this);
}

void CostCentresWindow::print() {
    print_list(QStringLiteral("uc_strediska.fr3"), QStringLiteral("Strediska"));
}

} // namespace morvel::ledger
