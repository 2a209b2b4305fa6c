#include "livestock/windows/document_lists_window.h"

#include "livestock/core/posting/document_lists.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

AllDocumentsWindow::AllDocumentsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm59"));
    set_help_topic(this, QStringLiteral("zv_seznamy_dokladu"));
    auto* layout = new QVBoxLayout(this);
    month_ = new QLabel(this);
    month_->setObjectName(QStringLiteral("lbMesic"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    month_->setBuddy(list_);
    layout->addWidget(month_);
    layout->addWidget(list_, 1);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(back, 0, Qt::AlignRight);
    resize(360, 480);
}

void AllDocumentsWindow::show_runs(const QString& caption, const QString& month, const QStringList& runs) {
    setWindowTitle(caption);
    month_->setText(month);
    list_->clear();
    list_->addItems(runs);
    list_->setFocus();
    exec();
}

DocumentListsWindow::DocumentListsWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm57"));
    set_help_topic(this, QStringLiteral("zv_seznamy_dokladu"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    const auto field = [&](const QString& name, const QString& caption, int length, int row, int column) {
        auto* label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(110);
        attach_integer_filter(edit, minus_never, length);
        label->setBuddy(edit);
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
        return edit;
    };
    month_ = field(QStringLiteral("Edit1"), QStringLiteral("Měsíc"), 2, 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Doklad"), this), 1, 0);
    from_ = field(QStringLiteral("Edit2"), QStringLiteral("Od"), 8, 2, 0);
    to_ = field(QStringLiteral("Edit3"), QStringLiteral("Do"), 8, 3, 0);
    layout->addLayout(fields);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Tisk"), this);
    print_->setObjectName(QStringLiteral("btTisk"));
    all_ = new QPushButton(QStringLiteral("Všechny doklady"), this);
    all_->setObjectName(QStringLiteral("btVsechny"));
    stop_ = new QPushButton(QStringLiteral("Přerušit"), this);
    stop_->setObjectName(QStringLiteral("btPrerusit"));
    stop_->hide();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(print_);
    buttons->addWidget(all_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    setTabOrder(month_, from_);
    setTabOrder(from_, to_);
    setTabOrder(to_, print_);
    connect(month_, &QLineEdit::textChanged, this, &DocumentListsWindow::judgeMonth);
    connect(print_, &QPushButton::clicked, this, &DocumentListsWindow::print);
    connect(all_, &QPushButton::clicked, this, &DocumentListsWindow::allDocuments);
    connect(stop_, &QPushButton::clicked, this, [this] { stopped_ = true; });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    judgeMonth();
    resize(480, 260);
}

void DocumentListsWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Seznam dokladů")));
    judgeMonth();
    month_->setFocus();
    month_->selectAll();
    exec();
}

void DocumentListsWindow::judgeMonth() {
    const int month = month_->text().toInt();
    const bool ok = month >= 1 && month <= 12;
    print_->setEnabled(ok);
    all_->setEnabled(ok);
}

bool DocumentListsWindow::reading(int done, int total) {
    if (!stop_->isVisible()) {
        print_->setEnabled(false);
        all_->setEnabled(false);
        stop_->show();
        progress_->show();
    }
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(std::min(done, std::max(total, 1)));
    QApplication::processEvents();
    return !stopped_;
}

void DocumentListsWindow::endReading() {
    stop_->hide();
    progress_->hide();
    judgeMonth();
}

void DocumentListsWindow::print() {
    const int month = month_->text().toInt();
    const DocumentInterval interval = document_interval(from_->text(), to_->text());
    if (!interval.fault.isEmpty()) {
        inform_user(interval.fault);
        from_->setFocus();
        return;
    }
    stopped_ = false;
    const auto rows = document_list_rows(session_.database(), month, session_.year, interval,
                                         session_.control.gain_movement,
                                         [this](int done, int total) { return reading(done, total); });
    endReading();
    if (!rows) return;
    show_report_print(this, document_list_report(livestock_print_head(session_), month, interval),
                      document_list_sources(*rows, session_.lists), objectName());
    month_->setFocus();
}

void DocumentListsWindow::allDocuments() {
    const int month = month_->text().toInt();
    stopped_ = false;
    const auto documents =
        month_documents(session_.database(), month, [this](int done, int total) { return reading(done, total); });
    endReading();
    if (!documents) return;
    auto* all = findChild<AllDocumentsWindow*>();
    (all ? all : new AllDocumentsWindow(this))
        ->show_runs(session_.caption(QStringLiteral("Úplný seznam dokladů")), month_name(month, session_.year),
                    document_runs(*documents));
    month_->setFocus();
}

} // namespace morvel::livestock
