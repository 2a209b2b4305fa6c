#include "service/windows/model_chart_window.h"

#include "service/core/tables/definition_tables.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "shared/core/module_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

namespace morvel::service {

ModelChartWindow::ModelChartWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Založení vzorové účetní osnovy"));
    auto* start = new QPushButton(QStringLiteral("Start"));
    start->setObjectName(QStringLiteral("Button1"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(start);
    layout->addWidget(add_back_button(this));
    connect(start, &QPushButton::clicked, this, &ModelChartWindow::Button1Click);
}

void ModelChartWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
}

void ModelChartWindow::Button1Click() {
    QApplication::processEvents();
    build_model_charts(module_state().templates_folder);
    tell(this, QStringLiteral("Hotovo."));
    accept();
}

} // namespace morvel::service
