#include "service/windows/chart_window.h"

#include "service/core/firm/service_session.h"
#include "service/core/tables/definition_tables.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_state.h"
#include "shared/core/vat_rates.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace morvel::service {

ChartWindow::ChartWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Založení účtového rozvrhu"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Účty založit pro střediska")), 0, 0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        auto* edit = new TkvEdit;
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(2);
        attach_integer_filter(edit, minus_never, 2);
        layout->addWidget(edit, 1 + i % 3, i / 3);
        edits_[i] = edit;
    }
    auto* business = new QPushButton(QStringLiteral("Hospodářský"));
    business->setObjectName(QStringLiteral("Button1"));
    auto* contributory = new QPushButton(QStringLiteral("Příspěvkový"));
    contributory->setObjectName(QStringLiteral("Button3"));
    layout->addWidget(business, 4, 0);
    layout->addWidget(contributory, 4, 1);
    layout->addWidget(add_back_button(this), 5, 1);
    connect(business, &QPushButton::clicked, this, [this] { pracuj(ChartKind::Business); });
    connect(contributory, &QPushButton::clicked, this, [this] { pracuj(ChartKind::Contributory); });
}

void ChartWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
}

void ChartWindow::pracuj(ChartKind kind) {
    std::array<QString, cost_centre_slot_count> texts;
    for (int i = 0; i < cost_centre_slot_count; ++i)
        texts[i] = edits_[i]->text();
    const CostCentreSlots centres = Dopln_strediska(texts);
    const QString templates = module_state().templates_folder;
    if (!model_chart_exists(templates, kind)) {
        tell(this, missing_model_message(kind));
        return;
    }
    const QString ledger = service_session().ledger_folder();
    if (chart_exists(ledger) && !ask(chart_exists_question())) return;
    QApplication::processEvents();
    found_chart_from_model(ledger, templates, kind, centres, statutory_vat_rates(firm_year(service_session().current_firm())));
    tell(this, chart_founded_message());
}

} // namespace morvel::service
