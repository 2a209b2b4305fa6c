#include "payroll/windows/jmhz/identifier_import_window.h"

#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/known_folders.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
const QString kImportCaption = QStringLiteral("Načtení identifikačních údajů");
}

IdentifierImportWindow::IdentifierImportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TIdZamImport"));
    setWindowTitle(kImportCaption);
    set_help_topic(this, QStringLiteral("mz_jmhz_nacteni_identifikacnich_udaju"));
    auto* layout = new QVBoxLayout(this);
    list_ = list_grid(this, "grZamestnanci", {QStringLiteral("Číslo"), QStringLiteral("Zaměstnanec"), QStringLiteral("Rodné číslo"),
                                              QStringLiteral("Druh činnosti"), QStringLiteral("ID zaměstnání"), QStringLiteral("OIČ")});
    list_->setAccessibleName(QStringLiteral("Zaměstnanci"));
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* download = push(this, "btStahnout", QStringLiteral("Stáhnout..."));
    connect(download, &QPushButton::clicked, this, [] {
        const QString host = read_ini_string(module_state().morvel_ini_path(), QStringLiteral("jmhz"), QStringLiteral("portal"),
                                             QStringLiteral("https://eportal.cssz.cz"));
        shell_open(host + QStringLiteral("/web/portal/-/sluzby/seznam-zamestnancu"));
    });
    QPushButton* read = push(this, "btNacist", QStringLiteral("Načíst..."));
    connect(read, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Vybrat CSV soubor ČSSZ"), downloads_folder(),
                                                          QStringLiteral("Soubory CSV (*.csv);;Všechny soubory (*)"));
        if (!path.isEmpty()) loadFile(path);
    });
    QPushButton* store = push(this, "btUlozit", QStringLiteral("Uložit"));
    connect(store, &QPushButton::clicked, this, &IdentifierImportWindow::save);
    QPushButton* cancel = push(this, "btStorno", QStringLiteral("Storno"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {download, read, store}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(980, 600);
}

void IdentifierImportWindow::open(const PayrollSession& session) {
    session_ = session;
    setWindowTitle(window_caption(kImportCaption, session.firm_label));
    findChild<QPushButton*>(QStringLiteral("btUlozit"))->setEnabled(false);
    try {
        store::Database payroll(session.payroll_folder);
        rows_ = identifier_rows(payroll);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    show_rows();
    list_->setFocus();
    exec();
}

void IdentifierImportWindow::show_rows() {
    const int current = list_->currentRow();
    QList<QStringList> cells;
    for (const IdentifierRow& r : rows_)
        cells << QStringList{QString::number(r.number), r.full_name, r.birth_number, r.activity_text, r.employment_id, r.oic};
    set_grid_rows(list_, cells, {0});
    if (!cells.isEmpty()) list_->setCurrentCell(qBound(0, current, int(cells.size()) - 1), 0);
}

void IdentifierImportWindow::loadFile(const QString& path) {
    try {
        apply_identifier_csv(rows_, read_identifier_csv(path));
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    show_rows();
    findChild<QPushButton*>(QStringLiteral("btUlozit"))->setEnabled(true);
}

void IdentifierImportWindow::save() {
    try {
        store::Database payroll(session_.payroll_folder);
        save_identifiers(payroll, rows_);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

} // namespace morvel::payroll
