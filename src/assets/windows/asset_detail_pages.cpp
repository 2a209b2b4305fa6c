#include "assets/windows/asset_detail_pages.h"

#include "assets/core/card/asset_card_entries.h"
#include "assets/core/register/asset_register_detail.h"
#include "assets/windows/asset_form_fields.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::assets {

AssetDetailPages::AssetDetailPages(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("PageControl1"));
    basic_ = new QWidget(this);
    auto* grid = new QGridLayout(basic_);
    startHeading_ = new QLabel(basic_);
    endHeading_ = new QLabel(basic_);
    grid->addWidget(startHeading_, 0, 1, Qt::AlignRight);
    grid->addWidget(endHeading_, 0, 2, Qt::AlignRight);
    const struct {
        const char* name;
        const char* caption;
        bool twoColumns;
    } rows[] = {{"Cena", "Vstupní cena:", true},        {"Opravky", "Oprávky:", true},
                {"Zustatkova", "Zůst. hodnota:", true}, {"Zbytkova", "Zbyt. hodnota", true},
                {"Ucet", "Majetkový účet SU, AU", false}, {"Procento", "Roční procento účetních odpisů:", false},
                {"OdpisyZaRok", "Odpisy za rok", false}, {"KodOdpisu", "Kód zúčt.odpisů", false},
                {"OdpisovaSkupina", "Účetní odpis. skupina", false}, {"Stredisko", "Středisko", false},
                {"Vykon", "Výkon", false},             {"Mistnost", "Místnost", false},
                {"Stroj", "Číslo stroje", false}};
    int r = 1;
    for (const auto& row : rows) {
        addValue(grid, QString::fromLatin1(row.name) + QStringLiteral("Start"), QString::fromUtf8(row.caption), r, 0);
        if (row.twoColumns) addValue(grid, QString::fromLatin1(row.name) + QStringLiteral("End"), QString(), r, 0);
        ++r;
    }
    yearSum_ = basic_->findChild<QLabel*>(QStringLiteral("capOdpisyZaRokStart"));
    const struct {
        const char* name;
        const char* caption;
    } tax[] = {{"DanCena", "Vstupní cena:"},       {"Povyseni", "Povýšení během roku"},
               {"DanOpravky", "Oprávky:"},         {"DanSkupina", "Daňová odpisová skupina"},
               {"DanProcento", "Procento  odpisu"}, {"DanRok", "Rok"},
               {"DanOdpis", "Roční daňový odpis v Kč"}, {"Napoveda", "Zákonná sazba"},
               {"Zvyseni", ""}};
    r = 1;
    for (const auto& row : tax) addValue(grid, QString::fromLatin1(row.name), QString::fromUtf8(row.caption), r++, 3);
    taxPriceCaption_ = basic_->findChild<QLabel*>(QStringLiteral("capDanCena"));
    taxAccumulatedCaption_ = basic_->findChild<QLabel*>(QStringLiteral("capDanOpravky"));
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(14, 1);
    addTab(basic_, QStringLiteral("Základní informace"));

    months_ = new QTableWidget(12, 5, this);
    months_->setObjectName(QStringLiteral("tbMesice"));
    months_->setHorizontalHeaderLabels({QStringLiteral("měsíc"), QStringLiteral("vstupní cena"), QStringLiteral("odpis Kč"),
                                        QStringLiteral("oprávky Kč"), QStringLiteral("zůstatková hodnota")});
    months_->verticalHeader()->hide();
    months_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    months_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    addTab(months_, QStringLiteral("Podrobné účetní informace"));

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("mmRadky"));
    notes_->setReadOnly(true);
    addTab(notes_, QStringLiteral("Karta dlouhodobého majetku"));
}

QLabel* AssetDetailPages::addValue(QGridLayout* grid, const QString& name, const QString& caption, int row, int column) {
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, basic_);
        label->setObjectName(QStringLiteral("cap") + name);
        grid->addWidget(label, row, column);
    }
    auto* value = new QLabel(basic_);
    value->setObjectName(QStringLiteral("lb") + name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(110);
    grid->addWidget(value, row, column + (caption.isEmpty() ? 2 : 1));
    return value;
}

QString AssetDetailPages::value(const QString& name) const {
    auto* label = basic_->findChild<QLabel*>(QStringLiteral("lb") + name);
    return label ? label->text() : QString();
}

void AssetDetailPages::clearAsset() {
    for (QLabel* label : basic_->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("lb"))) label->clear();
    months_->clearContents();
    notes_->clear();
}

void AssetDetailPages::showAsset(const AssetCardEntries& card, int year) {
    const RegisterDetail d = register_detail(card, year);
    const auto set = [this](const char* name, const QString& text) {
        if (auto* label = basic_->findChild<QLabel*>(QStringLiteral("lb") + QLatin1String(name))) label->setText(text);
    };
    const auto amount = [&card](const char* column) { return amount_text(card.amount(QLatin1String(column))); };
    startHeading_->setText(QStringLiteral("k ") + d.startDate);
    endHeading_->setText(QStringLiteral("k 31.12.%1").arg(year));
    const double price = card.amount(QStringLiteral("Vstupni_cena_ucetni_11"));
    const double opening = card.amount(QStringLiteral("Opravky_ucetni_11"));
    const double december = card.amount(month_price_column(12));
    set("CenaStart", amount_text(price));
    set("CenaEnd", amount_text(december));
    set("OpravkyStart", amount_text(opening));
    set("OpravkyEnd", amount_text(d.accumulated[11]));
    set("ZustatkovaStart", amount_text(d.startNet));
    set("ZustatkovaEnd", amount_text(d.endNet));
    set("ZbytkovaStart", amount("zbytkova_hodnota"));
    set("ZbytkovaEnd", amount("zbytkova_hodnota"));
    set("UcetStart", card.text(QStringLiteral("maj_ucet_su")) + QStringLiteral(", ") + card.text(QStringLiteral("maj_ucet_au")));
    set("ProcentoStart", card.text(QStringLiteral("Ucetni_procento")));
    set("OdpisyZaRokStart", amount_text(d.annualDepreciation));
    yearSum_->setText(QStringLiteral("Odpisy za rok %1").arg(year));
    set("KodOdpisuStart", card.text(QStringLiteral("Ucetni_skupina")));
    set("OdpisovaSkupinaStart", card.text(QStringLiteral("Odpisova_skupina")));
    for (const char* column : {"Stredisko", "Vykon", "Mistnost", "Stroj"})
        set((QString::fromLatin1(column) + QStringLiteral("Start")).toLatin1().constData(), card.text(QLatin1String(column)));
    taxPriceCaption_->setText(QStringLiteral("Vstupní cena k %1:").arg(d.startDate));
    taxAccumulatedCaption_->setText(QStringLiteral("Oprávky k %1:").arg(d.startDate));
    set("DanCena", amount("Vstupni_cena_danova_11"));
    set("Povyseni", amount("Povyseni"));
    set("DanOpravky", amount("Opravky_danove_11"));
    set("DanSkupina", card.text(QStringLiteral("Danova_skupina")));
    set("DanProcento", d.straightLine ? card.text(QStringLiteral("Danove_procento")) : QString());
    set("DanRok", d.straightLine ? QString() : card.text(QStringLiteral("Ktery_rok")));
    set("DanOdpis", amount("Rocni_danovy_odpis"));
    set("Napoveda", d.rateHint);
    set("Zvyseni", d.increaseNote);
    if (auto* note = basic_->findChild<QLabel*>(QStringLiteral("lbZvyseni")))
        note->setStyleSheet(d.increased ? QStringLiteral("color: red") : QStringLiteral("color: blue"));

    for (int m = 1; m <= 12; ++m) {
        const double month_price = card.amount(month_price_column(m));
        const QStringList cells{QStringLiteral("%1 %2").arg(register_month_name(m)).arg(year), amount_text(month_price),
                                amount_text(card.amount(month_depreciation_column(m))), amount_text(d.accumulated[m - 1]),
                                amount_text(month_price - d.accumulated[m - 1])};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            months_->setItem(m - 1, c, item);
        }
    }
    QStringList lines;
    for (int n = 1; n <= 12; ++n) lines << card.text(QStringLiteral("radek%1").arg(n));
    notes_->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace morvel::assets
