#include "service/windows/employment_documents/employment_documents_window.h"

#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "service/core/employment_documents/employment_document_reports.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/payroll_utilities/payroll_card_grid.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

struct DocumentEdit {
    int number;
    const char* label;
};

const DocumentEdit common_edits[] = {{11, "pan / paní"},         {12, "trvalé bydliště"}, {13, "datum narození"},
                                     {14, "rodné číslo"},        {15, "číslo OP"},        {16, "organizace"},
                                     {17, "zastoupená"},         {18, "v <obci> dne"}};

struct DocumentPage {
    const char* caption;
    std::vector<DocumentEdit> edits;
};

const DocumentPage document_pages[] = {
    {"Pracovní smlouva",
     {{21, "zaměstnanec nastoupí do práce dne"}, {22, "jako (profese)"}, {23, "pracovní poměr bude sjednán na dobu"},
      {24, "zkušební doba"}, {25, "místo výkonu práce"}, {26, "další ujednání"}, {27, "další ujednání (2. řádek)"}}},
    {"Dohoda o pracovní činnosti",
     {{31, "zaměstnanec bude vykonávat od"}, {32, "do"}, {33, "tyto práce"}, {34, "sjednaný rozsah práce (v hodinách)"},
      {35, "sjednává se odměna ve výši"}, {36, "další ujednání"}, {37, "zaměstnanec žádá o zaslání odměny na účet č."}}},
    {"Dohoda o provedení práce",
     {{41, "vymezení pracovního úkolu"}, {42, "zaměstnanec bude vykonávat od"}, {43, "do"}, {44, "rozsah práce (hodiny)"},
      {45, "odměna ve výši"}, {46, "Kč    bude vyplacena dne"}, {47, "další ujednání"},
      {48, "zaměstnanec žádá o zaslání odměny na účet č."}}},
    {"Platový výměr",
     {{51, "s účinností od"}, {52, "platová třída"}, {53, "platový stupeň"}, {54, "pracovní úvazek"}, {55, "to je procent"},
      {56, "postup do vyššího platového stupně ke dni"}, {57, "Poznámka - bližší rozpis:"}, {58, "Poznámka (2. řádek)"}}},
};

} // namespace

EmploymentDocumentsWindow::EmploymentDocumentsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm62"));
    setWindowTitle(QStringLiteral("Tisk základních dokumentů"));
    supplements_.fill(QStringLiteral("???"));

    const auto make_edit = [this](const DocumentEdit& e, QFormLayout* form) {
        auto* edit = new TkvEdit;
        const QString name = QStringLiteral("Edit%1").arg(e.number);
        edit->setObjectName(name);
        if (comma_becomes_point(name))
            connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
                if (!text.contains(QLatin1Char(','))) return;
                const int at = edit->cursorPosition();
                edit->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
                edit->setCursorPosition(at);
            });
        form->addRow(QString::fromUtf8(e.label), edit);
        edits_.insert(name, edit);
    };

    DBGrid1_ = new QTableWidget(0, 4, this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setHorizontalHeaderLabels(
        {QStringLiteral("číslo"), QStringLiteral("příjmení"), QStringLiteral("jméno"), QStringLiteral("narozen")});
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setItemDelegate(new StripedRowDelegate(DBGrid1_));
    DBGrid1_->setMinimumSize(430, 260);
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this, [this] { show_card(); });

    scFiltr_ = new TkvEdit;
    scFiltr_->setObjectName(QStringLiteral("scFiltr"));
    QAction* filter = add_action(this, QStringLiteral("acFiltrovat"), QStringLiteral("Filtrovat"), QKeySequence());
    QAction* all = add_action(this, QStringLiteral("acVse"), QStringLiteral("Vše"), QKeySequence());
    connect(filter, &QAction::triggered, this, [this] { list(current_id()); });
    connect(all, &QAction::triggered, this, [this] {
        scFiltr_->clear();
        scFiltr_->setFocus();
        list(current_id());
    });
    scTrideni_ = new TkvComboBox;
    scTrideni_->setObjectName(QStringLiteral("scTrideni"));
    scTrideni_->addItems({QStringLiteral("číslo pracovníka"), QStringLiteral("příjmení a jméno"),
                          QStringLiteral("jméno a příjmení"), QStringLiteral("datum narození")});
    connect(scTrideni_, &QComboBox::currentIndexChanged, this, [this] {
        list(current_id());
        DBGrid1_->setFocus();
    });
    auto* right = new QVBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Jméno nebo příjmení"));
    filterLabel->setBuddy(scFiltr_);
    right->addWidget(filterLabel);
    right->addWidget(scFiltr_);
    right->addWidget(action_button(filter, QStringLiteral("btFiltrovat"), this));
    right->addWidget(action_button(all, QStringLiteral("btVse"), this));
    right->addStretch();
    auto* sortLabel = new QLabel(QStringLiteral("Třídění"));
    sortLabel->setBuddy(scTrideni_);
    right->addWidget(sortLabel);
    right->addWidget(scTrideni_);

    auto* commonBox = new QWidget;
    auto* common = new QFormLayout(commonBox);
    for (const DocumentEdit& e : common_edits) make_edit(e, common);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setUsesScrollButtons(false);  // every document readable at once
    for (const DocumentPage& p : document_pages) {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        for (const DocumentEdit& e : p.edits) make_edit(e, form);
        pages_->addTab(page, QString::fromUtf8(p.caption));
    }

    auto* show = new QPushButton(QStringLiteral("Náhled"));
    show->setObjectName(QStringLiteral("Button1"));
    connect(show, &QPushButton::clicked, this, &EmploymentDocumentsWindow::preview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show);
    buttons->addWidget(add_back_button(this));

    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1_, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(commonBox);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    setMinimumWidth(880);
}

void EmploymentDocumentsWindow::open(const QString& payroll_folder) {
    folder_ = payroll_folder;
    supplements_ = supplement_names(payroll_folder);
    const QSignalBlocker quiet(scTrideni_);
    scTrideni_->setCurrentIndex(0);
    list(0);
}

void EmploymentDocumentsWindow::showEvent(QShowEvent* event) {
    style_form(this);
    scFiltr_->clear();
    list(current_id());
    QDialog::showEvent(event);
}

qint64 EmploymentDocumentsWindow::current_id() const {
    const int r = DBGrid1_->currentRow();
    return r >= 0 && r < cards_.size() ? cards_[r].id : 0;
}

void EmploymentDocumentsWindow::list(qint64 keep_id) {
    try {
        store::Database db(folder_);
        cards_ = payroll_cards(db, scFiltr_->text(), static_cast<PayrollCardOrder>(scTrideni_->currentIndex()),
                               NumberFilter::NumberOrName);
    } catch (const store::StoreError& e) {
        cards_.clear();
        show_error_window(e.message());
    }
    show_payroll_cards(DBGrid1_, cards_, false, keep_id);
    show_card();
}

void EmploymentDocumentsWindow::show_card() {
    const qint64 id = current_id();
    if (id == 0) return;
    store::Database db(folder_);
    store::Query q = db.query(QStringLiteral("SELECT * FROM Os_karty WHERE Pocitadlo = ?"), {id});
    if (!q.next()) return;
    const DocumentTexts card = card_document_texts(q.record());
    for (auto it = card.begin(); it != card.end(); ++it) edits_.value(it.key())->setText(it.value());
}

DocumentTexts EmploymentDocumentsWindow::texts() const {
    DocumentTexts out;
    for (auto it = edits_.begin(); it != edits_.end(); ++it) out.insert(it.key(), it.value()->text());
    return out;
}

QList<SalaryComponent> EmploymentDocumentsWindow::components() const {
    const qint64 id = current_id();
    if (id == 0) return {};
    store::Database db(folder_);
    store::Query q = db.query(QStringLiteral("SELECT * FROM Os_karty WHERE Pocitadlo = ?"), {id});
    return q.next() ? salary_components(q.record(), supplements_) : QList<SalaryComponent>();
}

void EmploymentDocumentsWindow::preview() {
    const auto document = static_cast<EmploymentDocument>(pages_->currentIndex());
    const QList<SalaryComponent> lines =
        document == EmploymentDocument::SalaryAssessment ? components() : QList<SalaryComponent>();
    show_report_print(this, employment_document_report(document), employment_document_sources(texts(), lines),
                      objectName());
}

} // namespace morvel::service
