#include "assets/windows/asset_year_search_window.h"

#include "assets/core/asset_session.h"
#include "assets/core/prints/asset_history_print.h"
#include "assets/core/register/asset_history.h"
#include "assets/windows/asset_prints.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace morvel::assets {

AssetYearSearchWindow::AssetYearSearchWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm32"));
    setWindowTitle(session_.caption(QStringLiteral("Hledání jedné položky za více let")));
    set_help_topic(this, QStringLiteral("ma_hledani"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(heading_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(98, QLatin1Char('0'))));
    auto* above = new QLabel(QStringLiteral("Složka, vstupní cena a název"), this);
    above->setBuddy(list_);
    layout->addWidget(above);
    layout->addWidget(list_);
    layout->addWidget(new QLabel(QStringLiteral("Vyhledá se položka stejného inventárního čísla ve složkách ostatních let."), this));
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    monthly_ = button("Button2", QStringLiteral("Tisk položkový"));
    notes_ = new QCheckBox(QStringLiteral("Včetně poznámek"), this);
    notes_->setObjectName(QStringLiteral("CheckBox1"));
    buttons->addWidget(notes_);
    yearly_ = button("Button3", QStringLiteral("Tisk sumární"));
    strike_ = button("Button4", QStringLiteral("Smazat"));
    buttons->addStretch();
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    layout->addLayout(buttons);
    connect(monthly_, &QPushButton::clicked, this, [this] { print(true); });
    connect(yearly_, &QPushButton::clicked, this, [this] { print(false); });
    connect(strike_, &QPushButton::clicked, this, &AssetYearSearchWindow::strike);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    enable(false);
}

void AssetYearSearchWindow::show_found(const QString& heading, const QList<FoundAsset>& found) {
    heading_->setText(heading);
    found_ = found;
    // The list reads in the order of its lines, and the cards print the years in that order.
    std::stable_sort(found_.begin(), found_.end(),
              [](const FoundAsset& a, const FoundAsset& b) { return found_asset_line(a) < found_asset_line(b); });
    list_->clear();
    for (const FoundAsset& f : found_) list_->addItem(found_asset_line(f));
    enable(!found_.isEmpty());
    list_->setFocus();
}

void AssetYearSearchWindow::enable(bool on) {
    for (QPushButton* b : {monthly_, yearly_, strike_}) b->setEnabled(on);
}

void AssetYearSearchWindow::strike() {
    const int at = list_->currentRow();
    if (at < 0 || !list_->currentItem()->isSelected()) {
        inform_user(QStringLiteral("Nevybrali jste žádnou položku pro vypuštění."));
        return;
    }
    delete list_->takeItem(at);
    found_.removeAt(at);
    if (found_.isEmpty()) enable(false);
}

void AssetYearSearchWindow::print(bool monthly) {
    enable(false);
    try {
        const ledger::FirmSetup firm = asset_firm_setup(session_);
        const QDateTime now = QDateTime::currentDateTime();
        if (monthly)
            show_report_print(this, monthly_history_report(firm, now),
                              monthly_history_print_sources(found_, notes_->isChecked()), objectName());
        else
            show_report_print(this, yearly_history_report(firm, now), yearly_history_print_sources(found_), objectName());
    } catch (const AssetHistoryGone& e) {
        warn_user(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        warn_user(QStringLiteral("Chyba - nelze pokračovat !!!\n") + QString::fromUtf8(e.what()));
    }
    enable(!found_.isEmpty());
}

} // namespace morvel::assets
