#include "ledger/windows/code_lists/calculation_units_window.h"

#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/windows/code_lists/unit_cells_model.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QMessageBox>
#include <QTableView>

namespace morvel::ledger {

namespace {
QList<DetailField> unit_fields() {
    return {
        digits_field(QStringLiteral("scCislo"), QStringLiteral("Číslo"), QStringLiteral("Cislo"), 5, 5, 0),
        text_field(QStringLiteral("scText"), QStringLiteral("Text"), QStringLiteral("Text"), 30, 1)};
}
} // namespace

UnitDetail::UnitDetail(QWidget* parent)
    : FieldDetailDialog(QStringLiteral("TForm177"), QStringLiteral("Kalkulační jednotky"), unit_fields(),
                        parent) {
    // Checked on leaving either field, as the detail always was.
    for (const char* name : {"scCislo", "scText"})
        connect(static_cast<TkvEdit*>(field(QLatin1String(name))), &TkvEdit::exited, this,
                &UnitDetail::check_unit_entry);
}

bool UnitDetail::check_unit_entry() {
    const QStringList messages =
        ledger::check_unit_entry(text(QStringLiteral("scCislo")), text(QStringLiteral("scText")));
    set_messages(messages);
    // The detail refuses on "Uložit" itself, so the button stays usable to show why.
    save_action()->setEnabled(true);
    return messages.isEmpty();
}

void UnitDetail::showEvent(QShowEvent* event) {
    FieldDetailDialog::showEvent(event);
    check_unit_entry();
}

CalculationUnitsWindow::CalculationUnitsWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(
          QStringLiteral("TForm99"), QStringLiteral("Aktualizace kalkulačních jednotek"), session,
          QStringLiteral("Kalk_jed"), QStringLiteral("By_Cislo"),
          {{QStringLiteral("Cislo"), QStringLiteral("Číslo"), {}, Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Text"), QStringLiteral("Text")}},
          parent) {
    add_action(
        QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); },
        QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(
        QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); },
        QKeySequence(Qt::CTRL | Qt::Key_Delete));
    add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
    const auto write = [this](int row, const QString& field, const QVariant& value) {
        const qint64 key = cursor().recordAt(row).value(QStringLiteral("Pocitadlo")).toLongLong();
        return update_and_relocate(*model(), grid(), key, {{field, value}});
    };
    const auto refuse = [this](const QString& message) {
        QMessageBox::warning(this, program_title(), message);
    };
    replace_model(new UnitCellsModel(cursor(), write, refuse, this));
    grid()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void CalculationUnitsWindow::showEvent(QShowEvent* event) {
    LedgerListWindow::showEvent(event);
    reload_and_locate(*model(), grid(), 0);
}

void CalculationUnitsWindow::remove() {
    delete_after_question(QStringLiteral("Smazat záznam?"), QStringLiteral("Smazání kalkulace"));
}

void CalculationUnitsWindow::print() {
    print_list(QStringLiteral("uc_kalkulacni_jednotky.fr3"), QStringLiteral("Kalk_jed"));
}

} // namespace morvel::ledger
