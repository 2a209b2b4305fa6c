#include "invoicing/windows/payments/payment_days_window.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

PaymentDaysWindow::PaymentDaysWindow(int firm_year, const QList<PaymentDay>& days, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm30"));
    setWindowTitle(window_caption(QStringLiteral("Rekapitulace dosud provedených plateb")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    auto* headings = new QLabel(QStringLiteral("   datum platby  počet      zaplaceno"), this);
    headings->setFont(fixed);
    layout->addWidget(headings);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbPlatby"));
    list_->setFont(fixed);
    // The sort key at the line's end stays out of sight, as it only orders the lines.
    for (const PaymentDay& day : days) list_->addItem(day.line().left(33));
    layout->addWidget(list_, 1);
    auto* info = new QLabel(QStringLiteral("Zobrazené jsou pouze platby provedené v roce %1.").arg(firm_year), this);
    info->setObjectName(QStringLiteral("lbInfo"));
    layout->addWidget(info);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    layout->addWidget(back, 0, Qt::AlignRight);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
    list_->setFocus();
    style_form(this);
    resize(480, 420);
}

} // namespace morvel::invoicing
