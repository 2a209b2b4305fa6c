#include "service/windows/morvel9/morvel9_export_window.h"

#include "platform/firebird/firebird_error.h"
#include "service/core/morvel9/morvel9_export.h"
#include "service/core/morvel9/morvel9_schema.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::service {

class Morvel9ExportWindow::Progress : public ExportProgress {
public:
    explicit Progress(Morvel9ExportWindow* window) : w_(window) {}
    void step(const QString& label) override {
        w_->lbTabulka_->setText(label);
        QApplication::processEvents();
    }
    void rows(int total) override {
        w_->ProgressBar1_->setMaximum(qMax(total, 1));
        w_->ProgressBar1_->setValue(0);
    }
    void row(int count) override {
        w_->ProgressBar1_->setValue(count);
        QApplication::processEvents();
    }

private:
    Morvel9ExportWindow* w_;
};

namespace {

QLineEdit* named_edit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* caption_for(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Morvel9ExportWindow::Morvel9ExportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TExportDat"));
    setWindowTitle(QStringLiteral("ExportDat"));

    scSlozka_ = named_edit("scSlozka");
    scSlozka_->setMinimumWidth(420);
    lbRok_ = new QLabel;
    lbRok_->setObjectName(QStringLiteral("lbRok"));
    lbRok_->setMinimumWidth(60);
    scFb_ = named_edit("scFb");
    auto* source = new QGridLayout;
    source->addWidget(caption_for(QStringLiteral("Složka s daty M7"), scSlozka_), 0, 0);
    source->addWidget(scSlozka_, 1, 0);
    source->addWidget(lbRok_, 1, 1);
    source->addWidget(caption_for(QStringLiteral("Databáze Morvel"), scFb_), 2, 0);
    source->addWidget(scFb_, 3, 0);

    // The database on a server: without a server name the file is opened here, without a password.
    scServer_ = named_edit("scServer");
    scPort_ = new QSpinBox;
    scPort_->setObjectName(QStringLiteral("scPort"));
    scPort_->setRange(1, 65535);
    scPort_->setMaximumWidth(120);
    scUzivatel_ = named_edit("scUzivatel");
    scHeslo_ = named_edit("scHeslo");
    scHeslo_->setEchoMode(QLineEdit::Password);
    auto* server = new QGroupBox(QStringLiteral("Databáze na serveru (bez serveru se otevře soubor na tomto počítači)"));
    server->setObjectName(QStringLiteral("gbServer"));
    auto* serverLayout = new QFormLayout(server);
    serverLayout->addRow(QStringLiteral("Server"), scServer_);
    serverLayout->addRow(QStringLiteral("Port"), scPort_);
    serverLayout->addRow(QStringLiteral("Uživatel"), scUzivatel_);
    serverLayout->addRow(QStringLiteral("Heslo"), scHeslo_);

    auto* columns = new QHBoxLayout;
    QHash<QString, QVBoxLayout*> groups;
    auto* controlRow = new QHBoxLayout;
    for (const ExportBox& box : export_boxes()) {
        auto* check = new QCheckBox(box.caption);
        check->setObjectName(box.name);
        check->setEnabled(box.enabled);
        boxes_.insert(box.name, check);
        if (box.group == control_files_group) {
            controlRow->addWidget(check);
            continue;
        }
        QVBoxLayout*& column = groups[box.group];
        if (!column) {
            column = new QVBoxLayout;
            column->setAlignment(Qt::AlignTop);
            auto* header = new QLabel(QStringLiteral("<b>%1</b>").arg(box.group));
            column->addWidget(header);
            columns->addLayout(column);
        }
        column->addWidget(check);
    }
    controlRow->addStretch();
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    auto* controlHeader = new QLabel(QStringLiteral("<b>%1</b>").arg(control_files_group));

    ProgressBar1_ = new QProgressBar;
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    lbTabulka_ = new QLabel;
    lbTabulka_->setObjectName(QStringLiteral("lbTabulka"));
    lbTabulka_->setMinimumWidth(260);
    QAction* exportAction = add_action(this, QStringLiteral("acExport"), QStringLiteral("Export"), QKeySequence());
    connect(exportAction, &QAction::triggered, this, &Morvel9ExportWindow::acExportExecute);
    auto* panel = new QHBoxLayout;
    panel->addWidget(lbTabulka_, 1);
    panel->addWidget(action_button(exportAction, QStringLiteral("btExport"), this));
    panel->addWidget(add_back_button(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(server);
    layout->addLayout(columns);
    layout->addWidget(line);
    layout->addWidget(controlHeader);
    layout->addLayout(controlRow);
    layout->addWidget(ProgressBar1_);
    layout->addLayout(panel);

    connect(scSlozka_, &QLineEdit::textChanged, this, &Morvel9ExportWindow::scSlozkaChange);
}

void Morvel9ExportWindow::showEvent(QShowEvent* event) {
    style_form(this);
    const ExportSettings s = read_export_settings(module_state().install_root);
    scSlozka_->setText(s.folder);
    scSlozkaChange();
    scFb_->setText(s.database);
    scServer_->setText(s.server);
    scPort_->setValue(s.port);
    scUzivatel_->setText(s.user);
    lbTabulka_->clear();
    ProgressBar1_->hide();
    QDialog::showEvent(event);
}

void Morvel9ExportWindow::done(int result) {
    if (running_) return;  // the run ends first; its tables are each one transaction
    try {
        write_export_settings(module_state().install_root, typed_settings());
    } catch (const std::exception&) {
        // Settings that cannot be written are typed again next time; the window still closes.
    }
    QDialog::done(result);
}

void Morvel9ExportWindow::scSlozkaChange() {
    lbRok_->setText(QString::number(folder_label_year(scSlozka_->text())));
}

ExportSettings Morvel9ExportWindow::typed_settings() const {
    ExportSettings s;
    s.folder = scSlozka_->text();
    s.database = scFb_->text().trimmed();
    s.server = scServer_->text().trimmed();
    s.port = scPort_->value();
    s.user = scUzivatel_->text().trimmed();
    return s;
}

// The password of a server's database, and a missing database file made with the export's tables.
bool Morvel9ExportWindow::target_ready(const ExportSettings& s, QString* password) {
    if (s.database.isEmpty()) {
        tell(this, QStringLiteral("Zadejte databázi Morvel."));
        scFb_->setFocus();
        return false;
    }
    if (!s.server.isEmpty()) {
        if (s.user.isEmpty()) {
            tell(this, QStringLiteral("Zadejte uživatele databáze na serveru."));
            scUzivatel_->setFocus();
            return false;
        }
        const QString key = morvel9_password_key(s);
        *password = scHeslo_->text();
        if (!password->isEmpty()) {
            secrets_.write(key, *password);
            return true;
        }
        *password = secrets_.read(key).value_or(QString());
        if (password->isEmpty()) {
            tell(this, QStringLiteral("Zadejte heslo uživatele %1 k databázi na serveru %2.").arg(s.user, s.server));
            scHeslo_->setFocus();
            return false;
        }
        return true;
    }
    if (QFile::exists(s.database)) return true;
    if (!ask(QStringLiteral("Databáze %1 neexistuje. Založit ji s tabulkami pro export?").arg(s.database))) return false;
    try {
        create_morvel9_database(morvel9_connection(s, QString()));
    } catch (const firebird::FirebirdError& e) {
        show_error_window(e.message());
        return false;
    }
    return true;
}

void Morvel9ExportWindow::set_running(bool running) {
    running_ = running;
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QSpinBox*>(w) || qobject_cast<QPushButton*>(w))
            w->setEnabled(!running);
    for (QCheckBox* box : boxes_)
        box->setEnabled(!running && box->objectName() != QLatin1String("scZviHrom"));
    ProgressBar1_->setVisible(running);
}

void Morvel9ExportWindow::acExportExecute() {
    if (running_) return;
    const ExportSettings s = typed_settings();
    ExportRequest request;
    request.folder_text = s.folder;
    for (const ExportBox& box : export_boxes())
        if (boxes_.value(box.name)->isChecked()) request.ticked << box.name;
    try {
        check_export_source(s.folder);
    } catch (const ActionError& e) {
        show_error_window(e.message());
        return;
    }
    QString password;
    if (!target_ready(s, &password)) return;
    request.target = morvel9_connection(s, password);
    set_running(true);
    Progress progress(this);
    try {
        run_morvel9_export(request, progress);
        set_running(false);
    } catch (const ActionError& e) {
        set_running(false);
        show_error_window(e.message());
    }
}

} // namespace morvel::service
