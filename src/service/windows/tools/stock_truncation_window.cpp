#include "service/windows/tools/stock_truncation_window.h"

#include "service/core/firm/service_session.h"
#include "service/core/stock_truncation/movement_truncation.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "stock/core/tables/stock_tables.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

QList<store::TableModel::Column> movement_columns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto whole = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    QList<store::TableModel::Column> c{
        {"Pocitadlo", QStringLiteral("poř.č."), whole, right},  {"ucetni_obdobi", QStringLiteral("měsíc"), whole, right},
        {"sklad", QStringLiteral("sklad"), whole, right},       {"mat_sk", QStringLiteral("mat.sk."), whole, right},
        {"Nomenklatura", QStringLiteral("nomenklatura")},       {"MJ", QStringLiteral("MJ")},
        {"datum", QStringLiteral("datum")},                     {"doklad", QStringLiteral("doklad"), whole, right},
        {"pohyb", QStringLiteral("pohyb"), whole, right},       {"mnozstvi", QStringLiteral("množství"), {}, right},
        {"cena", QStringLiteral("cena"), {}, right},            {"celkem_Kc", QStringLiteral("celkem Kč"), {}, right},
        {"Stredisko", QStringLiteral("stř."), whole, right},    {"Vykon", QStringLiteral("výkon"), whole, right},
        {"Nazev", QStringLiteral("název")},                     {"Text", QStringLiteral("t e x t")},
        {"stav_mno", QStringLiteral("stav množ."), {}, right},  {"stav_Kc", QStringLiteral("stav Kč"), {}, right},
        {"dod_list", QStringLiteral("číslo dod.listu"), whole, right}};
    for (int i = 1; i <= 4; ++i) c.append({QStringLiteral("ind_%1").arg(i), QStringLiteral("ind. %1").arg(i), whole, right});
    c.append({{"polozka_ucetnictvi", QStringLiteral("dávka v úč."), whole, right},
              {"prodejni_cena_bez_DPH", QStringLiteral("FA: prod.cena bez DPH"), {}, right},
              {"procento_DPH", QStringLiteral("% DPH"), {}, right},
              {"cis_fa", QStringLiteral("FA: číslo FA"), whole, right},
              {"odberatel", QStringLiteral("dodav.-odběr."), whole, right},
              {"odb_misto", QStringLiteral("FA: odb.místo"), whole, right}});
    for (int i = 1; i <= 4; ++i) c.append({QStringLiteral("adr%1").arg(i), QStringLiteral("%1. řádek adresy").arg(i)});
    return c;
}

QLabel* coloured(const QString& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

StockTruncationWindow::StockTruncationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(QStringLiteral("Useknutí souboru \"Pohyby.db\""));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Useknutí souboru \"Pohyby.db\""), this));
    layout->addWidget(coloured(QStringLiteral("Varování: Než spustíte chod, udělejte si bezpečnostní kopii."), "red", this));
    auto* body = new QHBoxLayout;
    DBGrid1_ = new TableGrid(QStringLiteral("DBGrid1"), this);
    body->addWidget(DBGrid1_, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(coloured(QStringLiteral("Ze souboru se vypustí věty od kurzoru do konce souboru."), "red", this));
    auto* filters = new QGridLayout;
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 2);
    Edit2_ = number_field(this, QStringLiteral("Edit2"), 2);
    Edit3_ = text_field(this, QStringLiteral("Edit3"), 12);
    int row = 0;
    for (auto [label, edit] : {std::pair{QStringLiteral("sklad:"), Edit1_},
                               std::pair{QStringLiteral("materiálová skupina:"), Edit2_},
                               std::pair{QStringLiteral("nomenklatura:"), Edit3_}}) {
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        filters->addWidget(l, row, 0);
        filters->addWidget(edit, row++, 1);
    }
    panel->addLayout(filters);
    panel->addWidget(coloured(QStringLiteral("Nezadáte-li žádný údaj u skladu (mat.skupiny, nomenklatury), bude se "
                                             "redukce týkat všech skladů (mat.skupin, nomenklatur) za kurzorem."),
                              "blue", this));
    panel->addStretch();
    Button2_ = new QPushButton(QStringLiteral("Start"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button1_ = add_back_button(this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    panel->addWidget(Button2_);
    panel->addWidget(Button1_);
    body->addLayout(panel);
    layout->addLayout(body, 1);
    Label10_ = new QLabel(this);
    Label10_->setObjectName(QStringLiteral("Label10"));
    layout->addWidget(Label10_);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    connect(Button2_, &QPushButton::clicked, this, [this] { start(); });
    resize(1185, 680);
}

void StockTruncationWindow::showEvent(QShowEvent* event) {
    style_form(this);
    Label10_->clear();
    guarded([&] { DBGrid1_->open(service_session().module_folder(), stock::movements_table, movement_columns()); });
    QDialog::showEvent(event);
    DBGrid1_->setFocus();
}

void StockTruncationWindow::start() {
    if (!ask(truncation_question())) return;
    const qint64 first = DBGrid1_->currentCounter();
    const QString folder = service_session().module_folder();
    Button1_->setEnabled(false);
    Button2_->setEnabled(false);
    Label10_->setText(QStringLiteral("Čtu soubor \"POHYBY.DB\" - čekejte prosím."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TruncationResult result;
    DBGrid1_->close();  // the table is replaced under the grid
    const bool done = guarded([&] {
        const TruncationRequest request = truncation_request(first, Edit1_->text(), Edit2_->text(), Edit3_->text());
        store::Database db(folder);
        result = truncate_movements(db, request, bar_progress(bar_));
    });
    bar_->hide();
    Label10_->clear();
    Button1_->setEnabled(true);
    Button2_->setEnabled(true);
    guarded([&] { DBGrid1_->open(folder, stock::movements_table, movement_columns()); });
    if (done && result.status != TruncationResult::Status::Done) {
        tell(this, result.message);
        DBGrid1_->goToCounter(first);
    }
    DBGrid1_->setFocus();
}

} // namespace morvel::service
