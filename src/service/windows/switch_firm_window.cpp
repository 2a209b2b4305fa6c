#include "service/windows/switch_firm_window.h"

#include "service/core/firm/firm_switch.h"
#include "service/core/firm/service_session.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_combo_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

SwitchFirmWindow::SwitchFirmWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm150"));
    setWindowTitle(QStringLiteral("Přepnout firmu"));
    scFirmy_ = new TkvComboBox;
    scFirmy_->setObjectName(QStringLiteral("scFirmy"));
    scFirmy_->setMaxVisibleItems(30);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Všechny moduly naráz přepnout do (seznam otevře Alt+šipka dolů)")));
    layout->addWidget(scFirmy_);
    layout->addWidget(add_back_button(this), 0, Qt::AlignRight);
    connect(scFirmy_, &QComboBox::activated, this, &SwitchFirmWindow::scFirmyChange);
}

void SwitchFirmWindow::showEvent(QShowEvent* event) {
    style_form(this);
    scFirmy_->clear();
    // Shown in capitals; the real folder name is what is stored.
    for (const QString& firm : list_firm_folders(service_session().data_root()))
        scFirmy_->addItem(firm.toUpper(), firm);
    // The firm in use stands chosen; another is picked from the list (Alt+Down or F4 opens it).
    scFirmy_->setPlaceholderText(QStringLiteral("vyberte firmu"));
    scFirmy_->setCurrentIndex(scFirmy_->findData(service_session().current_firm()));
    QDialog::showEvent(event);
}

void SwitchFirmWindow::scFirmyChange(int index) {
    if (index < 0) return;
    const QString firm = scFirmy_->itemData(index).toString();
    service_session().set_current_firm(firm);
    switch_firm(service_session().morvel_ini(), firm);
    accept();
}

} // namespace morvel::service
